#pragma once

namespace brast::lvld::sprites::spells {

// Registers the spells and the reset of their class-wide state.
class SpellsClasses {
  public:
    SpellsClasses() = delete;
    static void registerClasses();
};

}  // namespace brast::lvld::sprites::spells
