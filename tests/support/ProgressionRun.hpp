#pragma once
// The inventory and skill screens inside the whole game, driven by a scripted pointer as a player's
// hand: the start-up, a save slot up to its main menu, the screens opened from the menu's buttons,
// the slot's items made for the run, popups answered by their buttons, and the game taken down and
// started again on the same storage to see what the slot kept. Pictures go to the build's screenshots
// folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/APopup.hpp"
#include "brast/gui/GUITools.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Random.hpp"
#include "tests/support/StartupRun.hpp"
#include "tests/support/TempDir.hpp"

namespace test_support {

class ProgressionRun : public ::testing::Test {
  protected:
    static constexpr int kSlot = 1;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startGame()); }
    void TearDown() override {
        driver.reset();
        input.reset();
        run.stop();
    }

    // The game up to the slot's main menu, no popup left over it.
    // Frames until `done`, with a server's replies given real time (at most `seconds`).
    bool waitFor(const std::function<bool()>& done, int seconds = 20) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            run.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void startGame() {
        driver.reset();
        input.reset();
        ASSERT_TRUE(run.toMainMenu(kSlot));
        input = std::make_unique<platform::PointerInput>(run.runtime().stagePtr());
        driver = std::make_unique<platform::PointerDriver>(*input, [this] { run.frames(1); });
        closePopups();
    }
    // The game taken down and started again on the same storage.
    void restart() {
        run.stop();
        ASSERT_NO_FATAL_FAILURE(startGame());
    }
    void closePopups() {
        for (int i = 0; i < 10; ++i) {
            auto p = brast::gui::APopup::topOpen();
            if (!p) break;
            p->close();
            run.frames(2);
        }
    }

    brast::game::AppFlowMgr& flow() { return *run.flow(); }
    brast::game::HumanPlayer& player() { return *flow().humanPlayer(); }
    brast::equip::EquipMgr& equipment() { return *player().equipment(); }

    // The main menu's button of that name tapped, up to the screen it leads to.
    void openFromMenu(const std::string& button, const std::string& screen) {
        tap(brast::gui::GUITools::child(*flow().currentScreen(), button));
        ASSERT_TRUE(run.reachScreen(screen));
        run.frames(2);
    }

    // A new item of the run's stream, added to the slot (saved at once); `wearer` names the character
    // that wears it (none: the bag).
    std::shared_ptr<brast::equip::AEquipItem> addItem(brast::equip::EquipSlot kind, int level, int quality,
                                                      const std::string& wearer = "") {
        auto item = brast::equip::AEquipItem::make(kind, static_cast<int>(player().level()));
        item->create(level, quality, stream);
        if (!wearer.empty()) item->setContainer(wearer);
        EXPECT_TRUE(equipment().addItem(item, wearer.empty(), true));
        return item;
    }

    platform::Point centreOf(const std::shared_ptr<platform::DisplayObject>& o) {
        const auto b = o->getBounds(o->stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tap(const std::shared_ptr<platform::DisplayObject>& o) {
        ASSERT_TRUE(o);
        ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
        const auto c = centreOf(o);
        driver->click(c.x, c.y);
        run.frames(1);
    }
    void tap(platform::DisplayObject* o) {
        ASSERT_TRUE(o);
        tap(o->sharedFromThis());
    }
    // Held still on `from` beyond the hold time, carried to `to` and released there.
    void dragAndDrop(platform::DisplayObject* from, platform::DisplayObject* to) {
        ASSERT_TRUE(from && to && from->stage() && to->stage());
        const auto a = centreOf(from->sharedFromThis());
        const auto b = centreOf(to->sharedFromThis());
        driver->press(a.x, a.y);
        driver->frames(8);
        driver->moveTo(b.x, b.y, 6, 1);
        driver->release(b.x, b.y);
        run.frames(2);
    }
    // The Yes or No button of the question open on top.
    void answer(bool yes) {
        auto p = brast::gui::APopup::topOpen();
        ASSERT_TRUE(p) << "no question is open";
        tap(brast::gui::GUITools::child(*p, yes ? "btnYes" : "btnNo"));
        run.frames(2);
    }
    std::string popupText() {
        auto p = brast::gui::APopup::topOpen();
        auto tf = p ? brast::gui::GUITools::txt(brast::gui::GUITools::child(*p, "mcText")) : nullptr;
        return tf ? tf->text() : std::string();
    }

    // The stage drawn into screenshots/<name>.png of the build tree; true when it shows a picture.
    bool screenshot(const std::string& name) {
        platform::Renderer renderer;
        renderer.renderStage(run.runtime().stage());
        const std::filesystem::path dir = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(dir);
        const auto file = dir / (name + ".png");
        EXPECT_TRUE(renderer.writePng(file.string()));
        auto bitmap = renderer.frameBitmap();
        shots[name] = bitmap;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < bitmap->height(); y += 8)
            for (int x = 0; x < bitmap->width(); x += 8) colours.insert(bitmap->getPixel(x, y));
        return colours.size() >= 16;
    }
    bool differ(const std::string& a, const std::string& b) {
        const auto& x = shots.at(a);
        const auto& y = shots.at(b);
        if (x->width() != y->width() || x->height() != y->height()) return true;
        int changed = 0;
        for (int j = 0; j < x->height(); j += 4)
            for (int i = 0; i < x->width(); i += 4) changed += x->getPixel(i, j) != y->getPixel(i, j);
        return changed > 100;
    }

    TempDir storage{"galdrun-progression"};
    StartupRun run{storage.path()};
    std::unique_ptr<platform::PointerInput> input;
    std::unique_ptr<platform::PointerDriver> driver;
    platform::Random stream{34};
    std::map<std::string, std::shared_ptr<platform::BitmapData>> shots;
};

}  // namespace test_support
