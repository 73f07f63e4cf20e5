#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// An error the game cannot carry on from (for example a database that cannot reach its schema
// version). Event dispatch never contains it: it travels up through the frame loop to main, which
// prints the message on stderr and exits with exitCode().
class FatalError : public std::runtime_error {
  public:
    explicit FatalError(const std::string& message, int exitCode = 1)
        : std::runtime_error(message), exitCode_(exitCode) {}

    int exitCode() const noexcept { return exitCode_; }

  private:
    int exitCode_;
};

}  // namespace platform
