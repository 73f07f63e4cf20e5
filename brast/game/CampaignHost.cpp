#include "brast/game/CampaignHost.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "sound/QuorlSound.hpp"

namespace brast::game {

namespace {

HumanPlayer* human() {
    auto* players = PlayersMgr::gI();
    return players ? dynamic_cast<HumanPlayer*>(players->currentPlayer().get()) : nullptr;
}

}  // namespace

bool CampaignHost::playSound(const std::string& name) {
    if (auto* game = AGameContent::getCurrent(); game && !game->gameReady()) return false;
    return sound::QuorlSound::playSound_Mgr(name) != nullptr;
}

bool CampaignHost::firstSight(const std::string& kind) {
    HumanPlayer* p = human();
    return p ? p->registerMonsterSeen(kind) : false;
}

void CampaignHost::countKill(const std::string& kind) {
    if (HumanPlayer* p = human()) p->addMonsterKilled(kind);
}

void CampaignHost::tutorialCell(int column, int row, int index) {
    if (const auto& tutorial = GameLinks::get().tutorial) tutorial->registerTutorialCell(column, row, index);
}

void CampaignHost::buildingTapped() {
    if (const auto& tutorial = GameLinks::get().tutorial) tutorial->buildingTapped();
}

}  // namespace brast::game
