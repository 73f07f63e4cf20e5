#include "brast/game/GameClasses.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace brast::game {

void GameClasses::registerClasses() {
    // What the application set up around the map being played.
    platform::StaticStates::add("brast::game::GameLinks", [] {
        GameLinks::reset();
        lvld::sprites::TowerMenuLink::clear();
    });
}

}  // namespace brast::game
