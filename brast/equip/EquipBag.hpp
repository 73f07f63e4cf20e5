#pragma once
// The bag: 20 numbered places, each holding at most one item. The place of an item is its posInBag.
#include <array>

#include "brast/equip/AEquipContainer.hpp"

namespace brast::equip {

class EquipBag : public AEquipContainer {
  public:
    static constexpr int CAPACITY = 20;
    using Places = std::array<AEquipItem*, CAPACITY>;

    explicit EquipBag(EquipMgr& owner);

    bool acceptsItem(const AEquipItem& item) const override;
    bool acceptsKind(const AEquipItem& item) const override;
    // Every place is taken (for an item not yet in the bag).
    bool isFull(const AEquipItem& item) const override;

    // Entry p is the bag item on place p. Of two items claiming one place the earlier in the item
    // list keeps it; the other is not shown until settle() finds it a place.
    Places places() const;
    // The lowest free place, -1 when all are taken.
    int firstFreePlace() const;
    // Every bag item without a place of its own (none, out of range, or shared) moves to the first
    // free place; when there is none it keeps the value it has. No item leaves the bag.
    void settle();

  protected:
    void take(AEquipItem& item) override;
};

}  // namespace brast::equip
