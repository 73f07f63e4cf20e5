/*
 * Enters the spell types in the platform's class registry, each under its qualified name together
 * with the name of its parent, so that the chain from a concrete spell up to AShootAtTarget is
 * known by name.
 */
#include "brast/lvld/sprites/spells/SpellsClasses.hpp"

#include "brast/lvld/sprites/spells/ASpell.hpp"
#include "brast/lvld/sprites/spells/ASpellShake.hpp"
#include "brast/lvld/sprites/spells/SpellBerserk.hpp"
#include "brast/lvld/sprites/spells/SpellCooldowns.hpp"
#include "brast/lvld/sprites/spells/SpellFirebolt.hpp"
#include "brast/lvld/sprites/spells/SpellFreeze.hpp"
#include "brast/lvld/sprites/spells/SpellMegaBomb.hpp"
#include "platform/display/ClassRegistry.hpp"

#include <string>

namespace brast::lvld::sprites::spells {

void SpellsClasses::registerClasses() {
    auto& reg = platform::ClassRegistry::instance();
    const std::string pkg = "com.quorl.brast.lvld.sprites::";
    // Spells are made by the spell buttons and the chest, never by name; registered for their class chain.
    reg.registerType<ASpell>(pkg + "ASpell", pkg + "AShootAtTarget");
    // Parents are given as plain strings that the compiler can't compare with the C++ base
    // classes, so a change of base has to be repeated here.
    reg.registerType<ASpellShake>(pkg + "ASpellShake", pkg + "ASpell");
    reg.registerType<SpellFirebolt>(pkg + "SpellFirebolt", pkg + "ASpellShake");
    reg.registerType<SpellFreeze>(pkg + "SpellFreeze", pkg + "ASpellShake");
    reg.registerType<SpellMegaBomb>(pkg + "SpellMegaBomb", pkg + "ASpellShake");
    // Berserk hangs directly under ASpell, unlike the three spells above that shake the view.
    reg.registerType<SpellBerserk>(pkg + "SpellBerserk", pkg + "ASpell");
}

}  // namespace brast::lvld::sprites::spells
