// ctest-label: flow
// The game in its real window under a virtual X server, played by a scripted mouse whose events go
// through SDL's own queue: slot 1 is chosen on the slot screen, the window's close button asks the quit
// question, and Yes ends the program. Where to click is read from a headless start of the same stage size
// and turned into window pixels through the window's letterbox.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/StartupServerSync.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/APopup.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupWait.hpp"
#include "db/GlobalSQLData.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Stage.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace fs = std::filesystem;
using brast::gui::GUITools;

namespace {

constexpr int kStageW = 1024, kStageH = 768;
constexpr int kWindowW = 900, kWindowH = 560;  // wider than the stage's 4:3: bars left and right

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string d;
    while (std::getline(dirs, d, ':'))
        if (!d.empty() && ::access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
    return false;
}

struct WindowPoint {
    int x, y;
};

// Stage point -> window pixel, the stage scaled to fit and centred.
WindowPoint toWindow(double sx, double sy) {
    const double scale =
        std::min(static_cast<double>(kWindowW) / kStageW, static_cast<double>(kWindowH) / kStageH);
    const double offX = (kWindowW - kStageW * scale) / 2, offY = (kWindowH - kStageH * scale) / 2;
    return {static_cast<int>(offX + sx * scale + 0.5), static_cast<int>(offY + sy * scale + 0.5)};
}

WindowPoint centreOf(const std::shared_ptr<platform::DisplayObject>& o) {
    const auto b = o->getBounds(o->stage());
    return toWindow(b.x + b.width / 2, b.y + b.height / 2);
}

std::shared_ptr<brast::gui::APopup> openPopup() {
    return brast::gui::APopup::topOpen();
}

// Slot 1's button and the quit question's Yes, in window pixels.
struct Targets {
    WindowPoint slot1{}, yes{};
};

Targets findTargets() {
    TempDir storage("galdrun-window-probe");
    test_support::StartupRun run(storage.path());
    run.start({}, kStageW, kStageH);
    Targets t;
    EXPECT_TRUE(
        run.runUntil([&] { return run.flow() && run.flow()->currentScreenName() == "GUIChooseSlot"; }, 600));
    auto* screen = brast::gui::AGUIScreen::getInstance();
    EXPECT_TRUE(screen);
    if (!screen) return t;
    auto button = GUITools::child(*screen, "mcSlots.mcSlot0.btnSlot");
    EXPECT_TRUE(button);
    if (button) t.slot1 = centreOf(button);
    // The start-up's server step ends with the change log over the slots; the quit question comes next.
    EXPECT_TRUE(run.runUntil(
        [&] { return run.launcher()->serverSync()->checked() && !brast::gui::PopupWait::getInstance(); }));
    while (auto shown = openPopup()) shown->close();
    run.flow()->confirmQuit();
    run.frames(2);
    auto popup = openPopup();
    auto yes = popup ? GUITools::child(*popup, "btnYes") : nullptr;
    EXPECT_TRUE(yes);
    if (yes) t.yes = centreOf(yes);
    return t;
}

// Distinct colours on a coarse grid of the picture's part from x0 to x1.
std::size_t coloursIn(const platform::BitmapData& shot, int x0, int x1) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = x0; x < x1; x += 7) seen.insert(shot.getPixel32(x, y) & 0xFFFFFFu);
    return seen.size();
}

TEST(WindowRun, AScriptedMouseChoosesSlotOneAndQuitsThroughTheQuestion) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const Targets t = findTargets();
    ASSERT_FALSE(HasFailure());

    TempDir dir("galdrun-window-run");
    const fs::path data = dir.path() / "data", script = dir.path() / "steps.txt",
                   shot = dir.path() / "window.png";
    const WindowPoint aside = toWindow(8, 8);  // on the popup's shade, away from the popup
    std::ofstream(script) << "# the slot screen, once the start-up's change log is tapped away\n"
                          << "0 wait GUIChooseSlot+popup 1500\n"
                          << "5 tap " << aside.x << " " << aside.y << "\n"
                          << "0 wait GUIChooseSlot 300\n"
                          << "5 shot\n"
                          << "5 tap " << t.slot1.x << " " << t.slot1.y << "\n"
                          << "0 wait GUIMainMenu 600\n"
                          << "5 close\n"
                          << "2 close\n"  // a second close while the question is up asks nothing more
                          << "0 wait GUIMainMenu+popup 60\n"
                          << "10 tap " << t.yes.x << " " << t.yes.y << "\n"
                          << "0 end 60\n";
    const std::string galdrun = (fs::path(GALDRUN_BUILD_DIR) / "app" / "galdrun").string();
    const std::string command =
        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' '" + galdrun +
        "' --data-dir '" + data.string() + "' --window-size " + std::to_string(kWindowW) + "x" +
        std::to_string(kWindowH) + " --input-script '" + script.string() + "' --screenshot '" +
        shot.string() + "' --frames 9000 > '" + (dir.path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream outFile(dir.path() / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << out;
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;

    // The picture of the window: black bars beside a drawn stage.
    auto picture = platform::BitmapData::loadPng(shot.string());
    ASSERT_TRUE(picture) << out;
    ASSERT_EQ(picture->width(), kWindowW);
    ASSERT_EQ(picture->height(), kWindowH);
    const int bar = toWindow(0, 0).x;
    EXPECT_EQ(coloursIn(*picture, 0, bar - 2), 1u);
    EXPECT_EQ(picture->getPixel32(bar / 2, kWindowH / 2) & 0xFFFFFFu, 0u);
    EXPECT_GT(coloursIn(*picture, bar + 2, kWindowW - bar - 2), 20u);

    // The save of slot 1 is in the window run's database.
    test_support::StartupRun again(data);
    again.start({}, kStageW, kStageH);
    ASSERT_TRUE(again.runStartup(600));
    EXPECT_TRUE(db::GlobalSQLData::getSlotRow(0)) << out;
    EXPECT_FALSE(db::GlobalSQLData::getSlotRow(1));
    EXPECT_FALSE(db::GlobalSQLData::getSlotRow(2));
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
}

}  // namespace
