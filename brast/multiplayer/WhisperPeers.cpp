/*
 * Keeps whispered names, newest first, and hands them out in turn as chat prefixes.
 */
#include "brast/multiplayer/WhisperPeers.hpp"

#include <algorithm>

namespace brast::multiplayer {

void WhisperPeers::remember(const std::string& name) {
    index_ = 0;
    names_.erase(std::remove(names_.begin(), names_.end(), name), names_.end());
    names_.insert(names_.begin(), name);
}

std::string WhisperPeers::take() {
    // Needs a name in the list, as the step below divides by its size; nextPrefix() tests that
    // first.
    if (index_ >= names_.size()) index_ = 0;
    std::string prefix = "/w " + names_[index_] + " ";
    index_ = (index_ + 1) % names_.size();
    return prefix;
}

std::string WhisperPeers::nextPrefix(const std::string& current) {
    if (names_.empty()) return "/w ";
    std::string next = take();
    if (next == current) next = take();
    return next;
}

}  // namespace brast::multiplayer
