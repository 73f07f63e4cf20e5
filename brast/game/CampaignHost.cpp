/*
 * Passes the monsters met and killed in a battle on to the current player's record.
 */
#include "brast/game/CampaignHost.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/game/PlayersMgr.hpp"

namespace brast::game {

namespace {

HumanPlayer* human() {
    auto* players = PlayersMgr::gI();
    return players ? dynamic_cast<HumanPlayer*>(players->currentPlayer().get()) : nullptr;
}

}  // namespace

// Without a human player nothing is recorded and the answer is false, as for a kind already met.
bool CampaignHost::firstSight(const std::string& kind) {
    HumanPlayer* p = human();
    return p ? p->registerMonsterSeen(kind) : false;
}

void CampaignHost::countKill(const std::string& kind) {
    if (HumanPlayer* p = human()) p->addMonsterKilled(kind);
}

}  // namespace brast::game
