/*
 * Keeps the four items a character wears and turns them into one summed set of stats. Items arrive
 * through the base class's put(), which calls the tests here and then take(); take() and takeOff()
 * both end in recompute(), which rebuilds the sum and tells listeners. A second set of fake items
 * can stand in for the worn ones in that sum without touching them.
 */
#include "brast/equip/AEquipChar.hpp"

#include <cmath>

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "platform/events/Event.hpp"
#include "utils/Rounding.hpp"

namespace brast::equip {

AEquipChar::AEquipChar(Kind kind, EquipMgr& owner)
    : AEquipContainer(nameOf(kind), owner),
      kind_(kind),
      computed_(std::make_shared<platform::Event>(COMPUTED)) {
    // The indexes are brought in line with the empty stats, so they can be read before any item is
    // worn.
    stats_.computeIndexes();
}

AEquipChar::~AEquipChar() = default;

std::string AEquipChar::nameOf(Kind kind) {
    switch (kind) {
        case Kind::Archer:
            return "Archer";
        case Kind::Footman:
            return "Footman";
        case Kind::Mage:
            return "Mage";
    }
    return "";
}

EquipSlot AEquipChar::weaponSlot() const {
    switch (kind_) {
        case Kind::Archer:
            return EquipSlot::Bow;
        case Kind::Footman:
            return EquipSlot::Sword;
        case Kind::Mage:
            return EquipSlot::Staff;
    }
    return EquipSlot::Bow;
}

// Every weapon kind shares place 3, so worn(Bow) on a Mage returns its staff. acceptsKind() is
// what keeps a foreign weapon out of that place.
std::size_t AEquipChar::indexOf(EquipSlot slot) {
    switch (slot) {
        case EquipSlot::Head:
            return 0;
        case EquipSlot::Chest:
            return 1;
        case EquipSlot::Feet:
            return 2;
        default:
            return 3;
    }
}

bool AEquipChar::acceptsItem(const AEquipItem& item) const {
    return acceptsKind(item);
}

bool AEquipChar::acceptsKind(const AEquipItem& item) const {
    const EquipSlot s = item.slotKind();
    return !EquipSlots::isWeapon(s) || s == weaponSlot();
}

// The item itself does not count as an obstacle, so putting it again where it already lies passes
// this test.
bool AEquipChar::isFull(const AEquipItem& item) const {
    const AEquipItem* there = worn(item.slotKind());
    return there && there != &item;
}

AEquipItem* AEquipChar::worn(EquipSlot slot) const {
    return worn_[indexOf(slot)].get();
}

std::array<AEquipItem*, 4> AEquipChar::wornItems() const {
    return {worn_[0].get(), worn_[1].get(), worn_[2].get(), worn_[3].get()};
}

void AEquipChar::take(AEquipItem& item) {
    // The item must already be owned by a shared_ptr, or shared_from_this() throws. The character
    // then holds a share of it.
    worn_[indexOf(item.slotKind())] = std::static_pointer_cast<AEquipItem>(item.shared_from_this());
    recompute();
}

void AEquipChar::takeOff(const AEquipItem& item) {
    for (auto& w : worn_)
        if (w.get() == &item) {
            // This drops only the character's share; a caller that still needs the item must hold
            // its own. An item not worn here changes nothing and sends no event.
            w.reset();
            recompute();
        }
}

void AEquipChar::takeOffAll() {
    // Quietly: the owner may be going away.
    worn_ = {};
    fake_ = {};
    stats_ = EquipStats();
    stats_.computeIndexes();
}

void AEquipChar::recompute() {
    // Starting from fresh stats keeps earlier sums from being counted twice.
    stats_ = EquipStats(owner().playerLevel());
    // The fake set replaces the worn one as a whole, never slot by slot.
    const auto& source = hasFakeItems() ? fake_ : worn_;
    for (const auto& item : source) {
        if (!item) continue;
        const auto own = stats_.statList();
        const auto theirs = item->equipStats().statList();
        for (std::size_t k = 0; k < own.size(); ++k) own[k]->setValue(own[k]->value() + theirs[k]->value());
    }
    if (kind_ == Kind::Footman) {
        const double dmg = stats_.dmgPct.value();
        const double range = stats_.rangePct.value();
        // For the Footman, a summed dmgPct of 10 becomes 12, and a rangePct of 20 becomes 10 to
        // the power 0.9, about 7.94 before rounding.
        stats_.dmgPct.setValue(utils::Rounding::roundInt(dmg * 1.2));
        stats_.rangePct.setValue(utils::Rounding::roundInt(std::pow(range * 0.5, 0.9)));
    }
    stats_.computeItemLevel();
    stats_.computeIndexes();
    // Sent last, so that listeners read finished stats.
    dispatchEvent(computed_);
}

double AEquipChar::itemLevelSum() const {
    double sum = 0;
    // Counts the worn items even while fake ones are shown.
    for (const auto& item : worn_)
        if (item) sum += item->equipStats().itemLevel();
    return sum;
}

void AEquipChar::fillForTest(int level, platform::Random& random) {
    // The order must match indexOf(). The stats follow only at the next recompute(), and the same
    // goes for clearFakeItems().
    const std::array<EquipSlot, 4> slots{EquipSlot::Head, EquipSlot::Chest, EquipSlot::Feet, weaponSlot()};
    for (std::size_t k = 0; k < slots.size(); ++k) {
        auto item = AEquipItem::make(slots[k], owner().playerLevel());
        item->create(level, 1, random, true, true);
        item->setContainer(name());
        fake_[k] = item;
    }
}

void AEquipChar::clearFakeItems() {
    fake_ = {};
}

}  // namespace brast::equip
