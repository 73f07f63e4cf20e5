/*
 * Refuses every item unless a subclass overrides the acceptance tests, and moves an accepted one
 * through put().
 */
#include "brast/equip/AEquipContainer.hpp"

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"

namespace brast::equip {

bool AEquipContainer::acceptsItem(const AEquipItem& item) const {
    (void)item;
    return false;
}

bool AEquipContainer::acceptsKind(const AEquipItem& item) const {
    (void)item;
    return false;
}

bool AEquipContainer::isFull(const AEquipItem& item) const {
    (void)item;
    return false;
}

bool AEquipContainer::put(AEquipItem& item) {
    if (!acceptsItem(item) || !acceptsKind(item) || isFull(item)) return false;
    // Released before take(), so that the item is never held in two places at once.
    owner_.release(item);
    item.setContainer(name_);
    item.posInBag = -1;
    take(item);
    return true;
}

}  // namespace brast::equip
