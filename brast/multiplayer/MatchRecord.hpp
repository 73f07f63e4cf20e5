#pragma once
// A match as the game server sends it (the row "match" and each of "matchs"), with the server's field
// names; a field ending in 1 or 2 belongs to the player of that match tag.
//
// The numbers of a row are checked before a row is taken: lives, gold and steps outside what a match
// can hold mean a reply that must not be shown (rangeFault).
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace brast::multiplayer {

class MatchRecord {
  public:
    static constexpr std::int64_t MAX_LIVES = 100;
    static constexpr std::int64_t MAX_GOLD = 10000000;
    // Steps run from -1 (nothing reported yet) to this.
    static constexpr std::int64_t MAX_STEP = 1000;
    static constexpr std::int64_t BOT_LIVES = 10;

    // Fields of one side (index 0 for tag "1", 1 for tag "2").
    struct Side {
        std::int64_t jid = 0;
        std::string name;
        std::int64_t waveReady = -1, livesLeft = 0, wood = 0, lastcheck = 0;
        std::string sendMonsters, screenData, endReason;
        std::int64_t oldElo = 0, endEloChange = 0;
        bool isBot = false;
    };

    MatchRecord() = default;
    explicit MatchRecord(const nlohmann::json& row) { update(row); }

    // Copies every field the row holds; other keys are ignored, absent fields keep their values.
    void update(const nlohmann::json& row);

    // What is wrong with the numbers of a row (lives, gold, steps out of range), or nothing.
    static std::optional<std::string> rangeFault(const nlohmann::json& row);

    bool isBotMatch() const { return sides[0].isBot || sides[1].isBot; }
    void resetBotLives(const std::string& tag) { side(tag).livesLeft = BOT_LIVES; }
    // The result once the match is over: "win1", "win2" or "draw"; nothing while it runs.
    std::optional<std::string> result() const;

    Side& side(const std::string& tag);
    const Side& side(const std::string& tag) const;

    std::int64_t mid = 0;
    std::string gameType, mapId;
    std::int64_t since = 0;
    std::array<Side, 2> sides{};
    std::string endResult, endLog;
    std::int64_t endTime = 0;
    bool modeVisible = false, modeSpeedX2 = false, modeQuickGame = false;
};

}  // namespace brast::multiplayer
