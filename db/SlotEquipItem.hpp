#pragma once
// The part of an equipment item that the save tables read and write: identity, name key, class and
// icon names, level, quality, where it lies, and its raw stats. The game's item kinds extend it
// (their own stat lists, display); the tables only need what is here.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace db {

class ItemRowData;
class SlotEquipment;

class SlotEquipItem : public std::enable_shared_from_this<SlotEquipItem> {
  public:
    // The stats an item carries by default, in the order that weights its check string.
    static const std::vector<std::string>& DEFAULT_STATS();

    // `classname`: the qualified class name ("com.quorl.brast.equip::EquipItemStaff"); `kind`: the
    // slot kind ("Staff"), empty when unknown.
    SlotEquipItem(std::string classname, std::string kind,
                  std::vector<std::string> statList = DEFAULT_STATS());
    virtual ~SlotEquipItem() = default;

    std::int64_t id = 0;
    std::string nameIds;
    std::string iconClassname;
    std::int64_t level = 0;
    std::int64_t quality = 0;
    std::int64_t posInBag = -1;
    std::map<std::string, std::int64_t> stats;

    // Gives a new item its id from the run's item counter.
    void assignNewId();

    const std::string& classname() const { return classname_; }
    const std::string& kind() const { return kind_; }
    const std::vector<std::string>& statList() const { return statList_; }
    const std::string& container() const { return container_; }
    SlotEquipment* equipment() const { return equipment_; }
    void setContainer(const std::string& name) { container_ = name; }
    // The equipment whose list holds the item (set when it registers there).
    void setEquipment(SlotEquipment* equipment) { equipment_ = equipment; }

    // The item level computed from the stat values.
    virtual double itemLevel() const;
    // The check string made from the stats (weighted by their place in the list), the first digit of
    // the level, one character of the name key, the quality and one character of the icon name.
    std::string genKey() const;
    bool checkGenKey(const std::string& text) const { return text == genKey(); }
    // "_Q<quality>_S<KIND>_L<level>", remade when the level is above 0 and the kind is known.
    void remakeNameKey();

    // Takes the row's values, finds its container in `equipment`, registers itself there without
    // saving and, in a character's container, takes that character's place for its kind. False
    // when the equipment refuses it (unknown container, full bag).
    virtual bool loadFromRow(const ItemRowData& row, SlotEquipment& equipment);
    // Fills a row with this item's values for the slot `gameId`.
    void toRow(ItemRowData& row, std::int64_t gameId) const;

    // Leaves the equipment and drops its container.
    void destroy();

  private:
    std::string classname_;
    std::string kind_;
    std::vector<std::string> statList_;
    std::string container_ = "bag";
    SlotEquipment* equipment_ = nullptr;
};

}  // namespace db
