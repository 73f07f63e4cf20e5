/*
 * Keeps skill ranks and unspent points in memory and copies them from and to a skills row. The row
 * also holds a total, which is computed again from ranks and costs in both directions: loading
 * compares it, saving writes it. After a load, destroy() must run before the next one.
 */
#include "db/SlotSkills.hpp"

#include "db/ASkillsRow.hpp"
#include "db/DbAssert.hpp"

namespace db {

std::int64_t SlotSkills::costPerRank(const std::string&) const {
    return 1;
}

std::int64_t SlotSkills::rank(const std::string& skill) const {
    auto it = ranks.find(skill);
    return it == ranks.end() ? 0 : it->second;
}

std::int64_t SlotSkills::pointsTotal() const {
    std::int64_t total = pointsLeft;
    // costPerRank is virtual, so a subclass can change the total. At cost 1, 3 points left and
    // ranks 2 and 1 give 6.
    for (const auto& s : ASkillsRow::SKILLS()) total += rank(s) * costPerRank(s);
    return total;
}

void SlotSkills::loadFromSkillsRow(const ASkillsRow& row) {
    if (loaded_) DbAssert::raise("SlotSkills::loadFromSkillsRow called twice without destroy", 5);
    ranks.clear();
    for (const auto& s : ASkillsRow::SKILLS()) ranks[s] = row.getInt(s);
    pointsLeft = row.getInt("pointsLeft");
    loaded_ = true;
    // Compared last, because pointsTotal() reads the ranks and points just loaded.
    if (row.getInt("pointsTotal") != pointsTotal())
        DbAssert::raise("SlotSkills::loadFromSkillsRow pointsTotal " +
                            std::to_string(row.getInt("pointsTotal")) + " differs from " +
                            std::to_string(pointsTotal()),
                        3);
}

void SlotSkills::toSkillsRow(ASkillsRow& row, std::int64_t gameId) const {
    for (const auto& s : ASkillsRow::SKILLS()) row.set(s, rank(s));
    row.set("pointsLeft", pointsLeft);
    row.set("pointsTotal", pointsTotal());
    row.set("game_id", gameId);
}

void SlotSkills::destroy() {
    ranks.clear();
    pointsLeft = 0;
    loaded_ = false;
}

}  // namespace db
