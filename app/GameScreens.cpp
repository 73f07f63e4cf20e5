#include "app/GameScreens.hpp"

#include <cstdio>

#include "app/MapStarter.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/AGUITowerSpellButton.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/gui/GUIChooseSlot.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUILoadingScreen.hpp"
#include "brast/gui/GUIMainMenu.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupYesNo.hpp"

namespace app {

using brast::game::AppFlowMgr;

void GameScreens::wire(std::function<void()> quit) {
    AppFlowMgr::setLoadingScreenClass(&brast::gui::GUILoadingScreen::make);
    AppFlowMgr::setScreenFactory(AppFlowMgr::CHOOSE_SLOT, [](AppFlowMgr& flow) {
        return std::static_pointer_cast<platform::DisplayObject>(
            brast::gui::GUIChooseSlot::launch(flow.rootContainer()));
    });
    AppFlowMgr::setScreenFactory(AppFlowMgr::MAIN_MENU, [](AppFlowMgr& flow) {
        return std::static_pointer_cast<platform::DisplayObject>(
            brast::gui::GUIMainMenu::launch(flow.currentSlot(), flow.rootContainer()));
    });
    AppFlowMgr::setScreenDestroyer([](platform::DisplayObject& shown) {
        auto* screen = dynamic_cast<brast::gui::AGUIScreen*>(&shown);
        if (screen && !screen->isDestroyed()) screen->destroy();
        return screen != nullptr;
    });
    AppFlowMgr::setNoticeHook([](const std::string& text, std::function<void()> done) {
        auto popup = brast::gui::PopupError::create();
        popup->init(text, [done](std::optional<bool>) {
            if (done) done();
        });
    });
    AppFlowMgr::setQuestionHook([](const std::string& text, std::function<void(bool)> answer) {
        auto popup = brast::gui::PopupYesNo::create();
        popup->init(text, [answer](std::optional<bool> yes) {
            if (answer) answer(yes.value_or(false));
        });
    });
    AppFlowMgr::setQuitAction(std::move(quit));
    MapStarter::install();
    MapStarter::links().makeHud = [] { return std::make_shared<brast::gui::GUIIngame>(); };
    // The lift of a dragged build or spell ghost above the pointer, for this device.
    brast::gui::AGUITowerSpellButton::computeGhostOffset();
}

GameScreens::GameScreens(AppFlowMgr& flow) : flow_(flow) {
    brast::gui::GUIFlow::set(this);
}

GameScreens::~GameScreens() {
    if (brast::gui::GUIFlow::gI() == this) brast::gui::GUIFlow::set(nullptr);
}

void GameScreens::chooseSlot(int slot) { flow_.chooseSlot(slot); }
void GameScreens::launchChooseSlot() { flow_.launchChooseSlot(); }
void GameScreens::confirmQuit() { flow_.confirmQuit(); }

void GameScreens::openLink(const std::string& url) {
    // The desktop build opens no browser; the address is told on the error stream.
    std::fprintf(stderr, "galdrun: open %s in a browser\n", url.c_str());
}

}  // namespace app
