// ctest-label: replay
// The opponent's wave replayed in the real window under a virtual X server: the developer road
// (--replay-demo) shows a real wave record of map 19 over the first lesson once a scripted mouse has
// opened it. The replay reads every record, covers the map with its fog, shows the replay bar in place of
// the HUD, and ends; the pictures are kept when GALDRUN_REPLAY_SHOTS names a folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/WindowProcess.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 1024, kH = 768;

// The share of the picture's pixels (on a coarse grid above the bar) darker than the fog's own shade.
double darkShare(const platform::BitmapData& shot) {
    int dark = 0, all = 0;
    for (int y = 0; y < kH - 100; y += 9)
        for (int x = 0; x < kW; x += 9, ++all) {
            const std::uint32_t p = shot.getPixel32(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            dark += r + g + b < 3 * 80;
        }
    return all ? static_cast<double>(dark) / all : 0;
}

}  // namespace

TEST(ReplayWindow, TheOpponentsWaveIsReplayedOverTheFirstLesson) {
    if (!test_support::WindowProcess::available()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("galdrun-replay-window");
    const fs::path data = dir.path() / "data", script = dir.path() / "steps.txt",
                   shot = dir.path() / "window.png",
                   record = fs::path(GALDRUN_SOURCE_DIR) /
                            "tests/fuzz/corpus/fuzz_replay_reader/real_map19_record";
    // The slot screen once the change log is tapped away, the first slot, the lesson's picture.
    std::ofstream(script)
        << "0 wait GUIChooseSlot+popup 1500\n5 tap 8 8\n0 wait GUIChooseSlot 300\n"
        << "5 tap 512 260\n0 wait GUIMainMenu 600\n10 tap 514 250\n0 wait map+replay|map+replay+popup 900\n"
        << "16 shot start\n11 shot blink\n120 shot walked\n400 shot over\n40 exit\n";
    test_support::WindowProcess::Run run{data,       script, shot, dir.path() / "out.txt", kW, kH,
                                         "1024x768", 9000,   ""};
    run.extraArguments = "--replay-demo '" + record.string() + "'";
    const auto played = test_support::WindowProcess::play(run);
    const std::string& out = played.output;
    ASSERT_TRUE(played.exited) << out;
    ASSERT_EQ(played.status, 0) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    EXPECT_NE(out.find("records (0 skipped)"), std::string::npos) << out;
    EXPECT_NE(out.find("the replay is over"), std::string::npos) << out;
    if (const char* keep = std::getenv("GALDRUN_REPLAY_SHOTS"))
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().extension() == ".png")
                fs::copy_file(e.path(), fs::path(keep) / e.path().filename(),
                              fs::copy_options::overwrite_existing);
    auto picture = [&](const char* name) {
        return platform::BitmapData::loadPng(
            (dir.path() / ("window-" + std::string(name) + ".png")).string());
    };
    const auto start = picture("start"), walked = picture("walked"), over = picture("over");
    ASSERT_TRUE(start && walked && over) << out;
    // Fog over most of the map at first, lifted along the road later, gone once the replay is over.
    EXPECT_GT(darkShare(*start), 0.6);
    EXPECT_LT(darkShare(*walked), darkShare(*start));
    EXPECT_LT(darkShare(*over), 0.3);
}
