#pragma once
// The panel of one equipment character in the inventory: its name, its four slots (Head, Chest, Feet
// and its weapon) and its figures: the stat lines in long form and the damage-per-second bonus, which
// follow every recompute of the character.
#include <map>
#include <memory>
#include <string>

#include "brast/gui/equip/AIconItemEmpty.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/Listener.hpp"

namespace brast::equip {
class AEquipChar;
}

namespace brast::gui::equip {

class ACharInventory {
  public:
    ACharInventory(std::shared_ptr<platform::DisplayObjectContainer> art, brast::equip::AEquipChar& character,
                   const std::string& listenerGroup);
    ~ACharInventory();
    ACharInventory(const ACharInventory&) = delete;
    ACharInventory& operator=(const ACharInventory&) = delete;

    // Shows the character's worn items in its slots.
    void refresh();
    void onComputed();
    brast::equip::AEquipChar& character() const { return character_; }
    const std::map<std::string, std::shared_ptr<AIconItemEmpty>>& slotsByKind() const { return slots_; }
    AIconItemEmpty* slot(const std::string& kind) const;
    std::string dpsText() const;
    void destroy();

  private:
    std::shared_ptr<platform::DisplayObjectContainer> art_;
    brast::equip::AEquipChar& character_;
    std::map<std::string, std::shared_ptr<AIconItemEmpty>> slots_;
    std::string group_;
    platform::Listener computed_;
    // The character may go before the panel (the slot's player is dropped first).
    std::weak_ptr<platform::EventDispatcher> listened_;
};

}  // namespace brast::gui::equip
