#pragma once
// A row of the table `skills`: the skill points and the ranks of the 28 skills of one slot.
#include <string>
#include <vector>

#include "db/SqlRecord.hpp"

namespace db {

class ASkillsRow : public SqlRecord {
  public:
    static constexpr const char* TABLE = "skills";
    // The 28 skills, in column order.
    static const std::vector<std::string>& SKILLS();
    static const std::vector<std::string>& COLUMNS();

    ASkillsRow();

    // pointsLeft plus the 28 ranks must not exceed pointsTotal (a developer assertion of level 2
    // reports a row that does).
    bool isValid() const;
};

}  // namespace db
