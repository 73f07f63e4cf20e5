/*
 * Keeps the single live manager and its one player, held both in the list and as the current
 * player. Construction registers the instance in current_, and destroy() or the destructor frees
 * that place for the next one.
 */
#include "brast/game/PlayersMgr.hpp"

#include "brast/lvld/APlayer.hpp"

#include <stdexcept>
#include <string>

namespace brast::game {

PlayersMgr::PlayersMgr() : PlayersMgr(makePlayer ? makePlayer() : std::make_shared<lvld::APlayer>("", -1)) {}

PlayersMgr::PlayersMgr(std::shared_ptr<lvld::APlayer> player) {
    // Both constructors pass through these checks, and a throw leaves the registered instance
    // untouched.
    if (current_) throw std::logic_error("singleton");
    if (!player) throw std::invalid_argument("PlayersMgr: no player");
    current_ = this;
    players_.push_back(player);
    currentPlayer_ = std::move(player);
}

PlayersMgr::~PlayersMgr() {
    if (current_ == this) destroy();
}

std::shared_ptr<lvld::APlayer> PlayersMgr::getPlayerById(std::int64_t id) const {
    if (id == -1) return nullptr;
    for (const auto& p : players_)
        if (p && p->id() == id) return p;
    throw std::invalid_argument("PlayersMgr::getPlayerById no player with id " + std::to_string(id));
}

void PlayersMgr::destroy() {
    for (const auto& p : players_)
        if (p) p->destroy();
    players_.clear();
    currentPlayer_.reset();
    if (current_ == this) current_ = nullptr;
}

}  // namespace brast::game
