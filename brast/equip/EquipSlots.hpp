#pragma once
// The six kinds of equipment items, by the slot they fill: three worn by every character, and the
// weapon of each tower kind.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace brast::equip {

enum class EquipSlot { Head, Chest, Feet, Bow, Sword, Staff };

class EquipSlots {
  public:
    EquipSlots() = delete;

    static constexpr std::array<EquipSlot, 6> ALL{EquipSlot::Head, EquipSlot::Chest, EquipSlot::Feet,
                                                  EquipSlot::Bow,  EquipSlot::Sword, EquipSlot::Staff};
    // "Head", "Chest", "Feet", "Bow", "Sword", "Staff".
    static std::string name(EquipSlot slot);
    static std::optional<EquipSlot> fromName(std::string_view name);
    static bool isWeapon(EquipSlot slot) {
        return slot == EquipSlot::Bow || slot == EquipSlot::Sword || slot == EquipSlot::Staff;
    }
    // The item class stored in the item table: "com.quorl.brast.equip::EquipItemSword".
    static std::string className(EquipSlot slot);
    // The slot of a stored class name (either spelling of the package separator), none when unknown.
    static std::optional<EquipSlot> fromClassName(std::string_view className);
};

}  // namespace brast::equip
