/*
 * Keeps the chosen crafting inputs, foretells the result and carries the craft out. quality_
 * decides through needed() how many inputs count, and complete(), preview() and craft() build on
 * each other in that order. The inputs are shared references: choosing an item does not move it,
 * and only craft() changes the equipment manager. A failed craft leaves the inputs chosen.
 */
#include "brast/gui/equip/EquipCraft.hpp"

#include <algorithm>
#include <map>

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui::equip {

using brast::equip::AEquipItem;
using brast::equip::EquipSlot;

// A quality outside the table, such as the -2 of an empty craft, gives 0, which complete() takes
// as not craftable.
int EquipCraft::inputsFor(int quality) {
    if (quality < 0 || quality >= static_cast<int>(INPUTS_BY_QUALITY.size())) return 0;
    return INPUTS_BY_QUALITY[static_cast<std::size_t>(quality)];
}

// Levels 3 and 5 give (8 + 5) / 3 = 4.33, so 4. The highest level is in the sum twice, hence the
// divisor of size + 1.
int EquipCraft::previewLevel(const std::vector<int>& levels) {
    if (levels.empty()) return 0;
    double sum = 0;
    int top = levels.front();
    for (int l : levels) {
        sum += l;
        top = std::max(top, l);
    }
    return static_cast<int>(utils::Rounding::round((sum + top) / static_cast<double>(levels.size() + 1)));
}

EquipSlot EquipCraft::previewKind(const std::vector<EquipSlot>& kinds) {
    std::map<EquipSlot, int> counts;
    EquipSlot lead = kinds.empty() ? EquipSlot::Head : kinds.front();
    int best = 0;
    // Only a strictly higher count takes the lead. For kinds A, B, B, A the lead goes to A at 1
    // and to B at 2; the second A merely draws level, so B stays.
    for (EquipSlot k : kinds)
        if (++counts[k] > best) {
            best = counts[k];
            lead = k;
        }
    return lead;
}

AEquipItem* EquipCraft::input(int i) const {
    if (i < 0 || i >= MAX_INPUTS) return nullptr;
    return inputs_[static_cast<std::size_t>(i)].get();
}

bool EquipCraft::setInput(int i, const std::shared_ptr<AEquipItem>& item) {
    if (!item || i < 0 || i >= MAX_INPUTS || item->itemQuality() >= AEquipItem::MAX_QUALITY) return false;
    if (item->itemQuality() != quality_) clear();
    // needed() reads quality_, so it has to be set before i is checked against the number of
    // inputs.
    quality_ = item->itemQuality();
    if (i >= needed()) return false;
    forget(*item);
    inputs_[static_cast<std::size_t>(i)] = item;
    return true;
}

void EquipCraft::clearInput(int i) {
    if (i < 0 || i >= MAX_INPUTS) return;
    inputs_[static_cast<std::size_t>(i)].reset();
    // Once the last input is gone the quality returns to -2, and an item of another quality can
    // start afresh.
    if (std::none_of(inputs_.begin(), inputs_.end(), [](const auto& p) { return p != nullptr; }))
        quality_ = -2;
}

void EquipCraft::forget(const AEquipItem& item) {
    for (int i = 0; i < MAX_INPUTS; ++i)
        if (inputs_[static_cast<std::size_t>(i)].get() == &item) clearInput(i);
}

void EquipCraft::clear() {
    for (auto& p : inputs_) p.reset();
    quality_ = -2;
}

bool EquipCraft::uses(const AEquipItem& item) const {
    return std::any_of(inputs_.begin(), inputs_.end(), [&](const auto& p) { return p.get() == &item; });
}

bool EquipCraft::complete() const {
    const int n = needed();
    if (n == 0) return false;
    for (int i = 0; i < n; ++i)
        if (!inputs_[static_cast<std::size_t>(i)]) return false;
    return true;
}

std::optional<std::pair<int, EquipSlot>> EquipCraft::preview() const {
    if (!complete()) return std::nullopt;
    std::vector<int> levels;
    std::vector<EquipSlot> kinds;
    for (int i = 0; i < needed(); ++i) {
        levels.push_back(inputs_[static_cast<std::size_t>(i)]->itemLvl());
        kinds.push_back(inputs_[static_cast<std::size_t>(i)]->slotKind());
    }
    return std::make_pair(previewLevel(levels), previewKind(kinds));
}

EquipCraft::Result EquipCraft::craft(brast::equip::EquipMgr& mgr, platform::Random& random,
                                     const std::function<bool()>& save, std::shared_ptr<AEquipItem>* made) {
    const auto p = preview();
    if (!p) return Result::Incomplete;
    const int n = needed();
    // Room first: the result needs a bag place once the inputs are gone.
    int freed = 0;
    for (int i = 0; i < n; ++i)
        if (inputs_[static_cast<std::size_t>(i)]->container() == mgr.bag().name()) ++freed;
    // Only inputs lying in the bag free a place; worn ones do not. A full bag with one input in it
    // passes, a full bag with all inputs worn is refused before anything has changed.
    if (mgr.bagCount() - freed >= brast::equip::EquipMgr::BAG_CAPACITY) return Result::NoRoom;
    auto result = AEquipItem::make(p->second, mgr.playerLevel());
    result->setBase(p->first, quality_ + 1, random);
    result->rollStats(random);
    // Where each input lay, to undo the craft when the save fails.
    struct Place {
        std::shared_ptr<AEquipItem> item;
        std::string container;
        std::int64_t pos;
    };
    // The shared pointers keep the inputs alive after destroyItem(), and container and position
    // are copied because the undo needs the values from before.
    std::vector<Place> places;
    for (int i = 0; i < n; ++i) {
        const auto& item = inputs_[static_cast<std::size_t>(i)];
        places.push_back({item, item->container(), item->posInBag});
    }
    const auto restore = [&] {
        for (auto& pl : places) {
            pl.item->setContainer(pl.container);
            pl.item->posInBag = pl.pos;
            mgr.registerItem(pl.item, false);
            if (auto* c = mgr.character(pl.container)) c->put(*pl.item);
        }
        mgr.bag().settle();
    };
    // The inputs must go before the result is added, since the room counted above includes their
    // places.
    for (auto& pl : places) mgr.destroyItem(*pl.item, false);
    if (!mgr.addItem(result, true, false)) {
        restore();
        return Result::NoRoom;
    }
    // An empty save function counts as success. On failure the result goes first, so that its
    // place is free again for the inputs.
    if (save && !save()) {
        mgr.destroyItem(*result, false);
        restore();
        return Result::SaveFailed;
    }
    // Only a finished craft empties the inputs.
    clear();
    if (made) *made = result;
    return Result::Done;
}

}  // namespace brast::gui::equip
