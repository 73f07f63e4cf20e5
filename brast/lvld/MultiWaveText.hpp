#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brast::lvld {

// The wave text an opponent sends: entries separated by commas, each "KIND$lLEVELSTEPS$dDISTANCE"
// ("Skeleton$l2$d50"). It is outside input: the text is size-capped, every kind must be one the waves
// can send, the numbers are plain decimal digits within their bounds, and any fault refuses the whole
// text with a message naming the entry.
class MultiWaveText {
  public:
    static constexpr std::size_t MAX_TEXT_LENGTH = 8192;
    static constexpr std::size_t MAX_ENTRIES = 300;
    static constexpr int MAX_LEVEL_STEPS = 50;
    static constexpr int MAX_DISTANCE = 10000;

    struct Entry {
        std::string kind;
        int levelSteps = 0;
        int distance = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    MultiWaveText() = delete;

    // The entries of a well-formed text; throws std::invalid_argument with the reason otherwise.
    // allowedKinds: the monster kinds that may be sent.
    static std::vector<Entry> parse(std::string_view text, const std::vector<std::string>& allowedKinds);
};

}  // namespace brast::lvld
