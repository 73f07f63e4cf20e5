#pragma once

namespace brast::lvld::sprites {

// The classes of the map sprites with the class registry: the four unit clip classes that the art's
// unit symbols extend ("com.quorl.brast.lvld.sprites::MCWithDirections" ...), also as the asset base
// kinds of those symbols, and the sprite base classes (instance tests by name). Part of the start-up
// step of app/RegisterClasses.hpp. Run once at start-up, before the game's asset packages are
// loaded; running it again changes nothing.
class SpritesClasses {
  public:
    SpritesClasses() = delete;
    static void registerClasses();
};

}  // namespace brast::lvld::sprites
