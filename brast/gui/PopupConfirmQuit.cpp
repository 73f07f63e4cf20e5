#include "brast/gui/PopupConfirmQuit.hpp"

#include <string>

#include "i18n/I18n.hpp"

namespace brast::gui {

PopupConfirmQuit::PopupConfirmQuit() : PopupYesNo(SYMBOL) {}

PopupConfirmQuit::~PopupConfirmQuit() = default;

std::shared_ptr<PopupConfirmQuit> PopupConfirmQuit::ask(std::weak_ptr<PopupConfirmQuit>& open, bool mapInPlay,
                                                        std::function<void()> quit) {
    if (auto shown = open.lock(); shown && !shown->isDestroyed()) return nullptr;
    std::string text = i18n::I18n::tr("_CONFIRM_QUIT_GAME", "Exit game?");
    if (mapInPlay)
        text += "\n" + i18n::I18n::tr("_WARNING_LOSE_PROGRESS", "The map being played will be lost.");
    auto popup = create();
    popup->init(text, [quit = std::move(quit)](std::optional<bool> yes) {
        if (yes == true && quit) quit();
    });
    open = popup;
    return popup;
}

}  // namespace brast::gui
