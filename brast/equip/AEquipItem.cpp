/*
 * Creates, names, checks and loads one piece of equipment. A new item goes through setBase() and
 * then rollStats(); a stored one goes through rowProblem() before loadFromRow() copies anything
 * from it. The working stats live in equipStats_, and statsToRow() copies their points into the
 * row's own map, so code that changes points here must call it afterwards. Names are derived from
 * level and quality and have to be remade when either changes.
 */
#include "brast/equip/AEquipItem.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "brast/parseid/SymbolCatalogue.hpp"
#include "db/AItemRow.hpp"
#include "db/ItemRowData.hpp"
#include "db/SlotEquipment.hpp"
#include "i18n/I18n.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/runtime/Random.hpp"

namespace brast::equip {

namespace {

std::string upper(const std::string& s) {
    std::string out;
    // The cast to unsigned char is needed because toupper() is undefined for negative char values.
    for (char c : s) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

AEquipItem::AEquipItem(EquipSlot slot, int playerLevel)
    : db::SlotEquipItem(EquipSlots::className(slot), EquipSlots::name(slot)),
      slot_(slot),
      equipStats_(playerLevel) {
    setContainer("");  // a new item lies nowhere until a container takes it
}

std::string AEquipItem::qualityName(int quality) {
    const std::string key = "_ITEMQUALITY_" + std::to_string(quality);
    return i18n::I18n::tr(key);
}

// Collects the numbered names that exist, using the given test or, without one, the symbol
// catalogue. Number 0 may be missing, since a series can start at 1; from 1 on, the first gap ends
// the search. With 1 and 2 known but not 0 or 3, the result holds two names. A test that accepts
// every name would never let the loop end.
std::vector<std::string> AEquipItem::iconClassNames(EquipSlot slot,
                                                    const std::function<bool(const std::string&)>& exists) {
    auto known = [&](const std::string& name) {
        return exists ? exists(name) : parseid::SymbolCatalogue::gI().contains(name);
    };
    std::vector<std::string> out;
    const std::string prefix = ICON_PREFIX + EquipSlots::name(slot);
    for (int i = 0;; ++i) {
        const std::string name = prefix + std::to_string(i);
        if (known(name))
            out.push_back(name);
        else if (i >= 1)
            break;
    }
    return out;
}

// The upper bound for one stat, as if the whole budget of a weapon of the highest quality went
// into it. A budget of 100 at weight 3 gives 33.3, rounded up to 34, plus 1: 35. Level 0 is
// treated as level 1.
std::int32_t AEquipItem::maxStatPoints(const EquipStat& stat, int level) {
    const double budget = itemLevelBudget(std::max(level, 1), MAX_QUALITY, true);
    return static_cast<std::int32_t>(std::ceil(budget / stat.weight())) + 1;
}

// Returns the first problem found, worded to follow "it holds", or nothing when the row is
// acceptable.
std::optional<std::string> AEquipItem::rowProblem(const db::ItemRowData& row) {
    const auto slot = EquipSlots::fromClassName(row.getText("classname"));
    if (!slot) return "an unknown item class " + row.getText("classname");
    // The numbers stay 64 bits wide until they are checked, so a huge value cannot be cut down
    // into the valid range. The level is checked before the stats because their limit depends on
    // it and takes it as an int.
    const std::int64_t quality = row.getInt("quality");
    if (quality < 0 || quality > MAX_QUALITY) return "a quality of " + std::to_string(quality);
    const std::int64_t level = row.getInt("level");
    if (level < 0 || level > MAX_LEVEL) return "a level of " + std::to_string(level);
    // Serves only for the names and weights of the stats.
    const EquipStats probe;
    for (const auto* s : probe.statList()) {
        const std::int64_t v = row.getInt("stat_" + s->name());
        if (v < 0 || v > maxStatPoints(*s, static_cast<int>(level)))
            return std::to_string(v) + " points of " + s->name();
    }
    const std::string container = row.getText("container");
    if (container == db::SlotEquipment::BAG) {
        const std::int64_t pos = row.getInt("posInBag");
        // Place -1 is accepted and means that the item has no place in the bag yet.
        if (pos < -1 || pos >= db::SlotEquipment::BAG_SIZE) return "the bag place " + std::to_string(pos);
    } else {
        const bool weaponOf = (container == "Archer" && *slot == EquipSlot::Bow) ||
                              (container == "Footman" && *slot == EquipSlot::Sword) ||
                              (container == "Mage" && *slot == EquipSlot::Staff);
        const auto& known = db::AItemRow::CONTAINERS();
        if (std::find(known.begin(), known.end(), container) == known.end())
            return "an unknown container " + container;
        // Armour may lie with any known container, but a weapon only with its own character: a
        // Sword in "Mage" is refused, a Head there passes.
        if (EquipSlots::isWeapon(*slot) && !weaponOf)
            return "a " + EquipSlots::name(*slot) + " worn by the " + container;
    }
    return std::nullopt;
}

void AEquipItem::create(int newLevel, int newQuality, platform::Random& random, bool pickIcon,
                        bool offensiveOnly, const std::vector<std::string>& statNames) {
    // The base comes first, because the budget in rollStats() depends on level and quality.
    setBase(newLevel, newQuality, random, pickIcon);
    rollStats(random, offensiveOnly, statNames);
}

void AEquipItem::setBase(int newLevel, int newQuality, platform::Random& random, bool pickIcon) {
    assignNewId();
    level = std::clamp(newLevel, 0, MAX_LEVEL);
    quality = std::clamp(newQuality, 0, MAX_QUALITY);
    if (pickIcon) {
        // The icon uses up a draw before the stats do, so the same seed can roll different stats
        // with and without pickIcon.
        const auto icons = iconClassNames(slot_);
        if (!icons.empty())
            iconClassname =
                icons[static_cast<std::size_t>(random.nextInt(static_cast<std::int64_t>(icons.size())))];
    }
    makeNames();
}

void AEquipItem::rollStats(platform::Random& random, bool offensiveOnly,
                           const std::vector<std::string>& statNames) {
    const int budget = itemLevelBudget(itemLvl(), itemQuality(), isWeapon());
    std::vector<std::string> names = statNames;
    // Below level 10 an ordinary roll with no list of its own is limited to these four stats; from
    // level 10 the empty list is passed on as it is.
    if (itemLvl() < 10 && !offensiveOnly && names.empty())
        names = {"dmgPct", "atkSpeedPct", "rangePct", "critPoints"};
    // A new roll replaces the old points and keeps the player level.
    equipStats_ = EquipStats(equipStats_.playerLevel());
    equipStats_.generate(budget, random, offensiveOnly, names, 5);
    statsToRow();
}

void AEquipItem::makeNames() {
    // An item of level 0 has no name, so any earlier one is cleared.
    if (level <= 0) {
        nameIds.clear();
        displayName_.clear();
        return;
    }
    remakeNameKey();
    const std::string lv = std::to_string(level);
    const std::string patternKey = "_ITEMNAME_PATTERN_QUAL" + std::to_string(quality);
    const std::string slotKey = "_ITEMNAME_SLOT_" + upper(kind());
    const std::string levelKey = "_ITEMLEVEL_" + lv;  // a level's own name, else "level <n>"
    const std::string anyLevel = i18n::I18n::replaceFirst(i18n::I18n::tr("_ITEMLEVEL_ANY"), "$X", lv);
    std::string name = i18n::I18n::tr(patternKey);
    // Each replacement works on the text already filled in. The result is stored, so a change of
    // language shows only when makeNames() runs again.
    name = i18n::I18n::replaceFirst(name, "$SLOT", i18n::I18n::tr(slotKey));
    name = i18n::I18n::replaceFirst(name, "$LEVEL", i18n::I18n::tr(levelKey, anyLevel));
    name = i18n::I18n::replaceFirst(name, "$QUAL", qualityName(itemQuality()));
    displayName_ = name;
}

std::uint32_t AEquipItem::qualityColour() const {
    // The clamp keeps the index inside the table; a negative quality would otherwise become a huge
    // size_t.
    return QUALITY_COLOURS[static_cast<std::size_t>(std::clamp(itemQuality(), 0, MAX_QUALITY))];
}

// An unknown name is ignored. Keep the points between 0 and maxStatPoints(), since rowProblem()
// refuses a stored row outside that range.
void AEquipItem::setStatPoints(const std::string& name, std::int32_t points) {
    if (auto* s = equipStats_.stat(name)) {
        s->setValue(points);
        equipStats_.computeItemLevel();
        equipStats_.computeIndexes();
        statsToRow();
    }
}

void AEquipItem::setPlayerLevel(int playerLevel) {
    if (playerLevel == equipStats_.playerLevel()) return;
    EquipStats fresh(playerLevel);
    const auto from = equipStats_.statList();
    const auto to = fresh.statList();
    // The points are carried over by position, then the derived values are computed for the new
    // level. The points stay the same, so the row's map needs no update.
    for (std::size_t k = 0; k < to.size(); ++k) to[k]->setValue(from[k]->value());
    fresh.computeItemLevel();
    fresh.computeIndexes();
    equipStats_ = fresh;
}

void AEquipItem::statsToRow() {
    for (const auto* s : equipStats_.statList()) stats[s->name()] = s->value();
}

bool AEquipItem::loadFromRow(const db::ItemRowData& row, db::SlotEquipment& equipment) {
    // Checked before anything is assigned, so a row refused here leaves the item as it was.
    if (auto problem = rowProblem(row)) {
        platform::ErrorLog::report("AEquipItem::loadFromRow", "item " + std::to_string(row.getInt("id")) +
                                                                  " refused: it holds " + *problem);
        return false;
    }
    // The stats first: a character that takes the item recomputes from them.
    equipStats_ = EquipStats(equipStats_.playerLevel());
    for (auto* s : equipStats_.statList())
        s->setValue(static_cast<std::int32_t>(row.getInt("stat_" + s->name())));
    equipStats_.computeItemLevel();
    equipStats_.computeIndexes();
    level = row.getInt("level");
    quality = row.getInt("quality");
    // If the base class refuses the row, the stats, level and quality have already been
    // overwritten with its values.
    if (!db::SlotEquipItem::loadFromRow(row, equipment)) return false;
    statsToRow();
    makeNames();
    return true;
}

}  // namespace brast::equip
