#pragma once
// An item row with the item object made from it, its checks, and the run's item-id counter.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/ItemRowData.hpp"
#include "db/SaveContext.hpp"
#include "db/SlotEquipItem.hpp"
#include "db/SlotEquipment.hpp"
#include "db/SlotPlayer.hpp"

namespace db {

class AItemRow : public ItemRowData {
  public:
    using ItemFactory = std::function<std::shared_ptr<SlotEquipItem>()>;

    static const std::array<std::string, 4>& CONTAINERS();

    std::shared_ptr<SlotEquipItem> item;

    // ---- the item-id counter of the run, shared by all slots ----
    static std::int64_t nextItemId();
    static std::int64_t maxItemId() { return maxItemId_; }
    static void raiseMaxItemId(std::int64_t id) {
        if (id > maxItemId_) maxItemId_ = id;
    }

    // ---- item classes: only registered kinds are made (an allow-list) ----
    // Registers the kind under its qualified name ("com.quorl.brast.equip::EquipItemStaff"); the
    // spelling with a point before the class name is accepted as well when looking up.
    static void registerItemClass(const std::string& qualifiedName, ItemFactory factory);
    // Optional further source of classes (the game's class registry); nothing = unknown.
    static void setClassResolver(std::function<ItemFactory(const std::string&)> resolver);
    static ItemFactory findItemClass(const std::string& qualifiedName);

    // Makes the row's item when `force` is set or it has none yet. False when the class is unknown or
    // the equipment of the current player refuses the item.
    bool createItem(bool force = false);

    // The container must be known; the stored ilevel must lie less than 1 from the computed one and
    // genKey must match (in a build with a debug level above 0 only a bad container invalidates).
    bool containerIsKnown() const;
    bool isValid() const;

    // One record of `Kind` for each item of the current player, in the order of the item list.
    template <class Kind>
    static std::vector<Kind> fromPlayerItems() {
        std::vector<Kind> out;
        auto* player = SaveContext::currentPlayer();
        if (!player) return out;
        for (const auto& it : player->equipment().items()) {
            Kind k;
            it->toRow(k, SaveContext::currentSlot());
            out.push_back(std::move(k));
        }
        return out;
    }

    // Tests: forget the classes and the counter.
    static void resetForTests();

  private:
    static inline std::int64_t maxItemId_ = 0;
    static std::map<std::string, ItemFactory>& registered();
    static std::map<std::string, ItemFactory>& itemClasses();
    static inline std::function<ItemFactory(const std::string&)> resolver_;
};

}  // namespace db
