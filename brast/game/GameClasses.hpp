#pragma once

namespace brast::game {

// The game layer's part of the start-up step (app/RegisterClasses.hpp): the resets of its class-level
// state (developer options and panel, the hooks of the player, the catalogue and the skills).
class GameClasses {
  public:
    GameClasses() = delete;
    static void registerClasses();
};

}  // namespace brast::game
