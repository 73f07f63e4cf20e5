#pragma once
// The players a whisper was last exchanged with, most recent first, and the cycle the chat's whisper
// button runs through them. Kept by the online session for the whole run of the program.
#include <cstddef>
#include <string>
#include <vector>

namespace brast::multiplayer {

class WhisperPeers {
  public:
    // Puts `name` first (once) and starts the cycle again.
    void remember(const std::string& name);
    // "/w " with no peer; else "/w " + the next peer + " ", the cycle advancing (a result equal to
    // `current` takes the next peer once more).
    std::string nextPrefix(const std::string& current);
    const std::vector<std::string>& names() const { return names_; }

  private:
    std::string take();

    std::vector<std::string> names_;
    std::size_t index_ = 0;
};

}  // namespace brast::multiplayer
