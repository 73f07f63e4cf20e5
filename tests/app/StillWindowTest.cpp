// ctest-label: perf
// The real window on a still screen (the main menu of a new slot) under a virtual X server: it stops
// showing frames while nothing changes, shows again as soon as the pointer moves, and stops again.
// The counts are checked by the input script's presents steps (30 frames a second: 90 frames are
// three seconds, at most two frames a second shown).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/StartupServerSync.hpp"
#include "app/StillFrameGate.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/APopup.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupWait.hpp"
#include "tests/support/StartupRun.hpp"
#include "tests/support/WindowProcess.hpp"

namespace fs = std::filesystem;

namespace {

// The window is the stage's size: window pixels are stage points.
constexpr int kStageW = 1024, kStageH = 768;

// The centre of slot 1's button, from a headless start of the same size.
std::pair<int, int> slotOneButton() {
    TempDir storage("galdrun-still-probe");
    test_support::StartupRun run(storage.path());
    run.start({}, kStageW, kStageH);
    EXPECT_TRUE(
        run.runUntil([&] { return run.flow() && run.flow()->currentScreenName() == "GUIChooseSlot"; }, 1500));
    auto screen = run.flow() ? run.flow()->currentScreen() : nullptr;
    auto button = screen ? brast::gui::GUITools::child(*screen, "mcSlots.mcSlot0.btnSlot") : nullptr;
    EXPECT_TRUE(button);
    if (!button) return {0, 0};
    const auto b = button->getBounds(button->stage());
    return {static_cast<int>(b.x + b.width / 2), static_cast<int>(b.y + b.height / 2)};
}

TEST(StillWindow, AStillScreenStopsShowingFramesAndAPointerMoveShowsThemAgain) {
    if (!test_support::WindowProcess::available()) GTEST_SKIP() << "xvfb-run is not installed";
    const auto [slotX, slotY] = slotOneButton();
    ASSERT_FALSE(HasFailure());
    TempDir dir("galdrun-still-window");
    const fs::path data = dir.path() / "data", script = dir.path() / "steps.txt",
                   shot = dir.path() / "end.png";
    std::ofstream(script) << "0 wait GUIChooseSlot+popup 1500\n"
                          << "5 tap 8 8\n"
                          << "0 wait GUIChooseSlot 300\n"
                          << "5 tap " << slotX << " " << slotY << "\n"
                          << "0 wait GUIMainMenu 600\n"
                          << "60 presents 0 100000\n"  // the menu settles
                          << "90 presents 0 6\n"       // still: at most two a second
                          << "0 move 400 300\n"
                          << "1 move 420 310\n"
                          << "1 move 440 320\n"
                          << "1 presents 2 10\n"  // each move is answered with a frame
                          << "90 presents 0 6\n"
                          << "0 shot\n";  // the script's end was reached
    const auto played = test_support::WindowProcess::play(
        {data, script, shot, dir.path() / "out.txt", kStageW, kStageH, "1280x1024", 900, ""});
    const std::string& out = played.output;
    ASSERT_TRUE(played.exited) << out;
    EXPECT_EQ(played.status, 0) << out;
    EXPECT_TRUE(fs::exists(shot)) << "the script did not reach its end\n" << out;
}

// The gate's decisions, frame after frame (digest, asked, time in ms -> shown).
TEST(StillWindow, TheGateShowsChangedAskedAndLongUnshownFramesOnly) {
    struct Case {
        std::uint64_t signature;
        bool asked;
        double ms;
        bool shown;
    };
    const Case cases[] = {
        {1, false, 0, true},      // the first frame
        {1, false, 33, false},    // nothing changed
        {2, false, 66, true},     // the stage changed
        {2, false, 99, false},    //
        {2, true, 132, true},     // input or the window asked
        {2, false, 500, false},   //
        {2, false, 1132, true},   // a second without a frame shown
        {2, false, 1165, false},  //
        {2, false, 1000, true},   // the clock went back
    };
    app::StillFrameGate gate;
    for (const auto& c : cases)
        EXPECT_EQ(gate.decide(c.signature, c.asked, c.ms), c.shown) << "at " << c.ms << " ms";
}

}  // namespace
