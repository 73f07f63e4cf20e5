#pragma once
// A write refused because the storage is full (or the user's quota spent). Nothing was replaced: the old
// file stays as it was. The start-up tells the player instead of waiting for ever.
#include <stdexcept>
#include <string>

namespace platform {

class StorageFullError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
