#pragma once
// Filling the multiplayer screens' texts from the server's records: the rating figures of a player
// (the lobby's stats panel and each ranking line), a line of the match history, both sides' figures at
// a match's end, and the texts of the search's progress.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "brast/multiplayer/MatchRecord.hpp"
#include "brast/multiplayer/PlayerRecord.hpp"

namespace platform {
class DisplayObject;
}

namespace brast::gui {

class MultiGuiTools {
  public:
    MultiGuiTools() = delete;

    static constexpr std::uint32_t GREEN = 0x24EC1F, RED = 0xEC1F1F, GREY = 0x999999;

    // The figures of `player` (or "_MULTI_STATS_UPDATING" without one); with headers, their titles too.
    static void fillStats(platform::DisplayObject& panel, const multiplayer::PlayerRecord* player,
                          bool withHeaders);
    // One history line: match `m` seen from the player of id `ownId`; false when the player is on
    // neither side (the line stays as the art has it).
    static bool fillHistoryLine(platform::DisplayObject& line, const multiplayer::MatchRecord& m,
                                std::int64_t ownId);
    // The result panel of a match: column 1 the player of tag `ownTag`, column 2 the other; waves
    // played, lives left, the ranking after the match and its change (tinted red when 0 or less). A
    // missing row or record shows "_MULTI_STATS_UPDATING" in its place.
    static void fillMatchResult(platform::DisplayObject& panel, const std::string& ownTag,
                                const multiplayer::MatchRecord* match, const multiplayer::PlayerRecord* you,
                                const multiplayer::PlayerRecord* opponent, bool withHeaders = true);
    // One ranking line: rank (from 1) and the player's figures.
    static void fillRankingLine(platform::DisplayObject& line, int rank, const multiplayer::PlayerRecord& p);

    // Seconds as hours (within a day), minutes and seconds, two digits each: "01:02:03".
    static std::string clock(std::int64_t seconds);
    // The wait overlay's text for a progress reply of the search, or none when it has no "elapsed".
    // The estimate needs a finite positive "pointsPerSec": without one it says the estimate failed.
    static std::optional<std::string> searchProgress(const nlohmann::json& reply);
};

}  // namespace brast::gui
