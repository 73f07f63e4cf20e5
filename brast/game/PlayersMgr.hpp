#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace brast::lvld {
class APlayer;
}

namespace brast::game {

// The players of the loaded save slot: exactly one, the slot's human player, who is also the current
// player whose gold, lives, skills and equipment every battle part uses. The application flow holds the
// slot's; whoever starts a map hands it to the map's battle (its links), where gI() finds it.
class PlayersMgr {
  public:
    // With a plain player record (no name, id -1).
    PlayersMgr();
    // The manager of a slot whose human player is already made (the slot store loads it, a map started
    // without a slot makes a guest).
    explicit PlayersMgr(std::shared_ptr<lvld::APlayer> player);
    ~PlayersMgr();
    PlayersMgr(const PlayersMgr&) = delete;
    PlayersMgr& operator=(const PlayersMgr&) = delete;

    // The players of the map being played (none outside a map, or when its starter gave none).
    static PlayersMgr* gI();

    const std::shared_ptr<lvld::APlayer>& currentPlayer() const { return currentPlayer_; }
    const std::vector<std::shared_ptr<lvld::APlayer>>& players() const { return players_; }
    // -1 gives none; an id that no player has throws std::invalid_argument naming it.
    std::shared_ptr<lvld::APlayer> getPlayerById(std::int64_t id) const;
    // Destroys every player.
    void destroy();

  private:
    std::vector<std::shared_ptr<lvld::APlayer>> players_;
    std::shared_ptr<lvld::APlayer> currentPlayer_;
};

}  // namespace brast::game
