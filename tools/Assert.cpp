/*
 * Maps an assertion's level to an exception or to nothing: raise() returns normally when
 * debugLevel is below a positive level, so callers must handle the failed case afterwards.
 */
#include "tools/Assert.hpp"

#include "platform/events/FatalError.hpp"
#include "tools/GameConfig.hpp"

namespace tools {

Assert::Assert() {
    throw std::runtime_error("dont instanciate");
}

bool Assert::active(int level) {
    return level <= 0 || GameConfig::debugLevel >= level;
}

void Assert::raise(std::string_view message, int level) {
    if (level <= 0) throw platform::FatalError(std::string(message));
    if (GameConfig::debugLevel >= level) throw AssertionError(std::string(message), level);
}

}  // namespace tools
