#pragma once
// The equipment of a slot as the save tables see it: the list of all items, the bag (20 places) and
// the three characters, each wearing at most one item of each kind.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace db {

class SlotEquipItem;

class SlotEquipment {
  public:
    static constexpr int BAG_SIZE = 20;
    static constexpr const char* BAG = "bag";
    static constexpr const char* BAG_FULL_KEY = "_EQUIP_BAG_FULL";

    virtual ~SlotEquipment() = default;

    const std::vector<std::shared_ptr<SlotEquipItem>>& items() const { return items_; }
    bool hasContainer(const std::string& name) const;
    bool isCharacter(const std::string& name) const;
    int bagCount() const;

    // Adds the item to the list. An item for the bag is refused when the bag is full (the player is
    // then shown BAG_FULL_KEY). With `save`, the items are saved afterwards (onSave).
    virtual bool registerItem(const std::shared_ptr<SlotEquipItem>& item, bool save);
    // The character wears the item in its place for the item's kind; a developer assertion reports
    // a place already taken (the newer item takes it).
    virtual void takePlace(const std::string& character, SlotEquipItem& item);
    virtual SlotEquipItem* wornBy(const std::string& character, const std::string& kind) const;
    virtual void removeItem(SlotEquipItem& item);
    // Drops every item (a new slot is loaded).
    virtual void clear();

    // The three characters recompute their values from what they wear.
    virtual void refreshCharacters() { ++refreshCount_; }
    int refreshCount() const { return refreshCount_; }

    // Called after a registration with `save` (the game saves its items there).
    std::function<void()> onSave;

  protected:
    std::vector<std::shared_ptr<SlotEquipItem>>& itemList() { return items_; }

  private:
    std::vector<std::shared_ptr<SlotEquipItem>> items_;
    std::map<std::string, std::map<std::string, SlotEquipItem*>> worn_;
    int refreshCount_ = 0;
};

}  // namespace db
