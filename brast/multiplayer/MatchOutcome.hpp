#pragma once
// What the end of a match shows: the match row as it ended, seen from the player's tag, and both
// players' records with their rankings after the match (none: still being updated). The map's end
// reads its popup and its ranking reward from it; the result panel its figures.
#include "brast/multiplayer/MatchRecord.hpp"
#include "brast/multiplayer/PlayerRecord.hpp"

#include <optional>
#include <string>

namespace brast::multiplayer {

class MatchOutcome {
  public:
    enum class Result { Won, Lost, Draw, Unknown };

    MatchRecord match;
    std::string ownTag = "1", opponentTag = "2";
    std::optional<PlayerRecord> you, opponent;
    // A line added to the result's text (a disconnection, the opponent leaving).
    std::string extra;

    Result result() const {
        if (match.endResult == "win" + ownTag) return Result::Won;
        if (match.endResult == "win" + opponentTag) return Result::Lost;
        if (match.endResult == "draw") return Result::Draw;
        return Result::Unknown;
    }
    // The player's ranking before the match and after it (the server's change added).
    std::int64_t oldElo() const { return match.side(ownTag).oldElo; }
    std::int64_t newElo() const { return match.side(ownTag).oldElo + match.side(ownTag).endEloChange; }
};

}  // namespace brast::multiplayer
