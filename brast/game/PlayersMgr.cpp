#include "brast/game/PlayersMgr.hpp"

#include "brast/game/GameLinks.hpp"
#include "brast/lvld/APlayer.hpp"

#include <stdexcept>
#include <string>

namespace brast::game {

PlayersMgr::PlayersMgr() : PlayersMgr(std::make_shared<lvld::APlayer>("", -1)) {}

PlayersMgr::PlayersMgr(std::shared_ptr<lvld::APlayer> player) {
    if (!player) throw std::invalid_argument("PlayersMgr: no player");
    players_.push_back(player);
    currentPlayer_ = std::move(player);
}

PlayersMgr::~PlayersMgr() {
    destroy();
}

PlayersMgr* PlayersMgr::gI() {
    return GameLinks::get().players;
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
}

}  // namespace brast::game
