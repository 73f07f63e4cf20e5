#pragma once
// The one start-up step that gives the runtime the game's classes and asset base kinds, and the resets
// of every class-level state (platform::StaticStates): each layer registers its own, lowest layer first. The
// program runs it before it loads any package; tests and benchmarks through tests/support/GameClasses.hpp.
// Header-only, so that programs that do not link the app library can run it too. Running it again changes
// nothing.
#include "brast/equip/EquipClasses.hpp"
#include "brast/game/GameClasses.hpp"
#include "brast/gui/RegisterClasses.hpp"
#include "brast/lvld/sprites/SpritesClasses.hpp"
#include "brast/lvld/sprites/ballista/BallistaClasses.hpp"
#include "brast/lvld/sprites/effects/GfxEffectsClasses.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"
#include "brast/lvld/sprites/spells/SpellsClasses.hpp"
#include "brast/lvld/sprites/towers/TowersClasses.hpp"
#include "brast/parseid/RegisterClasses.hpp"
#include "brast/skills/SkillsClasses.hpp"
#include "i18n/RegisterClasses.hpp"
#include "launcher/RegisterClasses.hpp"
#include "net/RegisterClasses.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "sound/RegisterClasses.hpp"
#include "tools/RegisterClasses.hpp"

namespace app {

inline void registerClasses(platform::AssetLibrary& assets = platform::AssetLibrary::gI()) {
    tools::registerClasses(assets);
    sound::registerClasses();
    i18n::registerClasses();
    launcher::registerClasses();
    net::registerClasses();
    brast::equip::EquipClasses::registerClasses();
    brast::lvld::sprites::SpritesClasses::registerClasses();
    brast::lvld::sprites::monsters::MonstersClasses::registerClasses();
    brast::lvld::sprites::towers::TowersClasses::registerClasses();
    brast::lvld::sprites::ballista::BallistaClasses::registerClasses();
    brast::lvld::sprites::spells::SpellsClasses::registerClasses();
    brast::lvld::sprites::effects::GfxEffectsClasses::registerClasses();
    brast::game::GameClasses::registerClasses();
    brast::skills::SkillsClasses::registerClasses();
    brast::parseid::registerClasses(assets);
    brast::gui::registerClasses();
}

}  // namespace app
