#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brast::skills {

class SkillsData;

// One skill of the player: its key name (the skills-row column and the art's clip name), its rank
// (0 = not learned), the skill points one rank costs and up to three tables of values by rank, which
// fill the places $X, $Y and $Z of its description. The rank is kept by the skills data it belongs to.
class Skill {
  public:
    static constexpr int POINTS_PER_TIER = 4;

    // A cost of 0 or less is a developer assertion (level 5); such a skill is then priced 1.
    Skill(SkillsData& owner, std::string name, std::vector<double> values1, std::vector<double> values2 = {},
          std::int64_t cost = 1, std::vector<double> values3 = {});

    const std::string& name() const { return name_; }
    std::int64_t rank() const;
    int maxRank() const { return static_cast<int>(values1_.size()); }
    std::int64_t cost() const { return cost_; }
    int tier() const { return tier_; }
    bool isLearned() const { return rank() > 0; }
    bool isMaxed() const { return rank() >= maxRank(); }

    const std::vector<double>& values1() const { return values1_; }
    const std::vector<double>& values2() const { return values2_; }
    const std::vector<double>& values3() const { return values3_; }
    bool hasValues2() const { return !values2_.empty(); }
    bool hasValues3() const { return !values3_.empty(); }
    // The values at the current rank; 0 for a skill not learned (a rank outside its table).
    double getValue1() const { return valueAt(values1_, rank()); }
    double getValue2() const { return valueAt(values2_, rank()); }
    double getValue3() const { return valueAt(values3_, rank()); }

    // "_SKILL_" + the name in capitals, translated when the skill was made.
    const std::string& title() const { return title_; }
    // The translated description with its first $X, $Y and $Z filled from the tables at `rank`
    // (the current rank when -1); a rank outside the tables leaves the places as they are.
    std::string description(std::int64_t rank = -1) const;

    // The row of its tree; a different tier when one is set, or a negative one, is a developer
    // assertion (level 5), and the new tier is taken all the same.
    void setTier(int tier);
    // One more rank when the points left pay its cost and it is below its last rank: the points are
    // spent, the rank rises and the skills are saved. False (nothing changes) otherwise. Tiers and
    // prerequisites are the skill screen's to check.
    bool learn();

    // The number in its shortest decimal form ("2", "0.5", "250").
    static std::string formatValue(double v);

  private:
    static double valueAt(const std::vector<double>& table, std::int64_t rank);

    SkillsData& owner_;
    std::string name_;
    std::vector<double> values1_;
    std::vector<double> values2_;
    std::vector<double> values3_;
    std::int64_t cost_;
    int tier_ = -1;
    std::string title_;
    std::string descriptionText_;
};

}  // namespace brast::skills
