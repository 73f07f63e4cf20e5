/*
 * Enters the class tree of the map sprites into the class registry under qualified names, and
 * announces the unit clip classes to the asset library. Each entry names its superclass, and a
 * superclass is entered before the classes under it: the clips first, then the sprite bases from
 * general to special, then the walls on top of them.
 */
#include "brast/lvld/sprites/SpritesClasses.hpp"

#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"
#include "brast/lvld/sprites/APlaceable.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/gfx/AMCWithAnim.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections_RepShoot.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates_RepShoot.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/lvld/sprites/walls/AWallRetaliating.hpp"
#include "brast/lvld/sprites/walls/Wall1.hpp"
#include "brast/lvld/sprites/walls/Wall3a.hpp"
#include "brast/lvld/sprites/walls/Wall3b.hpp"

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/ClassRegistry.hpp"

namespace brast::lvld::sprites {

void SpritesClasses::registerClasses() {
    auto& reg = platform::ClassRegistry::instance();
    // The registered names are flat: the C++ namespaces gfx and walls do not show in them, so
    // gfx::MCWithStates is entered as this prefix followed by MCWithStates.
    const std::string pkg = "com.quorl.brast.lvld.sprites::";
    reg.registerType<gfx::AMCWithAnim>(pkg + "AMCWithAnim", "platform::MovieClip");
    reg.registerDefault<gfx::MCWithDirections>(pkg + "MCWithDirections", pkg + "AMCWithAnim");
    reg.registerDefault<gfx::MCWithDirections_RepShoot>(pkg + "MCWithDirections_RepShoot",
                                                        pkg + "MCWithDirections");
    reg.registerDefault<gfx::MCWithStates>(pkg + "MCWithStates", pkg + "AMCWithAnim");
    reg.registerDefault<gfx::MCWithStates_RepShoot>(pkg + "MCWithStates_RepShoot", pkg + "MCWithStates");
    // The art's unit symbols name these clips as their base kinds.
    for (const char* clip :
         {"MCWithDirections", "MCWithDirections_RepShoot", "MCWithStates", "MCWithStates_RepShoot"}) {
        // A fresh kind for each clip, as it is moved away at the end of the round. Its superName
        // is the plain movie clip, though the registry entries above put AMCWithAnim in between.
        platform::BaseKind kind;
        kind.name = clip;
        kind.className = pkg + clip;
        kind.superName = "platform::MovieClip";
        kind.clip = true;
        platform::AssetLibrary::gI().registerBaseKind(std::move(kind));
    }
    reg.registerType<ASprite>(pkg + "ASprite", "platform::EventDispatcher");
    reg.registerType<ACellSprite>(pkg + "ACellSprite", pkg + "ASprite");
    reg.registerType<APlaceable>(pkg + "APlaceable", pkg + "ACellSprite");
    reg.registerType<ABuilding>(pkg + "ABuilding", pkg + "APlaceable");
    // The walls.
    reg.registerType<walls::AWall>(pkg + "AWall", pkg + "ABuilding");
    // The concrete walls go through the factory, whose make takes a class name; their bases are
    // entered in the registry alone.
    SpriteFactory::registerClass<walls::Wall1>(pkg + "Wall1", pkg + "AWall");
    SpriteFactory::registerClass<walls::Wall3a>(pkg + "Wall3a", pkg + "AWall");
    reg.registerType<walls::AWallRetaliating>(pkg + "AWallRetaliating", pkg + "AWall");
    SpriteFactory::registerClass<walls::Wall3b>(pkg + "Wall3b", pkg + "AWallRetaliating");
}

}  // namespace brast::lvld::sprites
