/*
 * Works out which item lies on which place from the manager's item list at each call, so the bag
 * holds no table of its own that could go stale. An item belongs to the bag when its container
 * equals the bag's name, and posInBag is the place it claims. places() decides between claims, and
 * settle() rehomes the losers.
 */
#include "brast/equip/EquipBag.hpp"

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"

namespace brast::equip {

EquipBag::EquipBag(EquipMgr& owner) : AEquipContainer(db::SlotEquipment::BAG, owner) {}

bool EquipBag::acceptsItem(const AEquipItem& item) const {
    (void)item;
    return true;
}

bool EquipBag::acceptsKind(const AEquipItem& item) const {
    (void)item;
    return true;
}

bool EquipBag::isFull(const AEquipItem& item) const {
    // An item already in the bag needs no new place, so a full bag does not refuse it.
    if (item.container() == name()) return false;
    return firstFreePlace() < 0;
}

EquipBag::Places EquipBag::places() const {
    Places out{};
    for (AEquipItem* item : owner().equipItems()) {
        if (item->container() != name()) continue;
        const auto p = item->posInBag;
        if (p >= 0 && p < CAPACITY && !out[static_cast<std::size_t>(p)])
            out[static_cast<std::size_t>(p)] = item;
    }
    return out;
}

int EquipBag::firstFreePlace() const {
    const Places p = places();
    for (int i = 0; i < CAPACITY; ++i)
        if (!p[static_cast<std::size_t>(i)]) return i;
    return -1;
}

void EquipBag::settle() {
    Places taken = places();
    for (AEquipItem* item : owner().equipItems()) {
        if (item->container() != name()) continue;
        const auto p = item->posInBag;
        // A second claimant of place 3 fails here, because places() gave 3 to the earlier item.
        if (p >= 0 && p < CAPACITY && taken[static_cast<std::size_t>(p)] == item) continue;
        for (int i = 0; i < CAPACITY; ++i)
            if (!taken[static_cast<std::size_t>(i)]) {
                // Marked at once, so the next homeless item of this pass cannot get the same
                // place.
                taken[static_cast<std::size_t>(i)] = item;
                item->posInBag = i;
                break;
            }
    }
}

void EquipBag::take(AEquipItem& item) {
    item.posInBag = firstFreePlace();
}

}  // namespace brast::equip
