/*
 * Converts slots to and from their names and stored class names through one shared table, so what
 * className() writes, fromClassName() reads back.
 */
#include "brast/equip/EquipSlots.hpp"

namespace brast::equip {

namespace {
// Indexed by the enum's value, so the order must match EquipSlot.
constexpr std::array<const char*, 6> kNames{"Head", "Chest", "Feet", "Bow", "Sword", "Staff"};
constexpr std::string_view kPackage = "com.quorl.brast.equip";
constexpr std::string_view kPrefix = "EquipItem";
}  // namespace

std::string EquipSlots::name(EquipSlot slot) {
    return kNames[static_cast<std::size_t>(slot)];
}

std::optional<EquipSlot> EquipSlots::fromName(std::string_view name) {
    for (EquipSlot s : ALL)
        if (name == kNames[static_cast<std::size_t>(s)]) return s;
    return std::nullopt;
}

std::string EquipSlots::className(EquipSlot slot) {
    return std::string(kPackage) + "::" + std::string(kPrefix) + name(slot);
}

std::optional<EquipSlot> EquipSlots::fromClassName(std::string_view cls) {
    // A string shorter than the package compares unequal here, so the substr below never starts
    // past the end.
    if (cls.substr(0, kPackage.size()) != kPackage) return std::nullopt;
    std::string_view rest = cls.substr(kPackage.size());
    if (rest.substr(0, 2) == "::")
        rest.remove_prefix(2);
    else if (rest.substr(0, 1) == ".")
        rest.remove_prefix(1);
    else
        return std::nullopt;
    if (rest.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    // "com.quorl.brast.equip.EquipItemBow" has by now lost its package, dot and prefix, leaving
    // "Bow".
    return fromName(rest.substr(kPrefix.size()));
}

}  // namespace brast::equip
