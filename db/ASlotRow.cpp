/*
 * Describes one row of the slot table in two ways that must agree: a list of column names and a
 * set of declared fields with defaults. The constructor declares each listed name once, in the
 * same order, and gives it a type, integer or text. A column added in one place must be added in
 * the other, and a new consumable also needs its entry in the names below.
 */
#include "db/ASlotRow.hpp"

namespace db {

// consumableColumn puts cItem before these, so Gold leads to cItemGold; each entry needs a column
// with exactly that spelling.
const std::array<std::string, 5> ASlotRow::CONSUMABLES = {"Lives", "Gold", "Path", "ResetSpells", "Bomb"};

const std::vector<std::string>& ASlotRow::COLUMNS() {
    // Built at the first call, so code that runs during static initialization elsewhere can ask
    // for the list without depending on the order of initialization.
    static const std::vector<std::string> columns = {"id",
                                                     "map_reached",
                                                     "level",
                                                     "xpTotal",
                                                     "xpBonus0Qty",
                                                     "xpBonus1Qty",
                                                     "xpBonus2Qty",
                                                     "player_name",
                                                     "player_pwd",
                                                     "maps_done",
                                                     "monstersKilled",
                                                     "savedGame",
                                                     "show_tooltips",
                                                     "savedGame_dev0",
                                                     "savedGame_dev1",
                                                     "savedGame_dev2",
                                                     "cItemLives",
                                                     "cItemGold",
                                                     "cItemPath",
                                                     "cItemResetSpells",
                                                     "cItemBomb",
                                                     "free_showpaths"};
    return columns;
}

// The defaults are those of a row inserted with its id alone.
ASlotRow::ASlotRow() {
    declareInt("id", 0);
    declareInt("map_reached", 0);
    declareInt("level", 1);
    declareInt("xpTotal", 0);
    declareInt("xpBonus0Qty", 0);
    declareInt("xpBonus1Qty", 0);
    declareInt("xpBonus2Qty", 0);
    // No value is distinct from an empty text: the row then says that nothing was ever stored
    // here.
    declareText("player_name", std::nullopt);
    declareText("player_pwd", std::nullopt);
    // Starts as the text of an empty object, unlike the names above, which start without a value.
    declareText("maps_done", "{}");
    declareText("monstersKilled", "{}");
    declareText("savedGame", std::nullopt);
    declareInt("show_tooltips", 1);
    declareText("savedGame_dev0", std::nullopt);
    declareText("savedGame_dev1", std::nullopt);
    declareText("savedGame_dev2", std::nullopt);
    declareInt("cItemLives", 0);
    declareInt("cItemGold", 0);
    // The only consumable that does not start at 0: a new row already holds 10.
    declareInt("cItemPath", 10);
    declareInt("cItemResetSpells", 0);
    declareInt("cItemBomb", 0);
    declareText("free_showpaths", "{}");
}

}  // namespace db
