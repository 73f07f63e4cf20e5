/*
 * Lists the columns of the common row and accepts the row only with id 1; another id raises an
 * assertion and returns false.
 */
#include "db/ACommonAllSlotsSQL.hpp"

#include "db/DbAssert.hpp"

namespace db {

const std::vector<std::string>& ACommonAllSlotsSQL::COLUMNS() {
    static const std::vector<std::string> columns = {"id", "axes"};
    return columns;
}

bool ACommonAllSlotsSQL::isValid() const {
    if (getInt("id") != 1) {
        DbAssert::raise("ACommonAllSlotsSQL::isValid the common row has id " + std::to_string(getInt("id")),
                        1);
        return false;
    }
    return true;
}

}  // namespace db
