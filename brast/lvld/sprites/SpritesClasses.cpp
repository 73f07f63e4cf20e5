#include "brast/lvld/sprites/SpritesClasses.hpp"

#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"
#include "brast/lvld/sprites/APlaceable.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/gfx/AMCWithAnim.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections_RepShoot.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates_RepShoot.hpp"

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/ClassRegistry.hpp"

namespace brast::lvld::sprites {

void SpritesClasses::registerClasses() {
    auto& reg = platform::ClassRegistry::instance();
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
}

}  // namespace brast::lvld::sprites
