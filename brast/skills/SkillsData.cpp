/*
 * Builds the player's skills from the names of the slot's skills row and answers whether one may
 * be learned. Ranks and points left are kept through the PlayerSkills base, while skills_ owns the
 * Skill objects that describe them. learnable joins two separate tests, the points spent in the
 * skill's tree and the ranks of its prerequisites. Changes of points made through addPoints or
 * spendPoints end in the shared onPointsChanged callback.
 */
#include "brast/skills/SkillsData.hpp"

#include "brast/rules/SkillValues.hpp"
#include "brast/skills/SkillTiers.hpp"
#include "db/ASkillsRow.hpp"
#include "tools/Assert.hpp"

#include <algorithm>

namespace brast::skills {

namespace {
// The attack tree holds the first 14 skills of the row, the logistics tree the others.
constexpr std::size_t kAttackSkills = 14;
}  // namespace

const std::vector<std::pair<std::string, std::string>>& SkillsData::PREREQUISITES() {
    static const std::vector<std::pair<std::string, std::string>> pairs = {
        {"specFootman", "footStun"},       {"specArcher", "archerRange"},
        {"specMage", "mageFast"},          {"startGold", "plunder"},
        {"plunder", "interests"},          {"reallocation", "lives"},
        {"balisteTriple", "miniBaliste"},  {"balisteThrough", "balisteMagic"},
        {"balisteMagic", "balistePoison"}, {"wallRebuild", "wallRegen"}};
    return pairs;
}

SkillsData::SkillsData() {
    for (const auto& name : db::ASkillsRow::SKILLS()) {
        using rules::SkillValues;
        // Each Skill is allocated on its own, so pointers and references to it survive the growth
        // of skills_; the buttons of the skill screen hold such references.
        skills_.push_back(std::make_unique<Skill>(*this, name, SkillValues::table(name, 1),
                                                  SkillValues::table(name, 2), SkillValues::costPerRank(name),
                                                  SkillValues::table(name, 3)));
        // The rows of the skill screen's art: the tier rule holds wherever the skills are read.
        if (const int tier = SkillTiers::tierOf(name); tier >= 0) skills_.back()->setTier(tier);
    }
}

SkillsData::~SkillsData() = default;

SkillsData* SkillsData::ofCurrentPlayer() {
    // The cast gives null both when there is no current record and when that record is not a
    // SkillsData, so callers need a single test.
    return dynamic_cast<SkillsData*>(rules::PlayerSkills::getCurrent());
}

Skill* SkillsData::skill(std::string_view name) const {
    for (const auto& s : skills_)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::string SkillsData::treeOf(std::string_view name) {
    const auto& all = db::ASkillsRow::SKILLS();
    auto it = std::find(all.begin(), all.end(), name);
    if (it == all.end()) return {};
    // The tree follows from the place in the row alone: index 13 is still attack, index 14 is
    // logistics. Reordering SKILLS() or adding an attack skill means changing kAttackSkills as
    // well.
    return static_cast<std::size_t>(it - all.begin()) < kAttackSkills ? "attack" : "logistics";
}

std::vector<std::string> SkillsData::prerequisitesOf(std::string_view name) {
    std::vector<std::string> out;
    for (const auto& [from, to] : PREREQUISITES())
        if (to == name) out.push_back(from);
    return out;
}

// A skill without prerequisites passes at once, and so does an unknown name; learnable still
// refuses the latter because tierReached does. A prerequisite that this record does not hold
// counts as not met.
bool SkillsData::prerequisitesMet(std::string_view name) const {
    for (const auto& from : prerequisitesOf(name)) {
        const Skill* s = skill(from);
        if (!s || !s->isMaxed()) return false;
    }
    return true;
}

std::int64_t SkillsData::pointsSpentInTree(std::string_view tree) const {
    std::int64_t spent = 0;
    for (const auto& s : skills_)
        if (treeOf(s->name()) == tree) spent += s->rank() * s->cost();
    return spent;
}

bool SkillsData::tierReached(std::string_view name) const {
    const Skill* s = skill(name);
    if (!s) return false;
    // Tier 0 asks for 0 points and is open from the start; tier 2 asks for twice POINTS_PER_TIER,
    // counted in the skill's own tree only.
    return pointsSpentInTree(treeOf(name)) >= static_cast<std::int64_t>(Skill::POINTS_PER_TIER) * s->tier();
}

bool SkillsData::learnable(std::string_view name) const {
    return tierReached(name) && prerequisitesMet(name);
}

void SkillsData::addPoints(std::int64_t n, bool save) {
    rules::PlayerSkills::addPoints(n, save);
    if (onPointsChanged) onPointsChanged();
}

void SkillsData::spendPoints(std::int64_t n) {
    setPointsLeft(pointsLeft() - n);
    // With 3 points left, spending 5 raises the assertion with "5 leaves -2 points".
    if (pointsLeft() < 0)
        tools::Assert::raise("SkillsData::spendPoints " + std::to_string(n) + " leaves " +
                                 std::to_string(pointsLeft()) + " points",
                             1);
    if (onPointsChanged) onPointsChanged();
}

void SkillsData::raiseRank(const std::string& name) {
    setRank(name, rank(name) + 1);
}

void SkillsData::toSkillsRow(db::ASkillsRow& row, std::int64_t gameId) const {
    data().toSkillsRow(row, gameId);
}

void SkillsData::destroy() {
    rules::PlayerSkills::destroy();
    // Frees the Skill objects, so pointers obtained from skill() must not be used after this.
    skills_.clear();
}

}  // namespace brast::skills
