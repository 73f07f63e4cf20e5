/*
 * Builds the statements that insert or update one row of `slot` and runs them through the static
 * operations of SqlDatabase, so a database must be open before a call. The SQL text and the value
 * list grow side by side, and values bind by position: the n-th `?` takes the n-th value. The row
 * must exist before either update, since an UPDATE creates none.
 */
#include "db/SlotRowSQL.hpp"

#include "db/DbAssert.hpp"
#include "db/SlotPlayer.hpp"
#include "db/SqlDatabase.hpp"

namespace db {

platform::SqlResult SlotRowSQL::insertEmpty(std::int64_t id) {
    return SqlDatabase::query("INSERT INTO `slot` (`id`) VALUES (?)", id);
}

platform::SqlResult SlotRowSQL::save(const SlotPlayer& p, std::int64_t slot) {
    // An absent or empty text is bound as the four letters null, not as an SQL NULL, so an IS NULL
    // test does not match it.
    auto textOrNull = [](const std::optional<std::string>& s) {
        return s && !s->empty() ? *s : std::string("null");
    };
    std::vector<platform::SqlValue> v = {p.mapReached,
                                         p.level,
                                         p.xpTotal,
                                         textOrNull(p.name),
                                         textOrNull(p.pwd),
                                         p.mapsDoneText(),
                                         p.monstersKilledText(),
                                         p.getXpBonusQty(0),
                                         p.getXpBonusQty(1),
                                         p.getXpBonusQty(2),
                                         std::int64_t{p.showTooltips ? 1 : 0},
                                         p.freeShowpathsText()};
    std::string sql =
        "UPDATE `slot` SET `map_reached` = ?, `level` = ?, `xpTotal` = ?, `player_name` = ?, `player_pwd` = "
        "?, "
        "`maps_done` = ?, `monstersKilled` = ?, `xpBonus0Qty` = ?, `xpBonus1Qty` = ?, `xpBonus2Qty` = ?, "
        "`show_tooltips` = ?, `free_showpaths` = ?";
    // Column and value are added in the same pass, which keeps both in the order of CONSUMABLES;
    // the id is bound last, to match the WHERE.
    for (const auto& c : CONSUMABLES) {
        sql += ", `" + consumableColumn(c) + "` = ?";
        v.emplace_back(p.getConsumableQty(c));
    }
    sql += " WHERE `id` = ?";
    v.emplace_back(slot);
    auto r = SqlDatabase::queryWith(sql, v);
    // An UPDATE that matches no row still succeeds with 0 changes, so the count is what reveals a
    // missing row.
    if (!r.complete || r.changes != 1)
        DbAssert::raise("SlotRowSQL::save unexpected result for slot " + std::to_string(slot));
    return r;
}

platform::SqlResult SlotRowSQL::saveConsumables(const SlotPlayer& p, std::int64_t slot) {
    std::string sql = "UPDATE `slot` SET ";
    std::vector<platform::SqlValue> v;
    for (std::size_t i = 0; i < CONSUMABLES.size(); ++i) {
        sql += (i ? ", `" : "`") + consumableColumn(CONSUMABLES[i]) + "` = ?";
        v.emplace_back(p.getConsumableQty(CONSUMABLES[i]));
    }
    sql += " WHERE `id` = ?";
    v.emplace_back(slot);
    return SqlDatabase::queryWith(sql, v);
}

}  // namespace db
