#pragma once
// The statements of the table `common_allslots`.
#include <optional>

#include "db/ACommonAllSlotsSQL.hpp"
#include "platform/sql/SqlResult.hpp"

namespace db {

class CommonAllSlotsSQL : public ACommonAllSlotsSQL {
  public:
    // Row 1 (a new one with 0 axes when there is none), or nothing when it fails its check.
    static std::optional<CommonAllSlotsSQL> load();
    // Replaces row 1. With `notify`, a finished write sends "GlobalSQLData_ON_SAVED_AXES_CHANGE" on
    // the global event bus (a caller inside a transaction sends it after its commit).
    platform::SqlResult save(bool notify = true) const;
    static void notifyAxesChanged();
};

}  // namespace db
