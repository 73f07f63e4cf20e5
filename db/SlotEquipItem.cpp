/*
 * Carries an equipment item between its table row and a SlotEquipment. Loading copies the row's
 * values, registers the item in its container and, for a character, puts it in the place for its
 * kind; toRow writes the same values back with a freshly computed item level and check string. The
 * stat list drives all of this: it names the columns, and its order sets the weights in the check
 * string.
 */
#include "db/SlotEquipItem.hpp"

#include "utils/Sha256.hpp"

#include <cctype>
#include <cmath>

#include "db/AItemRow.hpp"
#include "db/ItemRowData.hpp"
#include "db/SlotEquipment.hpp"

namespace db {

const std::vector<std::string>& SlotEquipItem::DEFAULT_STATS() {
    static const std::vector<std::string> stats = {"dmgPct", "atkSpeedPct", "rangePct", "critPoints",
                                                   "critDmgPct"};
    return stats;
}

SlotEquipItem::SlotEquipItem(std::string classname, std::string kind, std::vector<std::string> statList)
    : classname_(std::move(classname)), kind_(std::move(kind)), statList_(std::move(statList)) {
    // Reads the member, because the parameter of similar name has been moved from. Every listed
    // stat starts at 0.
    for (const auto& s : statList_) stats.emplace(s, 0);
}

void SlotEquipItem::assignNewId() {
    id = AItemRow::nextItemId();
}

double SlotEquipItem::itemLevel() const {
    // Each stat point counts for a fifth of a level; critical points weigh double.
    double sum = 0;
    // With dmgPct 10, critPoints 5 and the rest 0, the sum is 10 + 2 * 5 = 20 and the level is 4.
    for (const auto& s : statList_) {
        auto it = stats.find(s);
        double v = it == stats.end() ? 0.0 : static_cast<double>(it->second);
        sum += s == "critPoints" ? 2.0 * v : v;
    }
    return sum / 5.0;
}

std::string SlotEquipItem::genKey() const {
    // Unsigned arithmetic: values read from a saved row may be anything, and a signed overflow
    // would be undefined; for every real item the result is the same.
    std::uint64_t weighted = 0;
    // Weights are places counted from 1: in the default list dmgPct counts once and critPoints
    // four times, so 10 and 5 give 10 + 20 = 30. Reordering a list changes the keys of its items.
    for (std::size_t i = 0; i < statList_.size(); ++i) {
        auto it = stats.find(statList_[i]);
        weighted += static_cast<std::uint64_t>(i + 1) *
                    static_cast<std::uint64_t>(it == stats.end() ? 0 : it->second);
    }
    // Subtracting from unsigned zero gives the magnitude even for the lowest 64-bit value, which
    // has no positive counterpart. Level -42 becomes 42, so the first character is the digit 4 and
    // not a minus sign.
    const std::uint64_t magnitude =
        level < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(level) : static_cast<std::uint64_t>(level);
    // "<weighted>|<first digit of the level>|<third character of the name key>|<quality>|<last
    // character of the icon name>", written into one buffer.
    std::string text;
    text.reserve(64);
    text += std::to_string(static_cast<std::int64_t>(weighted));
    text += '|';
    text += std::to_string(magnitude).front();
    text += '|';
    // A short name key leaves the field empty but keeps its separators. With the sum 30, level 37,
    // name key "_Q2_SSTAFF_L37", quality 2 and an icon name ending in "A", the text is
    // "30|3|2|2|A".
    if (nameIds.size() > 2) text += nameIds[2];
    text += '|';
    text += std::to_string(quality);
    text += '|';
    if (!iconClassname.empty()) text += iconClassname.back();

    std::string key = utils::sha256Hex(text);
    if (key.size() > 16) key.resize(16);
    return key;
}

void SlotEquipItem::remakeNameKey() {
    // Without a usable level or kind the present name key stays. Quality 2, kind "Staff" and level
    // 37 give "_Q2_SSTAFF_L37".
    if (level <= 0 || kind_.empty()) return;
    std::string upper;
    for (char c : kind_) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    nameIds = "_Q" + std::to_string(quality) + "_S" + upper + "_L" + std::to_string(level);
}

bool SlotEquipItem::loadFromRow(const ItemRowData& row, SlotEquipment& equipment) {
    id = row.getInt("id");
    nameIds = row.getText("name_ids");
    level = row.getInt("level");
    quality = row.getInt("quality");
    iconClassname = row.getText("icon_classname");
    posInBag = row.getInt("posInBag");
    container_ = row.getText("container");
    // One buffer for the column names of the stats.
    std::string column = "stat_";
    column.reserve(32);
    for (const auto& s : statList_) {
        // Cuts the buffer back to the five characters of "stat_" before the next name is added,
        // giving "stat_dmgPct", then "stat_atkSpeedPct".
        column.resize(5);
        column += s;
        stats[s] = row.getInt(column);
    }
    if (!equipment.hasContainer(container_)) return false;
    // Needs container_ to be set already, and the item to be owned by a shared_ptr, or
    // shared_from_this throws. After a refusal the item keeps the values read from the row.
    if (!equipment.registerItem(shared_from_this(), false)) return false;
    equipment_ = &equipment;
    // Comes after registration, because the place holds a bare pointer and the equipment's list is
    // what keeps the item alive.
    if (equipment.isCharacter(container_)) equipment.takePlace(container_, *this);
    remakeNameKey();
    return true;
}

void SlotEquipItem::toRow(ItemRowData& row, std::int64_t gameId) const {
    row.set("id", id);
    row.set("game_id", gameId);
    row.set("name_ids", nameIds);
    row.set("classname", classname_);
    row.set("level", level);
    row.set("quality", quality);
    row.set("container", container_);
    row.set("icon_classname", iconClassname);
    row.set("posInBag", posInBag);
    for (const auto& s : statList_) {
        auto it = stats.find(s);
        row.set("stat_" + s, it == stats.end() ? 0 : it->second);
    }
    row.set("ilevel", itemLevel());
    row.set("genKey", genKey());
}

void SlotEquipItem::destroy() {
    // lock() gives null for an item no shared_ptr owns, where shared_from_this would throw.
    auto self = weak_from_this().lock();  // the equipment may hold the last reference
    if (equipment_) equipment_->removeItem(*this);
    equipment_ = nullptr;
    container_.clear();
}

}  // namespace db
