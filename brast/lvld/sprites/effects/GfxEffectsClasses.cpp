/*
 * Registers the effect classes and ties the visual effects to the battle through callbacks held by
 * the battle's own classes. install fills the callbacks; uninstall empties them and takes down the
 * ice still shown. A single map holds the overlay of each frozen monster, so that the ice put on
 * by one call can be found and removed by a later one.
 */
#include "brast/lvld/sprites/effects/GfxEffectsClasses.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/effects/ABossFreeze.hpp"
#include "brast/lvld/sprites/effects/AGfxEffect.hpp"
#include "brast/lvld/sprites/effects/AIceOverlay.hpp"
#include "brast/lvld/sprites/effects/Critical.hpp"
#include "brast/lvld/sprites/effects/FreezeEffect.hpp"
#include "brast/lvld/sprites/effects/GfxFreezeEffect.hpp"
#include "brast/lvld/sprites/effects/GoldGain.hpp"
#include "brast/lvld/sprites/effects/LoseLifeEffect.hpp"
#include "brast/lvld/sprites/effects/SkeletonFreeze.hpp"
#include "brast/lvld/sprites/effects/TrollFreeze.hpp"
#include "brast/lvld/sprites/effects/TrollHeal.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/monsters/AMonsterFlying.hpp"
#include "brast/lvld/sprites/monsters/Monster_BossTroll.hpp"
#include "brast/lvld/sprites/towers/AShooter.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/runtime/StaticStates.hpp"

#include <map>
#include <string>

namespace brast::lvld::sprites::effects {

namespace {

// The ice of each frozen monster, while its freeze lasts.
std::map<const monsters::AMonster*, std::shared_ptr<GfxFreezeEffect>>& iceOfMonsters() {
    // The monster's address serves only as a key; nothing here reaches the monster through it.
    static std::map<const monsters::AMonster*, std::shared_ptr<GfxFreezeEffect>> ice;
    return ice;
}

// Ice already held is removed first, so turning it on twice leaves one overlay, and turning it off
// with none held does nothing.
void showIce(monsters::AMonster& monster, bool on) {
    auto& ice = iceOfMonsters();
    auto it = ice.find(&monster);
    if (it != ice.end()) {
        it->second->destroyEffect();
        ice.erase(it);
    }
    if (!on) return;
    if (auto made = EffectClip::create<GfxFreezeEffect>()) {
        made->showAt(monster);
        // Only the overlay's parts are put on display, so this entry is what keeps the overlay
        // itself alive until its parts have to be removed.
        ice[&monster] = made;
    }
}

// Gives the gold straight to the current player of the monster's clock; without a clock or a
// player nothing is credited.
void creditAtOnce(monsters::AMonster& monster, int gold) {
    if (auto clock = monster.lvlD())
        if (const auto& player = clock->currentPlayer()) player->changeResources(gold, 0, false, "none");
}

}  // namespace

void GfxEffectsClasses::registerClasses() {
    auto& reg = platform::ClassRegistry::instance();
    const std::string pkg = "com.quorl.brast.lvld.sprites::";
    // Each class comes after the parent it names, such as EffectClip, then AGfxEffect, then
    // Critical; keep that order when adding one.
    reg.registerType<EffectClip>(pkg + "EffectClip", "platform::MovieClip");
    reg.registerType<AGfxEffect>(pkg + "AGfxEffect", pkg + "EffectClip");
    reg.registerType<Critical>(pkg + "Critical", pkg + "AGfxEffect");
    reg.registerType<LoseLifeEffect>(pkg + "LoseLifeEffect", pkg + "AGfxEffect");
    reg.registerType<TrollHeal>(pkg + "TrollHeal", pkg + "AGfxEffect");
    reg.registerType<GoldGain>(pkg + "GoldGain", pkg + "EffectClip");
    reg.registerType<AIceOverlay>(pkg + "AIceOverlay", pkg + "EffectClip");
    reg.registerType<GfxFreezeEffect>(pkg + "GfxFreezeEffect", pkg + "AIceOverlay");
    reg.registerType<ABossFreeze>(pkg + "ABossFreeze", pkg + "AIceOverlay");
    reg.registerType<TrollFreeze>(pkg + "TrollFreeze", pkg + "ABossFreeze");
    reg.registerType<SkeletonFreeze>(pkg + "SkeletonFreeze", pkg + "ABossFreeze");
    // The reset of the class-wide state. uninstall returns early when nothing is installed, but
    // the coin counter and the two body corners are cleared either way.
    platform::StaticStates::add("brast::lvld::sprites::effects::GfxEffectsClasses", [] {
        uninstall();
        GoldGain::reset();
        LoseLifeEffect::bodyTopLeft.reset();
        LoseLifeEffect::bodyBottomRight.reset();
    });
}

void GfxEffectsClasses::install() {
    towers::AShooter::showCritical = [](towers::AShooter&, double x, double y) {
        // The returned mark can be dropped: once subscribed to the level clock it keeps itself
        // alive until its last tick.
        Critical::showAtPoint(x, y);
    };
    monsters::AMonster::loseLifeEffect = [](monsters::AMonster& monster) {
        // Art that is not loaded gives null here, and the life is then lost without a visual.
        if (auto made = EffectClip::create<LoseLifeEffect>()) made->showAt(monster);
    };
    FreezeEffect::overlay = showIce;
    monsters::AMonster::goldGain = [](monsters::AMonster& monster, int gold) {
        // In a match, or without the HUD's counter, the gold comes at once.
        auto* map = MapContainer::getCurrent();
        const bool multiplayer = map && map->settings.multiplayer;
        // The coin is null in multiplayer, when the HUD or its icon is gone, or when the art is
        // not loaded, so these cases share the direct credit below.
        auto coin = (!multiplayer && GoldGain::hasCounter()) ? EffectClip::create<GoldGain>() : nullptr;
        if (!coin) {
            creditAtOnce(monster, gold);
            // Keeps the two ways apart: the gold is credited here or by the coin on arrival, not
            // by both.
            return;
        }
        coin->init(monster, gold);
    };
    monsters::Monster_BossTroll::showHeal = [](monsters::AMonster& healed, double total) {
        if (auto heal = EffectClip::create<TrollHeal>()) {
            heal->showAt(healed);
            heal->setTotalHeal(total);
        }
    };
    towers::ATower::showBossFreeze = [](towers::ATower& tower, bool troll) {
        ABossFreeze::freezeTower(tower, troll);
    };
    towers::ATower::hideBossFreeze = [](towers::ATower& tower) { ABossFreeze::thawTower(tower); };
    // Ballistae hurt flyers more, by their skill; the other buildings by nothing more.
    monsters::AMonsterFlying::flyingBonusOf = [](const ABuilding& attacker) {
        // Cast as a pointer, so a building that is no ABaseShooter gives null, and with it a bonus
        // of 0, instead of an exception.
        const auto* ballista = dynamic_cast<const ballista::ABaseShooter*>(&attacker);
        return ballista ? ballista->flyerBonus() : 0.0;
    };
    // Tells uninstall that there is something to undo.
    installed_ = true;
}

void GfxEffectsClasses::uninstall() {
    // A repeated call stops here, for example when the static reset runs after the battle has
    // already uninstalled.
    if (!installed_) return;
    // Mirrors install: a callback set there needs its line here, or it would still be called after
    // the effects are gone.
    towers::AShooter::showCritical = nullptr;
    monsters::AMonster::loseLifeEffect = nullptr;
    FreezeEffect::overlay = nullptr;
    monsters::AMonster::goldGain = nullptr;
    monsters::Monster_BossTroll::showHeal = nullptr;
    towers::ATower::showBossFreeze = nullptr;
    towers::ATower::hideBossFreeze = nullptr;
    monsters::AMonsterFlying::flyingBonusOf = nullptr;
    // The parts are taken off the monsters before the overlays are let go, since clearing the map
    // alone would leave them on display. destroyEffect does not touch the map, so the loop stays
    // valid.
    for (auto& [monster, ice] : iceOfMonsters()) ice->destroyEffect();
    iceOfMonsters().clear();
    installed_ = false;
}

}  // namespace brast::lvld::sprites::effects
