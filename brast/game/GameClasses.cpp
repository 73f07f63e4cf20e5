#include "brast/game/GameClasses.hpp"

#include "brast/game/AppFlowMgr.hpp"

#include "brast/game/ACheatPanel.hpp"
#include "brast/game/ADevOptions.hpp"
#include "brast/game/CampaignLinks.hpp"
#include "brast/game/DevOptions.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace brast::game {

void GameClasses::registerClasses() {
    platform::StaticStates::add("brast::game::AppFlowMgr", &AppFlowMgr::resetForTests);
    platform::StaticStates::add("brast::game::DevOptions", [] {
        ADevOptions::resetDefaults();
        ACheatPanel::reset();
        DevOptions::hooks = {};
    });
    platform::StaticStates::add("brast::game::Hooks", [] {
        HumanPlayer::openInfoPopup = nullptr;
        HumanPlayer::refreshHud = nullptr;
        MapsCatalog::startMap = nullptr;
        MapsCatalog::playMusic = nullptr;
        MapsCatalog::stopMusic = nullptr;
        CampaignLinks::towerMoves = nullptr;
        CampaignLinks::setTowerMoves = nullptr;
        CampaignLinks::refreshPrices = nullptr;
        CampaignLinks::restored().clear();
    });
}

}  // namespace brast::game
