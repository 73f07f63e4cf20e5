#pragma once
// The equipment of one player: every item of the slot (worn or in the bag), the 20-place bag and the
// three characters, one per tower kind. The save layer loads the slot's items into it and saves them
// from it (it is the player's db::SlotEquipment); the battle reads a character's summed stats.
//
// Nothing here vanishes an item: a refused move leaves it where it was, two items on one bag place
// both stay in the bag, and a loaded item whose character slot is taken goes into the bag.
#include <memory>
#include <string>
#include <vector>

#include "brast/equip/AEquipChar.hpp"
#include "brast/equip/EquipBag.hpp"
#include "brast/equip/EquipHost.hpp"
#include "db/SlotEquipment.hpp"

namespace platform {
class Random;
}

namespace brast::equip {

class AEquipItem;

class EquipMgr : public db::SlotEquipment {
  public:
    static constexpr int BAG_CAPACITY = EquipBag::CAPACITY;
    // A loaded slot may hold more bag items than places (items moved there from a taken character
    // slot); beyond this many items in all, further rows are refused.
    static constexpr int MAX_LOADED_ITEMS = BAG_CAPACITY + 3 * AEquipChar::MAX_ITEMS;
    static constexpr const char* BAG_FULL_KEY = "_EQUIP_BAG_FULL";
    static constexpr const char* BAG_NEARLY_FULL_KEY = "_EQUIP_BAG_NEARLYFULL";
    static constexpr const char* WARNING_KEY = "_WARNING";
    // Free places at or below which an addition warns that the bag is nearly full.
    static constexpr int NEARLY_FULL_PLACES = 2;

    // `host` (not owned) outlives the manager; none: a player of level 1 that saves nothing.
    explicit EquipMgr(EquipHost* host = nullptr);
    ~EquipMgr() override;
    EquipMgr(const EquipMgr&) = delete;
    EquipMgr& operator=(const EquipMgr&) = delete;

    // Makes the empty item list, the bag and the three characters (again, dropping what was there).
    void init();
    // Every item and character is dropped; init() makes them again.
    void destroy();

    int playerLevel() const { return host_ ? host_->playerLevel() : 1; }
    EquipBag& bag() const { return *bag_; }
    AEquipChar& archer() const { return *archer_; }
    AEquipChar& footman() const { return *footman_; }
    AEquipChar& mage() const { return *mage_; }
    // The character of that name ("Archer", "Footman", "Mage"), or none.
    AEquipChar* character(const std::string& name) const;
    // The bag or a character by its stored name, or none.
    AEquipContainer* container(const std::string& name) const;

    // The items of the list, in order of addition.
    std::vector<AEquipItem*> equipItems() const;
    // Fewer than 20 items in the bag.
    bool hasRoom() const { return bagCount() < BAG_CAPACITY; }

    // Adds a new item: refused with the bag-full message when there is no room (nothing changes);
    // else it goes to the bag (or to the character its container names, the bag when that one is
    // taken), the items are saved when asked, and a bag that became full or nearly full is told.
    bool addItem(const std::shared_ptr<AEquipItem>& item, bool toBag = false, bool save = true);
    // The inventory's moves. False when refused: the item stays where it was.
    bool wear(AEquipItem& item, const std::string& character);
    bool moveToBag(AEquipItem& item);
    // Moves a bag item to a free place of the bag.
    bool moveInBag(AEquipItem& item, int place);
    // Takes the item out of its character (if worn) and gives it no container (the item stays in
    // the list): the step before put() lays it elsewhere.
    void release(AEquipItem& item);
    // Removes the item from the list and from where it lay, then saves when asked.
    void destroyItem(AEquipItem& item, bool save = true);
    void save();

    // The sum of the three characters' item levels.
    double totalItemLevel() const;
    // Recomputes Mage, Footman and Archer. A developer build with a debug level above 0 and a level
    // above 0 first fills them with fake items for that level when `fakeInventory` is set (drawn
    // from `random`), or notices slot 2 playing without them.
    void computeAll(int level = -1, bool fakeInventory = false, platform::Random* random = nullptr);

    // ---- the save layer's view (db::SlotEquipment) ----
    // A loaded item: listed without the bag's capacity test (an item is never dropped for want of
    // room), up to MAX_LOADED_ITEMS; tells once when the bag becomes full.
    bool registerItem(const std::shared_ptr<db::SlotEquipItem>& item, bool save) override;
    // A loaded item for a character: worn when its slot is free; else it goes into the bag (to no
    // place when the bag is full, where it is kept and shown once a place frees), reported.
    void takePlace(const std::string& character, db::SlotEquipItem& item) override;
    db::SlotEquipItem* wornBy(const std::string& character, const std::string& kind) const override;
    void removeItem(db::SlotEquipItem& item) override;
    void clear() override;
    // After a slot's items are loaded: the bag's places are settled and the characters recomputed.
    void refreshCharacters() override;

  private:
    void tellBagState();

    EquipHost* host_;
    std::shared_ptr<EquipBag> bag_;
    std::shared_ptr<AEquipChar> archer_;
    std::shared_ptr<AEquipChar> footman_;
    std::shared_ptr<AEquipChar> mage_;
};

}  // namespace brast::equip
