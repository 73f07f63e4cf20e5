#pragma once
// A file that exists and cannot be read (its rights, a folder in its place, an input/output error). It is
// not a damaged file: nothing may replace it, so the game stops and names it, and the player can mend it.
#include <filesystem>
#include <string>

#include "platform/events/FatalError.hpp"

namespace platform {

class UnreadableFileError : public FatalError {
  public:
    UnreadableFileError(const std::filesystem::path& file, const std::string& reason)
        : FatalError("cannot read " + file.string() + " (" + reason +
                     "); the saved games depend on it, so it was left as it is. Give the game's user the "
                     "right to read it, then start the game again."),
          file_(file) {}

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
};

}  // namespace platform
