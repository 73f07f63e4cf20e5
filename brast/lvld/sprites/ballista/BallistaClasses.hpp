#pragma once

namespace brast::lvld::sprites::ballista {

// Registers the ballistae, their marker and their bolts, and the reset of their class-wide state.
class BallistaClasses {
  public:
    BallistaClasses() = delete;
    static void registerClasses();
};

}  // namespace brast::lvld::sprites::ballista
