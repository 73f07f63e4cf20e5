/*
 * Asks whether to leave the game, one question at a time. The constructor records the open popup
 * in current_, and destroy or the destructor clears it, so a later ask can go through.
 */
#include "brast/gui/PopupConfirmQuit.hpp"

#include <stdexcept>
#include <string>

#include "i18n/I18n.hpp"

namespace brast::gui {

namespace {
PopupConfirmQuit* claim(PopupConfirmQuit* self, PopupConfirmQuit* current) {
    if (current) throw std::logic_error("singleton");
    return self;
}
}  // namespace

// The comma expression runs the check before the base constructor, so a second popup throws before
// any part of it is built.
PopupConfirmQuit::PopupConfirmQuit() : PopupYesNo((claim(nullptr, current_), SYMBOL)) {
    current_ = this;
}

PopupConfirmQuit::~PopupConfirmQuit() {
    if (current_ == this) current_ = nullptr;
}

std::shared_ptr<PopupConfirmQuit> PopupConfirmQuit::ask(bool mapInPlay, std::function<void()> quit) {
    if (current_) return nullptr;
    std::string text = i18n::I18n::tr("_CONFIRM_QUIT_GAME", "Exit game?");
    if (mapInPlay)
        text += "\n" + i18n::I18n::tr("_WARNING_LOSE_PROGRESS", "The map being played will be lost.");
    auto popup = create();
    popup->init(text, [quit = std::move(quit)](std::optional<bool> yes) {
        // An empty optional does not equal true, so a closing without a Yes leaves the game
        // running.
        if (yes == true && quit) quit();
    });
    return popup;
}

void PopupConfirmQuit::destroy() {
    if (current_ == this) current_ = nullptr;
    PopupYesNo::destroy();
}

}  // namespace brast::gui
