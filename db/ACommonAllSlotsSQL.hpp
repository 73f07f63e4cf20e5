#pragma once
// The row of `common_allslots` (id 1): what all slots share, the axes of the shop.
#include <string>
#include <vector>

#include "db/SqlRecord.hpp"

namespace db {

class ACommonAllSlotsSQL : public SqlRecord {
  public:
    static constexpr const char* TABLE = "common_allslots";
    static constexpr const char* DB_LOADED = "ACommonAllSlotsSQL_DB_LOADED";
    static const std::vector<std::string>& COLUMNS();

    ACommonAllSlotsSQL() {
        declareInt("id", 1);
        declareInt("axes", 0);
    }

    std::int64_t axes() const { return getInt("axes"); }
    void setAxes(std::int64_t v) { set("axes", v); }

    // The id must be 1 (a developer assertion of level 1 reports another one).
    bool isValid() const;
};

}  // namespace db
