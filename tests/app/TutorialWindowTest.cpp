// ctest-label: tutorial
// The first lesson in the real window under a virtual X server, played by a scripted mouse through SDL's
// own queue at window pixels: a fresh slot, the main menu's map picture, the lesson's first popup tapped
// away, the Footman dragged where the pointer shows, the pause menu's help and its almanach. Pictures of
// the guided step, the help overlay and an almanach page go to the build's screenshots folder; each shows
// a picture, and no two are the same.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "tests/support/PictureCompare.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/WindowProcess.hpp"

namespace fs = std::filesystem;

namespace {

// Window pixels of the 1024 x 768 window (the 2048 layout at half size).
std::string lessonScript() {
    std::ostringstream s;
    s << "0 wait GUIChooseSlot+popup 1500\n5 tap 8 8\n0 wait GUIChooseSlot 300\n"
      << "5 tap 512 260\n0 wait GUIMainMenu 600\n"
      << "10 tap 514 250\n0 wait map+popup 900\n20 shot lesson_popup\n"
      // The step's popup tapped away: the shade with its pointers on the Footman button and the cell.
      << "5 tap 512 384\n20 shot guided_step\n"
      // The Footman dragged onto the tutorial cell (column 11, row 2).
      << "5 press 533 728\n2 move 539 560\n2 move 546 400\n2 move 552 240\n2 move 556 96\n2 release 556 96\n"
      << "10 move 600 500\n10 shot next_wave_step\n"
      // The pause menu, its help over the bar, then its almanach with the towers page.
      << "5 tap 27 728\n10 tap 512 424\n20 shot help_overlay\n10 tap 300 300\n10 tap 512 514\n60 shot "
         "almanach_menu\n"
      << "10 tap 729 239\n10 tap 442 564\n20 shot almanach_towers\n"
      << "20 exit\n";
    return s.str();
}

}  // namespace

TEST(TutorialWindow, TheLessonsStepTheHelpAndTheAlmanachInTheRealWindow) {
    if (!test_support::WindowProcess::available()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("galdrun-tutorial-window");
    const fs::path data = dir.path() / "data", script = dir.path() / "steps.txt",
                   shot = dir.path() / "window.png";
    std::ofstream(script) << lessonScript();
    const auto played = test_support::WindowProcess::play(
        {data, script, shot, dir.path() / "out.txt", 1024, 768, "1024x768", 6000, ""});
    const std::string& out = played.output;
    ASSERT_TRUE(played.exited) << out;
    ASSERT_EQ(played.status, 0) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    const fs::path keep = fs::path(GALDRUN_BUILD_DIR) / "screenshots";
    fs::create_directories(keep);
    std::map<std::string, std::shared_ptr<platform::BitmapData>> pictures;
    for (const char* name : {"lesson_popup", "guided_step", "next_wave_step", "help_overlay", "almanach_menu",
                             "almanach_towers"}) {
        const fs::path file = dir.path() / ("window-" + std::string(name) + ".png");
        auto picture = platform::BitmapData::loadPng(file.string());
        ASSERT_TRUE(picture) << name << "\n" << out;
        EXPECT_GE(test_support::pictureColours(*picture).size(), 16u) << name << " is blank";
        fs::copy_file(file, keep / ("tutorial_" + std::string(name) + ".png"),
                      fs::copy_options::overwrite_existing);
        pictures[name] = picture;
    }
    for (const auto& [a, pa] : pictures)
        for (const auto& [b, pb] : pictures)
            if (a < b) {
                EXPECT_GT(test_support::changedPixels(*pa, *pb), 100)
                    << a << " and " << b << " are the same picture";
            }
}
