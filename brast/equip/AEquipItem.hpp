#pragma once
// One piece of equipment: a helmet, chest piece or boots (any character) or the weapon of one tower
// kind, with a level, a quality from 0 to 5, random stats, a display name and an icon. Its row of the
// item table is read and written through the save layer's item (db::SlotEquipItem), whose raw stat
// points this class keeps in step with its EquipStats.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brast/equip/EquipSlots.hpp"
#include "brast/equip/EquipStats.hpp"
#include "db/SlotEquipItem.hpp"

namespace platform {
class Random;
}

namespace brast::equip {

class AEquipItem : public db::SlotEquipItem {
  public:
    static constexpr int MAX_QUALITY = 5;
    // The highest item level a row may carry (maps go past the player's level cap).
    static constexpr int MAX_LEVEL = 100;
    static constexpr std::array<std::uint32_t, 6> QUALITY_COLOURS{0x666666, 0xFFFFFF, 0x00CC33,
                                                                  0x0099FF, 0x9900FF, 0xFF9900};
    static constexpr double WEAPON_PRICE_FACTOR = 1.15;
    static constexpr double ARMOUR_PRICE_FACTOR = 0.9;
    static constexpr const char* ICON_PREFIX = "com.quorl.brast.parseid.gui.IconItem_";

    // A new empty item of the kind; `playerLevel` is the level its critical points are shown for.
    explicit AEquipItem(EquipSlot slot, int playerLevel = 1);
    static std::shared_ptr<AEquipItem> make(EquipSlot slot, int playerLevel = 1) {
        return std::make_shared<AEquipItem>(slot, playerLevel);
    }

    static int itemLevelBudget(int level, int quality = 0, bool weapon = false) {
        return EquipStats::itemLevelBudget(level, quality, weapon);
    }
    // The translation of "_ITEMQUALITY_<quality>".
    static std::string qualityName(int quality);
    // The icon symbols of a kind that `exists` knows, in index order: 0 and 1 are always tried, from 2
    // on the search stops at the first missing one. Without `exists`, the symbol catalogue decides.
    static std::vector<std::string> iconClassNames(
        EquipSlot slot, const std::function<bool(const std::string&)>& exists = {});
    // What makes a stored row unfit for an item (unknown class, quality, level, a stat out of its
    // bounds, a character that cannot wear the kind, a bag place out of range); none when it is fit.
    static std::optional<std::string> rowProblem(const db::ItemRowData& row);
    // The most points a stat may carry on an item of that level: the budget of the best weapon.
    static std::int32_t maxStatPoints(const EquipStat& stat, int level);

    // setBase then rollStats, drawing from `random` (the battle's or the meta game's stream).
    void create(int level, int quality, platform::Random& random, bool pickIcon = true,
                bool offensiveOnly = false, const std::vector<std::string>& statNames = {});
    // A new id, the level and quality (clamped), an icon picked at random when asked, the names.
    void setBase(int level, int quality, platform::Random& random, bool pickIcon = true);
    // New stats worth the item's budget; below level 10 without restriction no critical damage.
    void rollStats(platform::Random& random, bool offensiveOnly = false,
                   const std::vector<std::string>& statNames = {});
    // Makes the display name and name key (nothing at level 0).
    void makeNames();

    EquipSlot slotKind() const { return slot_; }
    const std::string& slot() const { return kind(); }
    bool isWeapon() const { return EquipSlots::isWeapon(slot_); }
    int itemQuality() const { return static_cast<int>(quality); }
    int itemLvl() const { return static_cast<int>(level); }
    EquipStats& equipStats() { return equipStats_; }
    const EquipStats& equipStats() const { return equipStats_; }
    const std::string& displayName() const { return displayName_; }
    std::uint32_t qualityColour() const;
    std::string qualityText() const { return qualityName(itemQuality()); }

    // The player whose level the critical points are shown for (the points stay as they are).
    void setPlayerLevel(int playerLevel);
    // Sets one stat's points (and the row's copy of them) and recomputes the item level.
    void setStatPoints(const std::string& stat, std::int32_t points);

    double itemLevel() const override { return equipStats_.itemLevel(); }
    // Refuses a row that rowProblem finds unfit (reported, nothing registered); else reads it.
    bool loadFromRow(const db::ItemRowData& row, db::SlotEquipment& equipment) override;

  private:
    void statsToRow();

    EquipSlot slot_;
    EquipStats equipStats_;
    std::string displayName_;
};

}  // namespace brast::equip
