#pragma once
// What the equipment needs from the player who owns it: the player's level (it weighs the critical
// points), the save of the slot's items, the messages for the player and the developer's notices.
// The owner hands one to its EquipMgr; the defaults do nothing.
#include <cstdint>
#include <string>

namespace brast::equip {

class EquipHost {
  public:
    virtual ~EquipHost() = default;
    virtual int playerLevel() const { return 1; }
    // The game id of the save slot in play, -1 when none.
    virtual std::int64_t gameId() const { return -1; }
    // Writes the slot's items.
    virtual void saveItems() {}
    // A message for the player: a text key and a title key (empty: the error title).
    virtual void showMessage(const std::string& textKey, const std::string& titleKey) {
        (void)textKey;
        (void)titleKey;
    }
    // A developer's notice (developer builds only).
    virtual void developerNotice(const std::string& text) { (void)text; }
};

}  // namespace brast::equip
