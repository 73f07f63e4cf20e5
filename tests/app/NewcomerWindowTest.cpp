// ctest-label: newcomer
// A new player's first five minutes in the real window under a virtual X server, played by a scripted
// mouse through SDL's own queue at window pixels: a fresh slot, the main menu's map picture, towers dragged
// from the build buttons onto the verge beside the drawn road of the first lesson, upgrades with two
// taps, the waves called, a pause and its resume, the lesson won and the second one opened. The window is
// the stage's size, so window pixels are stage pixels; the map's cells stand where the grid puts them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/GlobalSQLData.hpp"
#include "platform/display/BitmapData.hpp"
#include "tests/support/StartupRun.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 1024, kH = 768;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string d;
    while (std::getline(dirs, d, ':'))
        if (!d.empty() && ::access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
    return false;
}

struct Pixel {
    int x, y;
};

// The places a player taps, in window pixels of the 1024 x 768 window (the 2048 layout at half size).
namespace at {
constexpr Pixel aside{8, 8};                          // the shade beside the start-up's change log
constexpr Pixel slot1{512, 260};                      // the first slot's button
constexpr Pixel mapPicture{514, 250};                 // the main menu's picture of the selected map
constexpr Pixel footman{533, 728}, archer{588, 728};  // the HUD's build buttons
constexpr Pixel nextWave{958, 728};
constexpr Pixel pause{27, 728};
constexpr Pixel resume{510, 240};  // the pause menu's first button
}  // namespace at

// A cell's centre: the grid's column 0 lies one cell left of the screen, row 0 half a cell above it;
// a cell is 53 x 48 window pixels.
Pixel cell(int column, int row) {
    return {static_cast<int>((column - 0.5) * 53), row * 48};
}

class Script {
  public:
    Script& line(const std::string& s) {
        text_ << s << "\n";
        return *this;
    }
    Script& tap(Pixel p, int frames = 5) { return line(std::to_string(frames) + " tap " + xy(p)); }
    Script& wait(const std::string& state, int limit) {
        return line("0 wait " + state + " " + std::to_string(limit));
    }
    Script& shot(const std::string& name, int frames = 3) {
        return line(std::to_string(frames) + " shot " + name);
    }
    Script& idle(int frames) { return line(std::to_string(frames) + " move 500 20"); }
    // A build button pressed, dragged in a few steps onto the cell and let go there.
    Script& build(Pixel button, int column, int row) {
        const Pixel to = cell(column, row);
        line("5 press " + xy(button));
        for (int k = 1; k <= 4; ++k)
            line("2 move " +
                 xy({button.x + (to.x - button.x) * k / 4, button.y + (to.y - button.y) * k / 4}));
        return line("2 release " + xy(to)).line("5 move " + xy({to.x, to.y - 200}));
    }
    // The tower's menu, then its upgrade button above the tower tapped twice (the first tap shows what
    // the upgrade brings, the second buys it).
    Script& upgrade(int column, int row) {
        const Pixel c = cell(column, row);
        tap({c.x, c.y - 10});
        tap({c.x, c.y - 76}, 8);
        tap({c.x, c.y - 76}, 8);
        return idle(8);
    }
    // The next wave called, and its end waited for.
    Script& wave(int limit = 6000) {
        tap(at::nextWave);
        line("5 wait map+wave 200");
        return wait("map", limit);
    }
    std::string text() const { return text_.str(); }

  private:
    static std::string xy(Pixel p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    std::ostringstream text_;
};

std::string newcomerScript() {
    Script s;
    s.wait("GUIChooseSlot+popup", 1500).tap(at::aside).wait("GUIChooseSlot", 300);
    s.tap(at::slot1).wait("GUIMainMenu", 600);
    s.tap(at::mapPicture, 10).wait("map", 900).shot("lesson1");
    // Four towers on the verge of the two last legs, then the first wave, paused and resumed.
    s.build(at::archer, 6, 12).build(at::footman, 9, 14).build(at::archer, 12, 12).build(at::footman, 15, 14);
    s.shot("built");
    s.tap(at::nextWave).line("5 wait map+wave 200");
    s.tap(at::pause, 60).shot("paused", 10).tap(at::resume, 10);
    s.wait("map", 6000).shot("wave1");
    s.upgrade(6, 12).build(at::archer, 15, 9).wave().shot("wave2");
    s.upgrade(12, 12).build(at::archer, 8, 9).upgrade(6, 12).wave().shot("wave3");
    s.upgrade(15, 9).upgrade(12, 12).build(at::footman, 12, 7);
    s.tap(at::nextWave).line("5 wait map+wave 200");
    s.wait("map+popup|map+wave+popup", 6000).shot("won", 20);
    return s.line("40 exit").text();
}

}  // namespace

TEST(NewcomerWindow, TheFirstLessonIsWonWithTheMouse) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("galdrun-newcomer");
    const fs::path data = dir.path() / "data", script = dir.path() / "steps.txt",
                   shot = dir.path() / "window.png";
    std::ofstream(script) << newcomerScript();
    const std::string galdrun = (fs::path(GALDRUN_BUILD_DIR) / "app" / "galdrun").string();
    const std::string command =
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1024x768x24' '" + galdrun +
        "' --data-dir '" + data.string() + "' --window-size " + std::to_string(kW) + "x" +
        std::to_string(kH) + " --input-script '" + script.string() + "' --screenshot '" + shot.string() +
        "' --frames 30000 > '" + (dir.path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream outFile(dir.path() / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << out;
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    if (const char* keep = std::getenv("GALDRUN_NEWCOMER_SHOTS"))
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().extension() == ".png")
                fs::copy_file(e.path(), fs::path(keep) / e.path().filename(),
                              fs::copy_options::overwrite_existing);
    for (const char* name : {"lesson1", "built", "paused", "wave1", "won"}) {
        auto picture =
            platform::BitmapData::loadPng((dir.path() / ("window-" + std::string(name) + ".png")).string());
        ASSERT_TRUE(picture) << name << "\n" << out;
        EXPECT_EQ(picture->width(), kW);
    }

    // The slot's progress: the first lesson won opens the second.
    test_support::StartupRun again(data);
    again.start({}, kW, kH);
    ASSERT_TRUE(again.runStartup(600));
    EXPECT_GE(db::GlobalSQLData::bestProgress().map_reached, 1) << out;
}
