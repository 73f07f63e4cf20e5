#include "brast/game/GameClasses.hpp"

#include "brast/game/ACheatPanel.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace brast::game {

void GameClasses::registerClasses() {
    platform::StaticStates::add("brast::game::ACheatPanel", [] { ACheatPanel::reset(); });
    // What the application set up around the map being played.
    platform::StaticStates::add("brast::game::GameLinks", [] {
        GameLinks::reset();
        lvld::sprites::TowerMenuLink::clear();
    });
}

}  // namespace brast::game
