/*
 * Holds the player values that a slot row carries and takes them over from such a row. The JSON
 * columns are parsed into locals before any field is assigned, so a refused one leaves the player
 * unchanged. The consumable counts live in a map that starts with the known kinds at 0.
 */
#include "db/SlotPlayer.hpp"

#include <stdexcept>

#include "db/ASlotRow.hpp"
#include "db/GlobalSQLData.hpp"
#include "utils/BoundedJson.hpp"

namespace db {

namespace {

SlotPlayer::Json parseObject(const ASlotRow& row, const std::string& column) {
    auto text = row.getText(column);
    // An empty column counts as an empty object. Text such as "[1,2]" is valid JSON but still
    // refused, because it is an array.
    if (text.empty()) return SlotPlayer::Json::object();
    std::string error;
    auto j = utils::BoundedJson::parse<SlotPlayer::Json>(text, error);
    if (!j)
        error = "does not hold a JSON object: it " + error;
    else if (!j->is_object())
        error = "does not hold a JSON object";
    if (!error.empty())
        throw std::runtime_error("SlotPlayer::loadFromSlotRow the column " + column + " of slot " +
                                 std::to_string(row.getInt("id")) + " " + error);
    return std::move(*j);
}

}  // namespace

SlotPlayer::SlotPlayer() {
    for (const auto& c : ASlotRow::CONSUMABLES) consumables[c] = 0;
}

std::int64_t SlotPlayer::getXpBonusQty(int kind) const {
    // A kind outside 0 to 2 yields 0 instead of reading past the array.
    return kind >= 0 && kind < 3 ? xpBonusQty[static_cast<std::size_t>(kind)] : 0;
}

std::int64_t SlotPlayer::getConsumableQty(const std::string& kind) const {
    auto it = consumables.find(kind);
    return it == consumables.end() ? 0 : it->second;
}

void SlotPlayer::addConsumable(const std::string& kind, std::int64_t quantity) {
    // A kind not yet in the map starts from 0.
    consumables[kind] += quantity;
}

bool SlotPlayer::useConsumable(const std::string& kind) {
    auto it = consumables.find(kind);
    if (it == consumables.end() || it->second <= 0) return false;
    // Lowered before the save, so that the new count is the one stored. True means that one was
    // used; it does not tell whether the save succeeded.
    --it->second;
    if (auto* data = GlobalSQLData::gI()) data->saveConsumables();
    return true;
}

void SlotPlayer::loadFromSlotRow(const ASlotRow& row) {
    // Parse first: a refused row changes nothing.
    Json done = parseObject(row, "maps_done");
    Json killed = parseObject(row, "monstersKilled");
    Json paths = parseObject(row, "free_showpaths");

    mapReached = row.getInt("map_reached");
    auto n = row.getOptText("player_name");
    // A missing and an empty name both become the text "null", the mark for no account.
    name = (!n || n->empty()) ? std::optional<std::string>("null") : n;
    pwd = row.getOptText("player_pwd");
    level = row.getInt("level");
    xpTotal = row.getInt("xpTotal");
    mapsDone = std::move(done);
    monstersKilled = std::move(killed);
    freeShowpaths = std::move(paths);
    for (int k = 0; k < 3; ++k)
        xpBonusQty[static_cast<std::size_t>(k)] = row.getInt("xpBonus" + std::to_string(k) + "Qty");
    auto saved = row.getOptText("savedGame");
    // Text shorter than three characters counts as no saved game, so "{}" is dropped.
    savedGame = saved && saved->size() >= 3 ? saved : std::nullopt;
    showTooltips = row.getInt("show_tooltips") > 0;
    for (const auto& c : ASlotRow::CONSUMABLES) consumables[c] = row.getInt(ASlotRow::consumableColumn(c));
    // Comes last, so that an override finds all the row's values in place.
    onSlotRowLoaded();
}

}  // namespace db
