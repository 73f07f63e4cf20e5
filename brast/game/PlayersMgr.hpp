#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brast::lvld {
class APlayer;
}

namespace brast::game {

// The players of the loaded save slot: exactly one, the slot's human player, who is also the current
// player whose gold, lives, skills and equipment every battle part uses. One instance at a time.
class PlayersMgr {
  public:
    // Makes the slot's human player; the human player's owner sets it. By default a plain player
    // record with no name and id -1.
    static inline std::function<std::shared_ptr<lvld::APlayer>()> makePlayer;

    // Throws std::logic_error("singleton") when an instance exists.
    PlayersMgr();
    // The manager of a slot whose human player is already made (the slot store loads it).
    explicit PlayersMgr(std::shared_ptr<lvld::APlayer> player);
    ~PlayersMgr();
    PlayersMgr(const PlayersMgr&) = delete;
    PlayersMgr& operator=(const PlayersMgr&) = delete;

    static PlayersMgr* gI() { return current_; }

    const std::shared_ptr<lvld::APlayer>& currentPlayer() const { return currentPlayer_; }
    const std::vector<std::shared_ptr<lvld::APlayer>>& players() const { return players_; }
    // -1 gives none; an id that no player has throws std::invalid_argument naming it.
    std::shared_ptr<lvld::APlayer> getPlayerById(std::int64_t id) const;
    // Destroys every player; the instance is then no longer current.
    void destroy();

  private:
    static inline PlayersMgr* current_ = nullptr;
    std::vector<std::shared_ptr<lvld::APlayer>> players_;
    std::shared_ptr<lvld::APlayer> currentPlayer_;
};

}  // namespace brast::game
