/*
 * Enters the ballista, its marker and its bolts into the class registry, each under its own name
 * together with its parent's. One call does it, and the same call hands over a function that
 * clears the class-wide state of the ballistae and of the marker.
 */
#include "brast/lvld/sprites/ballista/BallistaClasses.hpp"

#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/ballista/BaseShootTarget.hpp"
#include "brast/lvld/sprites/ballista/BaseShooterL1_Rot.hpp"
#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/lvld/sprites/shoots/AShootBase.hpp"
#include "brast/lvld/sprites/shoots/ShootBase_Arrow.hpp"
#include "brast/lvld/sprites/shoots/ShootBase_ArrowMagic.hpp"
#include "brast/lvld/sprites/shoots/ShootBase_ArrowPoison.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/runtime/StaticStates.hpp"

#include <string>

namespace brast::lvld::sprites::ballista {

void BallistaClasses::registerClasses() {
    auto& reg = platform::ClassRegistry::instance();
    const std::string pkg = "com.quorl.brast.lvld.sprites::";
    using namespace shoots;
    // The second string has to match the name under which the parent is registered: the three
    // arrows below point at the AShootBase entered here.
    reg.registerType<AShootBase>(pkg + "AShootBase", pkg + "AShootMoving");
    reg.registerType<ShootBase_Arrow>(pkg + "ShootBase_Arrow", pkg + "AShootBase");
    reg.registerType<ShootBase_ArrowPoison>(pkg + "ShootBase_ArrowPoison", pkg + "AShootBase");
    reg.registerType<ShootBase_ArrowMagic>(pkg + "ShootBase_ArrowMagic", pkg + "AShootBase");
    reg.registerType<ABaseShooter>(pkg + "ABaseShooter", pkg + "AShooter");
    SpriteFactory::registerClass<BaseShooterL1_Rot>(pkg + "BaseShooterL1_Rot", pkg + "ABaseShooter");
    reg.registerType<BaseShootTarget>(pkg + "BaseShootTarget", pkg + "ASprite");
    // The function captures nothing and does not run here. When it runs, the lists of ballistae
    // are cleared before the marker is let go.
    platform::StaticStates::add("brast::lvld::sprites::ballista::ABaseShooter", [] {
        ABaseShooter::resetAll();
        BaseShootTarget::resetAll();
    });
}

}  // namespace brast::lvld::sprites::ballista
