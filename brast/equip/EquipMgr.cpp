/*
 * Holds the item list, the bag and the three characters, and passes items between them. New items
 * enter through addItem(), which tests for room and lays them down; loaded ones enter through
 * registerItem(), which only lists them, and refreshCharacters() then settles the bag and
 * recomputes. An item's container name says where it lies and is the key for finding its wearer,
 * so it must be read before it is changed. The moves refuse an item whose equipment pointer is not
 * this manager.
 */
#include "brast/equip/EquipMgr.hpp"

#include <algorithm>

#include "brast/equip/AEquipItem.hpp"
#include "db/GlobalSQLData.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tools/GameConfig.hpp"

namespace brast::equip {

EquipMgr::EquipMgr(EquipHost* host) : host_(host) {
    init();
}

EquipMgr::~EquipMgr() {
    destroy();
}

void EquipMgr::init() {
    // On the first call the list is empty and the pointers are null, which destroy() tolerates; on
    // later calls it detaches the old items before the containers are replaced.
    destroy();
    bag_ = std::make_shared<EquipBag>(*this);
    archer_ = std::make_shared<AEquipChar>(AEquipChar::Kind::Archer, *this);
    footman_ = std::make_shared<AEquipChar>(AEquipChar::Kind::Footman, *this);
    mage_ = std::make_shared<AEquipChar>(AEquipChar::Kind::Mage, *this);
}

void EquipMgr::destroy() {
    // Items are shared and may outlive the list, so each one loses its pointer to this manager
    // before the list lets go of it.
    for (auto& item : itemList())
        if (item) item->setEquipment(nullptr);
    itemList().clear();
    for (auto* c : {archer_.get(), footman_.get(), mage_.get()})
        if (c) c->takeOffAll();
}

AEquipChar* EquipMgr::character(const std::string& name) const {
    for (AEquipChar* c : {archer_.get(), footman_.get(), mage_.get()})
        if (c && c->name() == name) return c;
    return nullptr;
}

AEquipContainer* EquipMgr::container(const std::string& name) const {
    if (bag_ && name == bag_->name()) return bag_.get();
    return character(name);
}

// The pointers are borrowed from the list and hold only while it keeps the items. List order
// matters: it decides which of two items keeps a shared bag place.
std::vector<AEquipItem*> EquipMgr::equipItems() const {
    std::vector<AEquipItem*> out;
    out.reserve(items().size());
    for (const auto& i : items())
        if (auto* e = dynamic_cast<AEquipItem*>(i.get())) out.push_back(e);
    return out;
}

bool EquipMgr::addItem(const std::shared_ptr<AEquipItem>& item, bool toBag, bool save) {
    if (!item) return false;
    if (std::find(items().begin(), items().end(), item) != items().end()) return true;
    // Room in the bag is required even for an item that names a character, since it falls back to
    // the bag when it cannot be worn.
    if (!hasRoom()) {
        if (host_) host_->showMessage(BAG_FULL_KEY, "");
        return false;
    }
    itemList().push_back(item);
    item->setEquipment(this);
    item->setPlayerLevel(playerLevel());
    AEquipChar* wearer = toBag ? nullptr : character(item->container());
    if (!wearer || !wearer->put(*item)) {
        // With the bag's name still set, isFull() would take the item for one already lying there.
        item->setContainer("");
        if (!bag_->put(*item)) {
            bag_->settle();  // fewer than 20 bag items always leave a place once settled
            if (!bag_->put(*item)) {
                itemList().pop_back();
                item->setEquipment(nullptr);
                return false;
            }
        }
    }
    if (save) this->save();
    tellBagState();
    return true;
}

void EquipMgr::tellBagState() {
    if (!host_) return;
    // Loaded items can exceed the places, so this can be negative: 22 bag items give -2, still
    // told as full. With 18 items 2 places are free and the nearly-full text is shown; with 17
    // nothing is.
    const int free = BAG_CAPACITY - bagCount();
    if (free <= 0)
        host_->showMessage(BAG_FULL_KEY, WARNING_KEY);
    else if (free <= NEARLY_FULL_PLACES)
        host_->showMessage(BAG_NEARLY_FULL_KEY, WARNING_KEY);
}

bool EquipMgr::wear(AEquipItem& item, const std::string& name) {
    AEquipChar* c = character(name);
    if (!c || item.equipment() != this) return false;
    return c->put(item);
}

bool EquipMgr::moveToBag(AEquipItem& item) {
    if (item.equipment() != this) return false;
    return bag_->put(item);
}

bool EquipMgr::moveInBag(AEquipItem& item, int place) {
    if (item.equipment() != this || item.container() != bag_->name()) return false;
    if (place < 0 || place >= BAG_CAPACITY) return false;
    const auto places = bag_->places();
    const AEquipItem* there = places[static_cast<std::size_t>(place)];
    // Moving an item onto the place it already holds is allowed and succeeds.
    if (there && there != &item) return false;
    item.posInBag = place;
    // The place just left may go to a bag item that had none.
    bag_->settle();
    return true;
}

void EquipMgr::release(AEquipItem& item) {
    // The wearer is found through the container name, so this comes before the name is cleared.
    if (AEquipChar* c = character(item.container())) c->takeOff(item);
    item.setContainer("");
    item.posInBag = -1;
}

void EquipMgr::destroyItem(AEquipItem& item, bool save) {
    if (item.equipment() != this) return;
    item.destroy();
    if (save) this->save();
}

void EquipMgr::save() {
    if (host_) host_->saveItems();
}

double EquipMgr::totalItemLevel() const {
    return archer_->itemLevelSum() + footman_->itemLevelSum() + mage_->itemLevelSum();
}

void EquipMgr::computeAll(int level, bool fakeInventory, platform::Random* random) {
    // Fake items go on every call, so a plain computeAll() also ends an earlier test inventory.
    // The default level of -1 skips the developer block below.
    for (AEquipChar* c : {mage_.get(), footman_.get(), archer_.get()}) c->clearFakeItems();
    if (level > 0 && tools::GameConfig::debugLevel > 0 && db::GlobalSQLData::isDeveloperBuild()) {
        if (fakeInventory && random) {
            for (AEquipChar* c : {mage_.get(), footman_.get(), archer_.get()}) c->fillForTest(level, *random);
            if (host_ && playerLevel() != level)
                host_->developerNotice("Fake inventory made for level " + std::to_string(level) +
                                       " while the player is level " + std::to_string(playerLevel()));
        } else if (!fakeInventory && host_ && host_->gameId() == 2) {
            host_->developerNotice("No fake inventory");
        }
    }
    // Last, so that the sums include any fake items just filled in.
    for (AEquipChar* c : {mage_.get(), footman_.get(), archer_.get()}) c->recompute();
}

bool EquipMgr::registerItem(const std::shared_ptr<db::SlotEquipItem>& item, bool save) {
    auto equipItem = std::dynamic_pointer_cast<AEquipItem>(item);
    // Refused unless the container names the bag or one of the characters.
    if (!equipItem || !container(item->container())) return false;
    if (std::find(items().begin(), items().end(), item) != items().end()) return true;
    if (static_cast<int>(items().size()) >= MAX_LOADED_ITEMS) {
        platform::ErrorLog::report("EquipMgr::registerItem", "item " + std::to_string(item->id) +
                                                                 " refused: the slot already holds " +
                                                                 std::to_string(items().size()) + " items");
        return false;
    }
    itemList().push_back(item);
    item->setEquipment(this);
    equipItem->setPlayerLevel(playerLevel());
    // Equality, not "at least", keeps this to one message: the 20th bag item triggers it, the 21st
    // does not.
    if (item->container() == bag_->name() && bagCount() == BAG_CAPACITY && host_)
        host_->showMessage(BAG_FULL_KEY, WARNING_KEY);
    if (save) this->save();
    return true;
}

void EquipMgr::takePlace(const std::string& characterName, db::SlotEquipItem& slotItem) {
    const std::string name = characterName;  // may be the item's own container, which changes below
    auto* item = dynamic_cast<AEquipItem*>(&slotItem);
    AEquipChar* c = character(name);
    if (!item || !c) return;
    if (c->put(*item)) return;
    // The slot is taken (or the kind is not the character's): into the bag, never lost.
    const AEquipItem* there = c->worn(item->slotKind());
    item->setContainer(bag_->name());
    // With no free place this is -1, which settle() treats as having no place and retries on its
    // next run.
    item->posInBag = bag_->firstFreePlace();
    platform::ErrorLog::report("EquipMgr::takePlace",
                               "item " + std::to_string(item->id) + " (" + item->slot() +
                                   ") cannot be worn by the " + name +
                                   (there ? " who wears item " + std::to_string(there->id) : std::string()) +
                                   ": it goes into the bag" +
                                   (item->posInBag < 0 ? ", which is full: it waits for a free place" : ""));
}

db::SlotEquipItem* EquipMgr::wornBy(const std::string& name, const std::string& kind) const {
    AEquipChar* c = character(name);
    const auto slot = EquipSlots::fromName(kind);
    return c && slot ? c->worn(*slot) : nullptr;
}

void EquipMgr::removeItem(db::SlotEquipItem& slotItem) {
    // Holds a reference until the end of the function: the list may own the last one, and the item
    // is still used after the erase.
    auto self = slotItem.weak_from_this().lock();
    if (auto* item = dynamic_cast<AEquipItem*>(&slotItem)) {
        if (AEquipChar* c = character(item->container())) c->takeOff(*item);
    }
    auto& list = itemList();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& i) { return i.get() == &slotItem; }),
               list.end());
    slotItem.setEquipment(nullptr);
    // A bag item waiting without a place can now move into the one that was freed.
    if (bag_) bag_->settle();
}

void EquipMgr::clear() {
    destroy();
}

void EquipMgr::refreshCharacters() {
    db::SlotEquipment::refreshCharacters();
    // Needed after loading, because registerItem() accepts rows with missing or clashing places as
    // they are.
    bag_->settle();
    computeAll();
}

}  // namespace brast::equip
