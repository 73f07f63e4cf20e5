// ctest-label: newcomer
// A new player's first five minutes in the real window under a virtual X server, played by a scripted
// mouse through SDL's own queue at window pixels: a fresh slot, the main menu's map picture, the first
// lesson followed as it guides (its popups tapped away, Footmen dragged from the build button onto the
// cells its pointer shows, the waves called from the button it points at), a pause and its resume, free
// play after the third wave, the lesson won and the second one opened. The window is
// the stage's size, so window pixels are stage pixels; the map's cells stand where the grid puts them.
// Then the second lesson lost in the window (its buildings sold once it lets go) and its example defences
// stepped through to the lost map's reward popup, each picture a new one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "brast/game/AGameContent.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "db/GlobalSQLData.hpp"
#include "platform/display/BitmapData.hpp"
#include "tests/support/PictureCompare.hpp"
#include "tests/support/StartupRun.hpp"
#include "tests/support/WindowProcess.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 1024, kH = 768;

struct Pixel {
    int x, y;
};

// The places a player taps, in window pixels of the 1024 x 768 window (the 2048 layout at half size).
namespace at {
constexpr Pixel aside{8, 8};           // the shade beside the start-up's change log
constexpr Pixel slot1{512, 260};       // the first slot's button
constexpr Pixel mapPicture{514, 250};  // the main menu's picture of the selected map
constexpr Pixel footman{533, 728};     // the HUD's Footman build button
constexpr Pixel nextWave{958, 728};
constexpr Pixel pause{27, 728};
constexpr Pixel resume{510, 240};  // the pause menu's first button
constexpr Pixel centre{512, 384};  // a popup's middle
constexpr Pixel wall{698, 728};    // the HUD's Wall build button
constexpr Pixel archer{588, 728};
constexpr Pixel mage{643, 728};
constexpr Pixel yes{362, 526};  // an end popup's Yes
constexpr Pixel speed{813, 728};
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
    // The tower menu of the building on the cell opened, and its sale taken (a tap selects it, the
    // second sells).
    Script& sell(int column, int row) {
        const Pixel on = cell(column, row);
        tap(on, 10);
        tap({on.x, on.y + 69}, 10);
        return tap({on.x, on.y + 69}, 10);
    }
    // The next wave called, and its end waited for.
    Script& wave(int limit = 6000) {
        tap(at::nextWave);
        line("5 wait map+wave 200");
        // The wave's end opens the lesson's next step.
        return wait("map|map+popup", limit);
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
    s.tap(at::mapPicture, 10).wait("map+popup", 900).shot("lesson1");
    // The lesson's steps: its popup read and tapped away, a Footman where the pointer shows, the wave.
    s.tap(at::centre, 20).build(at::footman, 11, 2).shot("built");
    s.tap(at::nextWave).line("5 wait map+wave 200");
    s.tap(at::pause, 60).shot("paused", 10).tap(at::resume, 10);
    s.wait("map+popup", 6000).shot("wave1");
    s.tap(at::centre, 20).build(at::footman, 11, 4).build(at::footman, 10, 2).wave().shot("wave2");
    // The ballista's step, then free play: a Footman where the pointer stood during the third wave, one
    // beside the last leg.
    s.wait("map+popup", 300).tap(at::centre, 20).wave().shot("wave3");
    s.wait("map+popup", 300).tap(at::centre, 20).build(at::footman, 10, 4).build(at::footman, 9, 12);
    s.tap(at::nextWave).line("5 wait map+wave 200");
    s.wait("map+popup|map+wave+popup", 6000).shot("won", 20);
    return s.line("40 exit").text();
}

// The second lesson from the main menu: its walls, Archers and Mage built where it points, then, in
// free play, its towers and verge walls sold and the next wave called, which takes the map; its example
// defences stepped through with a tap each, to the lost map's reward popup.
std::string lostLessonScript() {
    Script s;
    s.wait("GUIChooseSlot+popup", 1500).tap(at::aside).wait("GUIChooseSlot", 300);
    s.tap(at::slot1).wait("GUIMainMenu", 600).shot("menu", 20);
    s.tap(at::mapPicture, 10).wait("map+popup", 900).shot("lesson2");
    s.tap(at::centre, 20).tap(at::speed, 10).build(at::wall, 2, 14).build(at::wall, 2, 13).wave();
    s.wait("map+popup", 300).tap(at::centre, 20).build(at::wall, 1, 14).build(at::wall, 1, 13).wave();
    s.wait("map+popup", 300).tap(at::centre, 20).build(at::archer, 3, 13);
    s.wait("map+popup", 300).tap(at::centre, 20).build(at::archer, 4, 13).wave();
    s.wait("map+popup", 300).tap(at::centre, 20).build(at::mage, 5, 13);
    s.wait("map+popup", 300).tap(at::centre, 20).shot("free_play");
    // Everything sold but the walls on the road, which the walkers now pass by: the ballista alone
    // meets the fourth wave.
    s.sell(3, 13).sell(4, 13).sell(5, 13).sell(2, 13).sell(1, 13).shot("sold");
    s.tap(at::nextWave).line("5 wait map+wave 200");
    // The lost map's popup holds its buttons back a while; Yes shows the example defences.
    s.wait("map+popup|map+wave+popup", 6000).idle(45).shot("lost");
    s.tap(at::yes, 60).shot("example0");
    s.tap(at::centre, 60).shot("example1");
    s.tap(at::centre, 60).shot("example2");
    // The reward popup of the lost map, over the menus' backdrop.
    s.tap(at::centre, 40).wait("+popup|map+popup", 300).shot("reward", 20);
    return s.line("40 exit").text();
}

}  // namespace

TEST(NewcomerWindow, TheFirstLessonIsWonWithTheMouse) {
    if (!test_support::WindowProcess::available()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("galdrun-newcomer");
    const fs::path data = dir.path() / "data", script = dir.path() / "steps.txt",
                   shot = dir.path() / "window.png";
    std::ofstream(script) << newcomerScript();
    const auto played = test_support::WindowProcess::play(
        {data, script, shot, dir.path() / "out.txt", kW, kH, "1024x768", 30000, ""});
    const std::string& out = played.output;
    ASSERT_TRUE(played.exited) << out;
    ASSERT_EQ(played.status, 0) << out;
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

TEST(ExampleDefenceWindow, TheLostSecondLessonShowsItsExampleDefencesInTheRealWindow) {
    if (!test_support::WindowProcess::available()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("galdrun-example-defence");
    const fs::path data = dir.path() / "data", script = dir.path() / "steps.txt",
                   shot = dir.path() / "window.png";
    {
        // A slot that has won the first lesson: the second is the main menu's map.
        test_support::StartupRun prepare(data);
        ASSERT_TRUE(prepare.toMainMenu(0));
        ASSERT_TRUE(brast::game::MapsCatalog::startMap(*prepare.flow(), "Map_19"));
        ASSERT_TRUE(prepare.runUntil([] {
            auto* game = brast::game::AGameContent::getCurrent();
            return game && game->gameReady();
        }));
        brast::game::AGameContent::getCurrent()->lvlMg()->endMap(true);
        prepare.frames(5);
        ASSERT_GE(db::GlobalSQLData::bestProgress().map_reached, 1);
        prepare.stop();
    }
    std::ofstream(script) << lostLessonScript();
    const auto played = test_support::WindowProcess::play(
        {data, script, shot, dir.path() / "out.txt", kW, kH, "1024x768", 30000, ""});
    const std::string& out = played.output;
    if (const char* keep = std::getenv("GALDRUN_NEWCOMER_SHOTS"))
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().extension() == ".png")
                fs::copy_file(e.path(), fs::path(keep) / ("lost-" + e.path().filename().string()),
                              fs::copy_options::overwrite_existing);
    ASSERT_TRUE(played.exited) << out;
    ASSERT_EQ(played.status, 0) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    // Each step of the end shows a picture, and each a new one.
    std::shared_ptr<platform::BitmapData> last;
    for (const char* name : {"lost", "example0", "example1", "example2", "reward"}) {
        auto picture =
            platform::BitmapData::loadPng((dir.path() / ("window-" + std::string(name) + ".png")).string());
        ASSERT_TRUE(picture) << name << "\n" << out;
        EXPECT_EQ(picture->width(), kW);
        EXPECT_GE(test_support::pictureColours(*picture).size(), 16u) << name << " is blank";
        if (last) {
            EXPECT_GT(test_support::changedPixels(*last, *picture), 100)
                << name << " shows what the step before showed";
        }
        last = picture;
    }
}
