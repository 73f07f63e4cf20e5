#pragma once

#include <memory>
#include <string>
#include <vector>

namespace brast::lvld {
class APlayer;
}

namespace brast::game {

// The state hash of a battle: every living sprite of the players (class, cell, level and branch of
// buildings), every monster still on the map (class, cell, position, life) and each player's gold and
// lives, hashed with SHA-256. Two runs of a battle with the same seed, map, inputs and layout give the
// same digest.
class BattleDigest {
  public:
    BattleDigest() = delete;

    // The text that is hashed (one line per entry), for diagnostics.
    static std::string stateText(const std::vector<std::shared_ptr<lvld::APlayer>>& players);
    static std::string digest(const std::vector<std::shared_ptr<lvld::APlayer>>& players);
};

}  // namespace brast::game
