/*
 * Defines the columns of an item row and derives its fields from that same list. One prototype is
 * declared by walking the list and choosing text or integer for each name, and new rows copy it.
 * The column order is therefore also the order in which the fields are declared.
 */
#include "db/ItemRowData.hpp"

namespace db {

// A name added here becomes an integer field with default 0, unless it is also added to the text
// names tested below.
const std::vector<std::string>& ItemRowData::COLUMNS() {
    static const std::vector<std::string> columns = {"id",
                                                     "game_id",
                                                     "name_ids",
                                                     "classname",
                                                     "level",
                                                     "quality",
                                                     "container",
                                                     "icon_classname",
                                                     "posInBag",
                                                     "stat_dmgPct",
                                                     "stat_atkSpeedPct",
                                                     "stat_rangePct",
                                                     "stat_critPoints",
                                                     "stat_critDmgPct",
                                                     "stat_dotDmgAbs",
                                                     "stat_addSlowEffect",
                                                     "stat_addStunEffect",
                                                     "stat_addSplashDmgEffect",
                                                     "ilevel",
                                                     "genKey"};
    return columns;
}

namespace {
// The declared fields, built once: every row of a load starts as a copy of it instead of declaring
// its twenty fields one by one.
const SqlRecord& declaredFields() {
    struct Declared : SqlRecord {
        Declared() {
            for (const auto& c : ItemRowData::COLUMNS()) {
                // These five names become text and the others integers: genKey is declared as
                // text, level as an integer with default 0. game_id starts at -1, which is no
                // slot's id since those run from 0 to 2, so a row not yet given to a slot can be
                // told apart.
                if (c == "name_ids" || c == "classname" || c == "container" || c == "icon_classname" ||
                    c == "genKey")
                    declareText(c);
                else
                    declareInt(c, c == "game_id" ? -1 : 0);
            }
        }
    };
    // Must not be built through an ItemRowData object, whose constructor would come back here
    // while the static is still being initialized. COLUMNS is static, so the loop above needs no
    // such object.
    static const Declared declared;
    return declared;
}
}  // namespace

ItemRowData::ItemRowData() : SqlRecord(declaredFields()) {}

}  // namespace db
