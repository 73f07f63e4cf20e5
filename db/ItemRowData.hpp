#pragma once
// The fields of a row of the table `item`: one equipment item of a slot.
#include <string>
#include <vector>

#include "db/SqlRecord.hpp"

namespace db {

class ItemRowData : public SqlRecord {
  public:
    static constexpr const char* TABLE = "item";
    static const std::vector<std::string>& COLUMNS();

    ItemRowData();
};

}  // namespace db
