/*
 * Declares the shot and tower classes to the runtime by name and parent name, then adds callbacks
 * that clear their static state. Shots and the abstract shooter bases go to the class registry
 * directly, while the concrete towers go through SpriteFactory. The callbacks are grouped by the
 * class that owns the state: shots, shooters and towers.
 */
#include "brast/lvld/sprites/towers/TowersClasses.hpp"

#include "brast/lvld/sprites/towers/ATower.hpp"

#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/shoots/AShootAtTarget.hpp"
#include "brast/lvld/sprites/shoots/AShootGroundDot.hpp"
#include "brast/lvld/sprites/shoots/AShootHoming.hpp"
#include "brast/lvld/sprites/shoots/AShootInstant.hpp"
#include "brast/lvld/sprites/shoots/ShootArrow.hpp"
#include "brast/lvld/sprites/shoots/ShootBulletSniper.hpp"
#include "brast/lvld/sprites/shoots/ShootFootmanStrike.hpp"
#include "brast/lvld/sprites/shoots/ShootLava.hpp"
#include "brast/lvld/sprites/shoots/ShootLightningAoe1.hpp"
#include "brast/lvld/sprites/shoots/ShootLightningAoeReducArmor1.hpp"
#include "brast/lvld/sprites/shoots/ShootLightningBounce1.hpp"
#include "brast/lvld/sprites/shoots/ShootPoisonArrow.hpp"
#include "brast/lvld/sprites/towers/TowerArcher1.hpp"
#include "brast/lvld/sprites/towers/TowerArcher3a.hpp"
#include "brast/lvld/sprites/towers/TowerArcher3b.hpp"
#include "brast/lvld/sprites/towers/TowerFootman1.hpp"
#include "brast/lvld/sprites/towers/TowerFootman3a.hpp"
#include "brast/lvld/sprites/towers/TowerFootman3b.hpp"
#include "brast/lvld/sprites/towers/TowerMage1.hpp"
#include "brast/lvld/sprites/towers/TowerMage3a.hpp"
#include "brast/lvld/sprites/towers/TowerMage3b.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/runtime/StaticStates.hpp"

#include <string>

namespace brast::lvld::sprites::towers {

void TowersClasses::registerClasses() {
    auto& reg = platform::ClassRegistry::instance();
    // One prefix serves shots and towers alike, although their C++ classes live in separate
    // namespaces.
    const std::string pkg = "com.quorl.brast.lvld.sprites::";
    // Shots are made by their shooters, never by name; they are registered for their class chain.
    using namespace shoots;
    // The second argument names the parent as plain text, so the compiler does not check it
    // against the C++ base. A class given a new base needs its string changed here too.
    reg.registerType<AShoot>(pkg + "AShoot", pkg + "ASprite");
    reg.registerType<AShootAtTarget>(pkg + "AShootAtTarget", pkg + "AShoot");
    reg.registerType<AShootMoving>(pkg + "AShootMoving", pkg + "AShoot");
    reg.registerType<AShootHoming>(pkg + "AShootHoming", pkg + "AShootMoving");
    reg.registerType<AShootInstant>(pkg + "AShootInstant", pkg + "AShoot");
    reg.registerType<AShootGroundDot>(pkg + "AShootGroundDot", pkg + "AShoot");
    // Both area lightnings hang directly under AShootAtTarget; neither is registered as a child of
    // the other.
    reg.registerType<ShootLightningAoe1>(pkg + "ShootLightningAoe1", pkg + "AShootAtTarget");
    reg.registerType<ShootLightningAoeReducArmor1>(pkg + "ShootLightningAoeReducArmor1",
                                                   pkg + "AShootAtTarget");
    reg.registerType<ShootArrow>(pkg + "ShootArrow", pkg + "AShootHoming");
    reg.registerType<ShootPoisonArrow>(pkg + "ShootPoisonArrow", pkg + "AShootHoming");
    reg.registerType<ShootBulletSniper>(pkg + "ShootBulletSniper", pkg + "AShootHoming");
    reg.registerType<ShootLightningBounce1>(pkg + "ShootLightningBounce1", pkg + "AShootHoming");
    reg.registerType<ShootFootmanStrike>(pkg + "ShootFootmanStrike", pkg + "AShootInstant");
    reg.registerType<ShootLava>(pkg + "ShootLava", pkg + "AShootGroundDot");

    // Bases come before the classes that name them as parent. ASprite and ABuilding, the roots of
    // the two chains, are not registered in this method.
    reg.registerType<AShooter>(pkg + "AShooter", pkg + "ABuilding");
    reg.registerType<ATower>(pkg + "ATower", pkg + "AShooter");
    reg.registerType<ATower_Fearable>(pkg + "ATower_Fearable", pkg + "ATower");
    reg.registerType<ATowerFootman>(pkg + "ATowerFootman", pkg + "ATower");
    // Mages and archers pass through ATower_Fearable, whereas footmen sit directly under ATower. A
    // lookup that follows the registered parents therefore finds ATower_Fearable for the first two
    // only.
    reg.registerType<ATowerMage>(pkg + "ATowerMage", pkg + "ATower_Fearable");
    reg.registerType<ATowerArcher>(pkg + "ATowerArcher", pkg + "ATower_Fearable");
    // A new tower branch needs its own line here, with its C++ type, its name and the kind it
    // belongs to.
    SpriteFactory::registerClass<TowerFootman1>(pkg + "TowerFootman1", pkg + "ATowerFootman");
    SpriteFactory::registerClass<TowerFootman3a>(pkg + "TowerFootman3a", pkg + "ATowerFootman");
    SpriteFactory::registerClass<TowerFootman3b>(pkg + "TowerFootman3b", pkg + "ATowerFootman");
    SpriteFactory::registerClass<TowerMage1>(pkg + "TowerMage1", pkg + "ATowerMage");
    SpriteFactory::registerClass<TowerMage3a>(pkg + "TowerMage3a", pkg + "ATowerMage");
    SpriteFactory::registerClass<TowerMage3b>(pkg + "TowerMage3b", pkg + "ATowerMage");
    SpriteFactory::registerClass<TowerArcher1>(pkg + "TowerArcher1", pkg + "ATowerArcher");
    SpriteFactory::registerClass<TowerArcher3a>(pkg + "TowerArcher3a", pkg + "ATowerArcher");
    SpriteFactory::registerClass<TowerArcher3b>(pkg + "TowerArcher3b", pkg + "ATowerArcher");

    // The callbacks capture nothing and touch only static state, so they do not depend on a
    // particular shot or tower being alive.
    platform::StaticStates::add("brast::lvld::sprites::shoots::AShoot", [] {
        AShoot::battleState().shotLayer.reset();
        AShoot::battleState().groundLayer.reset();
        AShoot::battleState().replayLog.reset();
    });
    platform::StaticStates::add("brast::lvld::sprites::towers::AShooter", [] {
        // These hooks are empty after a reset, so whoever installs them has to do so again.
        AShooter::skillValue = nullptr;
        AShooter::showCritical = nullptr;
    });
    platform::StaticStates::add("brast::lvld::sprites::towers::ATower", [] {
        // The remaining count and the tower being moved are cleared together, so that neither
        // outlives the other.
        ATower::battleState().reallocationLeft = 0;
        ATower::battleState().reallocatingTower.reset();
        ATower::setHudInput = nullptr;
        ATower::showBossFreeze = nullptr;
        ATower::hideBossFreeze = nullptr;
    });
}

}  // namespace brast::lvld::sprites::towers
