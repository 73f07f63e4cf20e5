#pragma once
// A player as the game server sends it (the rows "joueur", "opponent" and each of "joueurs"), with the
// server's field names.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace brast::multiplayer {

class PlayerRecord {
  public:
    PlayerRecord() = default;
    explicit PlayerRecord(const nlohmann::json& row) { update(row); }

    // Copies every field the row holds; other keys are ignored, absent fields keep their values.
    void update(const nlohmann::json& row);

    std::int64_t id = 0;
    std::string name;
    std::int64_t level = 0, ilevel = 0;
    std::int64_t lastPing = 0, lastLogin = 0;
    std::int64_t m_win = 0, m_loss = 0, m_draw = 0, m_error = 0;
    std::int64_t elo = 0, eloMax = 0;
    std::string rewardsMulti;
};

}  // namespace brast::multiplayer
