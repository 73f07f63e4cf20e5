#pragma once
// What the screens ask of the application flow: the flow manager implements it and hands it to the
// screens it makes; the screens only call it. Without one, the screens' navigation buttons do nothing.
#include <string>

#include "platform/runtime/UrlOpener.hpp"

namespace brast::gui {

class GUIFlow {
  public:
    virtual ~GUIFlow() = default;

    // The player chose a save slot (the slot screen is gone already).
    virtual void chooseSlot(int slot) = 0;
    // A fresh slot choice screen (after an erase, after a restore).
    virtual void launchChooseSlot() = 0;
    // The question before quitting (PopupConfirmQuit::ask).
    virtual void confirmQuit() = 0;
    // What opens web pages in the player's browser, handed to the screens that link to one.
    virtual platform::UrlOpener& urlOpener() = 0;
};

}  // namespace brast::gui
