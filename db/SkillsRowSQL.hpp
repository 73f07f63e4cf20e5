#pragma once
// The statements of the table `skills`.
#include <cstdint>
#include <optional>

#include "db/ASkillsRow.hpp"
#include "platform/sql/SqlResult.hpp"

namespace db {

class SkillsRowSQL : public ASkillsRow {
  public:
    // The slot's row (a new empty one when there is none), or nothing when it fails its check.
    static std::optional<SkillsRowSQL> load(std::int64_t gameId);
    static platform::SqlResult eraseSlotSkills(std::int64_t gameId);
    platform::SqlResult save() const;
};

}  // namespace db
