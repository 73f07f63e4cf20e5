#pragma once

namespace brast::lvld::sprites::effects {

// Registers the visual effects and the reset of their class-wide state. install() ties them to the
// battle (the map being played runs it when a map starts): critical hits, lives lost, the ice of frozen
// monsters and the flying kill gold, which flies only while the HUD has given its gold counter.
class GfxEffectsClasses {
  public:
    GfxEffectsClasses() = delete;
    static void registerClasses();
    static void install();
    static void uninstall();
    static bool installed() { return installed_; }

  private:
    static inline bool installed_ = false;
};

}  // namespace brast::lvld::sprites::effects
