#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A sound that cannot be decoded, a device that cannot be opened, or a play refused because every
// channel is in use.
class AudioError : public std::runtime_error {
  public:
    explicit AudioError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
