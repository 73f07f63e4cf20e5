#pragma once
// The skills of a slot as the save tables see them: the ranks of the 28 skills and the points left.
#include <cstdint>
#include <map>
#include <string>

namespace db {

class ASkillsRow;

class SlotSkills {
  public:
    virtual ~SlotSkills() = default;

    std::int64_t pointsLeft = 0;
    std::map<std::string, std::int64_t> ranks;

    // Skill points one rank of the skill costs (the skill trees know the real costs).
    virtual std::int64_t costPerRank(const std::string& skill) const;
    // pointsLeft plus, over all skills, rank times cost per rank.
    std::int64_t pointsTotal() const;
    std::int64_t rank(const std::string& skill) const;

    // Takes the row's ranks and points. Developer assertions: level 3 when the row's pointsTotal
    // differs from this total, level 5 when called twice without destroy().
    void loadFromSkillsRow(const ASkillsRow& row);
    void toSkillsRow(ASkillsRow& row, std::int64_t gameId) const;
    void destroy();
    bool loaded() const { return loaded_; }

  private:
    bool loaded_ = false;
};

}  // namespace db
