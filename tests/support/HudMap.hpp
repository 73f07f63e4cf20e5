#pragma once
// A real map played headless with the game's HUD over it: the map runner with the HUD made through the
// game's links (as the application wires it), the game's texts of a language, and a scripted pointer on
// the runner's stage, so that the HUD's buttons are pressed as a player presses them.
#include <filesystem>
#include <memory>
#include <string>

#include "brast/game/HumanPlayer.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "i18n/I18n.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "tests/support/DbTestSupport.hpp"
#include "tests/support/MapRunner.hpp"
#include "tests/support/StaticStateReset.hpp"

namespace test_support {

class HudMap {
  public:
    struct Setup {
        int mapNumber = 22;
        int layoutWidth = 1024;
        bool match = false;
        std::optional<std::string> savedGame;
        bool background = false;
    };

    explicit HudMap(const Setup& s) : runner(options(s, humanPlayer())) {
        runner.links().makeHud = [] { return std::make_shared<brast::gui::GUIIngame>(); };
        if (s.match) runner.links().hasCurrentMatch = [] { return true; };
        useLanguage("en");
    }
    ~HudMap() {
        // The map and its HUD go before the class-wide states are reset.
        if (brast::game::AGameContent::getCurrent() == runner.game.get() && runner.game)
            runner.game->destroy();
        runner.game.reset();
        i18n::I18n::resetForTests();
        brast::game::PlayersMgr::makePlayer = nullptr;
    }
    HudMap(const HudMap&) = delete;
    HudMap& operator=(const HudMap&) = delete;

    // The texts of the game's language file of that language, loaded as the game loads them.
    void useLanguage(const std::string& lang) {
        i18n::I18n::resetForTests();
        i18n::I18n::setFetcher([](const std::string& url, auto done) {
            done(dbtest::readText(std::filesystem::path(GALDRUN_SOURCE_DIR) / "assets" / url), "");
        });
        i18n::I18n::loadFile("i18n/lang." + lang + ".xml");
        runner.frames(2);
    }

    void start() { runner.start(); }
    brast::gui::GUIIngame& hud() const { return *brast::gui::GUIIngame::gI(); }
    brast::gui::AGUIStatusBar& bar() const { return *hud().actionBar(); }
    std::int32_t ticks() const { return runner.clock().tickCount(); }

    // Presses and releases the pointer on the centre of an object, then lets one frame run; false (and
    // nothing pressed) when the object is not on the stage.
    bool tap(const std::shared_ptr<platform::DisplayObject>& o) {
        if (!o || !o->stage()) return false;
        const auto b = o->getBounds(runner.stage.get());
        driver.click(b.x + b.width / 2, b.y + b.height / 2);
        driver.frames(1);
        return true;
    }

    map_runner::MapRunner runner;
    platform::PointerInput input{runner.stage};
    platform::PointerDriver driver{input, [this] { runner.frame(); }};

  private:
    // The map's player is the slot's human player, which tells the HUD of its resources.
    static bool humanPlayer() {
        brast::game::PlayersMgr::makePlayer = [] {
            return std::make_shared<brast::game::HumanPlayer>("", -1);
        };
        return true;
    }
    static map_runner::Options options(const Setup& s, bool /*humanPlayerSet*/) {
        map_runner::Options o = map_runner::Options::map(s.mapNumber);
        o.layoutWidth = s.layoutWidth;
        o.savedGame = s.savedGame;
        o.background = s.background;
        return o;
    }
};

}  // namespace test_support
