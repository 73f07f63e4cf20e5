#pragma once

namespace brast::lvld::sprites::towers {

// Registers the shooters, the tower kinds and their branches (with the sprite factory, under the names
// the sprite catalogue uses) and the shot classes.
class TowersClasses {
  public:
    TowersClasses() = delete;

    static void registerClasses();
};

}  // namespace brast::lvld::sprites::towers
