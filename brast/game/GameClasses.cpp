#include "brast/game/GameClasses.hpp"

#include "brast/game/AppFlowMgr.hpp"

#include "brast/game/ACheatPanel.hpp"
#include "brast/game/ADevOptions.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/CampaignLinks.hpp"
#include "brast/game/DevOptions.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "platform/runtime/StaticStates.hpp"
#include "sound/QuorlSound.hpp"

namespace brast::game {

namespace {

// The battle's named sounds go to the sound manager once it is up; a map that is not ready yet (being
// set up or restored) stays silent.
bool playBattleSound(const std::string& name) {
    if (auto* game = AGameContent::getCurrent(); game && !game->gameReady()) return false;
    return sound::QuorlSound::playSound_Mgr(name) != nullptr;
}

void connectBattleSounds() {
    lvld::sprites::effects::BattleSound::player = playBattleSound;
    lvld::sprites::monsters::AMonster::playSound = [](const std::string& name) { playBattleSound(name); };
}

}  // namespace

void GameClasses::registerClasses() {
    // After the battle layers have put their sound hooks back to none.
    platform::StaticStates::add("brast::game::BattleSounds", connectBattleSounds, 50);
    connectBattleSounds();
    platform::StaticStates::add("brast::game::AppFlowMgr", &AppFlowMgr::resetForTests);
    platform::StaticStates::add("brast::game::DevOptions", [] {
        ADevOptions::resetDefaults();
        ACheatPanel::reset();
        DevOptions::hooks = {};
    });
    platform::StaticStates::add("brast::game::Hooks", [] {
        HumanPlayer::openInfoPopup = nullptr;
        HumanPlayer::refreshHud = nullptr;
        MapsCatalog::flowStartMap = nullptr;
        MapsCatalog::playMusic = nullptr;
        MapsCatalog::stopMusic = nullptr;
        CampaignLinks::towerMoves = nullptr;
        CampaignLinks::setTowerMoves = nullptr;
        CampaignLinks::refreshPrices = nullptr;
        CampaignLinks::restored().clear();
    });
    // What the application set up around the map being played.
    platform::StaticStates::add("brast::game::GameLinks", [] {
        GameLinks::reset();
        lvld::Wave::packageLoader = nullptr;
        lvld::sprites::TowerMenuLink::clear();
    });
}

}  // namespace brast::game
