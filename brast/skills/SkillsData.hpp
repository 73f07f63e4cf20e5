#pragma once

#include "brast/rules/PlayerSkills.hpp"
#include "brast/skills/Skill.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brast::skills {

// The skills of the player of a slot: the 28 skills of the two trees, "attack" and "logistics", with
// their ranks, costs and values, and the points left. It is the player record's skills (made through
// PlayerSkills::factory, see SkillsClasses), so the battle reads the very ranks that the skill screen
// learns and the slot saves. One instance at a time (PlayerSkills: a second one throws "singleton").
class SkillsData : public rules::PlayerSkills {
  public:
    // Prerequisite pairs of the trees: the second skill requires the first at its last rank.
    static const std::vector<std::pair<std::string, std::string>>& PREREQUISITES();

    SkillsData();
    ~SkillsData() override;

    // The skills of the current player's record, or none.
    static SkillsData* ofCurrentPlayer();
    // Run on every change of the points left (the skill screen shows them again).
    static inline std::function<void()> onPointsChanged;

    // The 28 skills, in the order of the slot's skills row.
    const std::vector<std::unique_ptr<Skill>>& all() const { return skills_; }
    Skill* skill(std::string_view name) const;
    // "attack" or "logistics"; empty for a name it does not hold.
    static std::string treeOf(std::string_view name);
    // The skills the named one requires at their last rank.
    static std::vector<std::string> prerequisitesOf(std::string_view name);
    bool prerequisitesMet(std::string_view name) const;
    // Rank times cost over the skills of the tree.
    std::int64_t pointsSpentInTree(std::string_view tree) const;
    // Its tree has POINTS_PER_TIER points spent per tier of the skill.
    bool tierReached(std::string_view name) const;
    // What the skill screen lets the player learn: the tier is reached and the prerequisites are met.
    bool learnable(std::string_view name) const;

    void addPoints(std::int64_t n, bool save) override;
    // Takes n from the points left; a negative result is a developer assertion (level 1).
    void spendPoints(std::int64_t n);
    // One rank more (learn() has checked the points and the last rank).
    void raiseRank(const std::string& name);
    // The slot's skills row of these skills for slot gameId.
    void toSkillsRow(db::ASkillsRow& row, std::int64_t gameId) const;
    void destroy() override;

  private:
    std::vector<std::unique_ptr<Skill>> skills_;
};

}  // namespace brast::skills
