#pragma once
// A row of the table `options`: `key` and `value`, both text.
#include "db/SqlRecord.hpp"

namespace db {

class OptionRow : public SqlRecord {
  public:
    static constexpr const char* TABLE = "options";
    OptionRow() {
        declareText("key");
        declareText("value");
    }
};

}  // namespace db
