/*
 * Writes the text to the error log first, because the assertion after it may throw.
 */
#include "db/DbAssert.hpp"

#include "platform/events/ErrorLog.hpp"
#include "tools/Assert.hpp"

namespace db {

void DbAssert::raise(const std::string& text, int level) {
    platform::ErrorLog::report("db", text);
    tools::Assert::raise(text, level);
}

}  // namespace db
