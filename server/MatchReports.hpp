#pragma once
// The checks of what a side reports of its wave: lives never rising and within the start lives, gold
// within bounds, the monsters sent (compressed list of known kinds, bounded) and the wave record
// (compressed game state and replay, bounded).
#include <cstdint>
#include <optional>
#include <string>

namespace server {

class MatchReports {
  public:
    static constexpr std::int64_t MAX_START_LIVES = 100;
    static constexpr std::int64_t BOT_START_LIVES = 10;
    static constexpr std::int64_t MAX_GOLD = 10000000;
    static constexpr std::size_t MAX_MONSTERS_TEXT = 16 * 1024;
    static constexpr std::size_t MAX_MONSTERS = 400;
    static constexpr std::size_t MAX_WAVE_RECORD_TEXT = 512 * 1024;
    static constexpr std::size_t MAX_WAVE_RECORD_PLAIN = 4 * 1024 * 1024;
    static constexpr std::int64_t MAX_STEP = 1000;

    MatchReports() = delete;

    // Empty when the compressed monster list is fine, else what is wrong with it.
    static std::optional<std::string> monstersFault(const std::string& compressed);
    static std::optional<std::string> waveRecordFault(const std::string& compressed);
    static bool isBase64(const std::string& text);
};

}  // namespace server
