#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

// The error thrown by a developer assertion of level 1 or more; what() is the assertion's text.
class AssertionError : public std::runtime_error {
  public:
    AssertionError(const std::string& message, int level) : std::runtime_error(message), level_(level) {}
    int level() const noexcept { return level_; }

  private:
    int level_;
};

// Developer assertions. Their texts begin by convention with "Class::method" and say what went
// wrong: Assert::raise("SqlDatabase::open cannot read the schema", 2).
class Assert {
  public:
    // Class-level operations only: making an instance throws "dont instanciate".
    Assert();

    // Throws when GameConfig::debugLevel >= level: an AssertionError carrying the message, which the
    // event dispatcher contains like any other error of a handler. An assertion of level 0 (or less)
    // always throws, at every debug level, a platform::FatalError with the message: the dispatcher
    // lets it through and the program stops with the message.
    static void raise(std::string_view message, int level = 5);

    // Whether an assertion of this level would throw now.
    static bool active(int level);
};

}  // namespace tools
