/*
 * Keeps the skill names in one list from which the column names, the declared fields and the
 * points check are all built. A name added to SKILLS() therefore enters all three together, and
 * its place there sets its place among the columns.
 */
#include "db/ASkillsRow.hpp"

#include "db/DbAssert.hpp"

namespace db {

const std::vector<std::string>& ASkillsRow::SKILLS() {
    static const std::vector<std::string> skills = {
        "specFootman",      "specArcher",    "specMage",       "footStun",
        "archerRange",      "mageFast",      "criticalChance", "palDivineStrike",
        "archerArrowRain",  "mageRebound",   "barbMutilation", "archerSuperPoison",
        "mageBurnedGround", "berserker",     "wallRebuild",    "startGold",
        "balisteThrough",   "plunder",       "balisteTriple",  "lives",
        "balisteMagic",     "balistePoison", "reallocation",   "interests",
        "miniBaliste",      "balisteSlow",   "speedX",         "wallRegen"};
    return skills;
}

const std::vector<std::string>& ASkillsRow::COLUMNS() {
    // Built once, on the first call; the three point and id columns come before the skills.
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> c = {"game_id", "pointsLeft", "pointsTotal"};
        for (const auto& s : SKILLS()) c.push_back(s);
        return c;
    }();
    return columns;
}

ASkillsRow::ASkillsRow() {
    declareInt("game_id", -1);
    declareInt("pointsLeft", 0);
    declareInt("pointsTotal", 0);
    for (const auto& s : SKILLS()) declareInt(s, 0);
}

bool ASkillsRow::isValid() const {
    // Each rank counts as one point. With 10 points in total and 3 left, ranks adding up to 7
    // pass, while 8 make 11 and fail. A sum below the total is accepted.
    std::int64_t sum = getInt("pointsLeft");
    for (const auto& s : SKILLS()) sum += getInt(s);
    if (sum > getInt("pointsTotal")) {
        DbAssert::raise("ASkillsRow::isValid skills of slot " + std::to_string(getInt("game_id")) +
                            " add up to " + std::to_string(sum) + " for " +
                            std::to_string(getInt("pointsTotal")) + " points",
                        2);
        return false;
    }
    return true;
}

}  // namespace db
