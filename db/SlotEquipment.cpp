/*
 * Keeps the items of a slot and records which character wears which. The list owns the items
 * through shared pointers, while the worn places hold bare pointers, so an item must leave its
 * places no later than the list. Whether an item lies in the bag is read from the item's own
 * container name, not stored here.
 */
#include "db/SlotEquipment.hpp"

#include <algorithm>

#include "db/AItemRow.hpp"
#include "db/DbAssert.hpp"
#include "db/SlotEquipItem.hpp"

namespace db {

bool SlotEquipment::hasContainer(const std::string& name) const {
    const auto& c = AItemRow::CONTAINERS();
    return std::find(c.begin(), c.end(), name) != c.end();
}

bool SlotEquipment::isCharacter(const std::string& name) const {
    return hasContainer(name) && name != BAG;
}

int SlotEquipment::bagCount() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const auto& i) { return i->container() == BAG; }));
}

bool SlotEquipment::registerItem(const std::shared_ptr<SlotEquipItem>& item, bool save) {
    if (!item || !hasContainer(item->container())) return false;
    // Checked before the bag limit, so an item already listed is accepted even with a full bag; it
    // is neither added again nor saved. A new one is refused once 20 lie there.
    if (std::find(items_.begin(), items_.end(), item) != items_.end()) return true;
    if (item->container() == BAG && bagCount() >= BAG_SIZE) return false;
    items_.push_back(item);
    item->setEquipment(this);
    if (save && onSave) onSave();
    return true;
}

void SlotEquipment::takePlace(const std::string& character, SlotEquipItem& item) {
    auto& places = worn_[character];
    auto it = places.find(item.kind());
    // A place may exist and be null after removeItem, which counts as free. Putting the same item
    // in again is no conflict either.
    if (it != places.end() && it->second && it->second != &item)
        DbAssert::raise(
            "SlotEquipment::takePlace " + character + " already wears an item of kind " + item.kind(), 5);
    places[item.kind()] = &item;
}

SlotEquipItem* SlotEquipment::wornBy(const std::string& character, const std::string& kind) const {
    auto c = worn_.find(character);
    if (c == worn_.end()) return nullptr;
    auto k = c->second.find(kind);
    return k == c->second.end() ? nullptr : k->second;
}

void SlotEquipment::removeItem(SlotEquipItem& item) {
    // Places are emptied first, because erasing from the list may destroy the item.
    for (auto& [character, places] : worn_)
        for (auto& [kind, worn] : places)
            if (worn == &item) worn = nullptr;
    items_.erase(
        std::remove_if(items_.begin(), items_.end(), [&](const auto& i) { return i.get() == &item; }),
        items_.end());
}

void SlotEquipment::clear() {
    worn_.clear();
    items_.clear();
}

}  // namespace db
