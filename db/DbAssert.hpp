#pragma once
// The save layer's developer assertions: raise(text, level) throws when the debug level of the
// game configuration is at least `level`; level 0 always stops the program (platform::FatalError).
// Every assertion is also written to the error log, so a release build keeps a trace of it.
#include <string>

namespace db {

class DbAssert {
  public:
    static constexpr int kDefaultLevel = 5;
    DbAssert() = delete;
    static void raise(const std::string& text, int level = kDefaultLevel);
};

}  // namespace db
