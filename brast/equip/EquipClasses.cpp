#include "brast/equip/EquipClasses.hpp"

#include "brast/equip/AEquipItem.hpp"
#include "db/AItemRow.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace brast::equip {

namespace {

void registerItemKinds() {
    for (EquipSlot slot : EquipSlots::ALL)
        db::AItemRow::registerItemClass(EquipSlots::className(slot),
                                        [slot] { return AEquipItem::make(slot); });
}

}  // namespace

void EquipClasses::registerClasses() {
    registerItemKinds();
    // After the save layer forgets its item classes (its reset runs first), the kinds are known again.
    platform::StaticStates::add("brast::equip::ItemKinds", registerItemKinds,
                                platform::StaticStates::kEarly + 1);
}

}  // namespace brast::equip
