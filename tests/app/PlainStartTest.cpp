// ctest-label: newcomer
// The program started as a player starts it, with no game server configured (and none running at the
// default address), prints no error: there was no server to compare the saves with. A server that the
// configuration names and that does not answer is still reported.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// The program headless for a few seconds of frames, its standard output and error together.
ProgramRun runGaldrun(const fs::path& dir, const std::string& extraArgs) {
    const std::string galdrun = (fs::path(GALDRUN_BUILD_DIR) / "app" / "galdrun").string();
    const fs::path out = dir / "out.txt";
    const std::string command = "'" + galdrun + "' --headless --frames 240 --data-dir '" +
                                (dir / "data").string() + "' " + extraArgs + " > '" + out.string() + "' 2>&1";
    ProgramRun r;
    r.status = std::system(command.c_str());
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    r.output = text.str();
    return r;
}

bool hasErrorLine(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("[error]", 0) == 0) return true;
    return false;
}

TEST(PlainStart, NoServerConfiguredPrintsNoErrorLine) {
    TempDir dir("galdrun-plain-start");
    const ProgramRun r = runGaldrun(dir.path(), "");
    ASSERT_TRUE(WIFEXITED(r.status)) << r.output;
    EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.output;
    EXPECT_FALSE(hasErrorLine(r.output)) << r.output;
}

TEST(PlainStart, AConfiguredServerThatDoesNotAnswerIsReported) {
    TempDir dir("galdrun-configured-start");
    const fs::path config = dir.path() / "config.xml";
    // Port 9 (discard) on the loopback: nothing listens there.
    std::ofstream(config)
        << "<config><gameServerBase>http://127.0.0.1:9/gdr/game/</gameServerBase></config>\n";
    const ProgramRun r = runGaldrun(dir.path(), "--config '" + config.string() + "'");
    ASSERT_TRUE(WIFEXITED(r.status)) << r.output;
    EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.output;
    EXPECT_NE(r.output.find("[error] GUICloudSaveUi: the game server did not answer"), std::string::npos)
        << r.output;
}

}  // namespace
