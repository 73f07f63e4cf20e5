#pragma once
// The player's tips setting (show_tooltips of the slot's player): whether strategy tips open after the
// waves that have one. It changes only through the tip popup's check box and the almanach's tips page,
// and is saved with the slot at once. Both read the slot of the flow that started the map being played.
namespace brast::gui {

class TipsSetting {
  public:
    // On while no slot's player is in play.
    static bool on();
    // Stores the setting and saves the slot's player when it changes; false when nothing changed.
    static bool set(bool on);
};

}  // namespace brast::gui
