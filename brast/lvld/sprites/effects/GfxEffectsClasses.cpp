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
#include "brast/rules/BattleParts.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/runtime/StaticStates.hpp"

#include <map>
#include <string>

namespace brast::lvld::sprites::effects {

namespace {

// What the effects keep of one battle: whether they are installed in it, and the ice of each frozen
// monster while its freeze lasts.
struct BattleEffects {
    bool installed = false;
    std::map<const monsters::AMonster*, std::shared_ptr<GfxFreezeEffect>> ice;
};

BattleEffects* runningEffects() {
    auto* effects = rules::BattleParts::runningPart<BattleEffects>();
    return effects && effects->installed ? effects : nullptr;
}

void creditAtOnce(monsters::AMonster& monster, int gold) {
    if (auto clock = monster.lvlD())
        if (const auto& player = clock->currentPlayer()) player->changeResources(gold, 0, false, "none");
}

}  // namespace

void GfxEffectsClasses::registerClasses() {
    auto& reg = platform::ClassRegistry::instance();
    const std::string pkg = "com.quorl.brast.lvld.sprites::";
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
    platform::StaticStates::add("brast::lvld::sprites::effects::GfxEffectsClasses", [] {
        uninstall();
        GoldGain::reset();
        LoseLifeEffect::bodyTopLeft().reset();
        LoseLifeEffect::bodyBottomRight().reset();
    });
}

void GfxEffectsClasses::install() {
    if (auto* battle = rules::BattleParts::running()) battle->part<BattleEffects>().installed = true;
}

void GfxEffectsClasses::uninstall() {
    auto* effects = runningEffects();
    if (!effects) return;
    for (auto& [monster, ice] : effects->ice) ice->destroyEffect();
    effects->ice.clear();
    effects->installed = false;
}

bool GfxEffectsClasses::installed() {
    return runningEffects() != nullptr;
}

void GfxEffectsClasses::showCritical(double x, double y) {
    if (installed()) Critical::showAtPoint(x, y);
}

void GfxEffectsClasses::showLoseLife(monsters::AMonster& monster) {
    if (!installed()) return;
    if (auto made = EffectClip::create<LoseLifeEffect>()) made->showAt(monster);
}

void GfxEffectsClasses::showIce(monsters::AMonster& monster, bool on) {
    auto* effects = runningEffects();
    if (!effects) return;
    auto& ice = effects->ice;
    auto it = ice.find(&monster);
    if (it != ice.end()) {
        it->second->destroyEffect();
        ice.erase(it);
    }
    if (!on) return;
    if (auto made = EffectClip::create<GfxFreezeEffect>()) {
        made->showAt(monster);
        ice[&monster] = made;
    }
}

bool GfxEffectsClasses::flyGold(monsters::AMonster& monster, int gold) {
    if (!installed()) return false;
    // In a match, or without the HUD's counter, the gold comes at once.
    auto* map = MapContainer::getCurrent();
    const bool multiplayer = map && map->settings.multiplayer;
    auto coin = (!multiplayer && GoldGain::hasCounter()) ? EffectClip::create<GoldGain>() : nullptr;
    if (!coin) {
        creditAtOnce(monster, gold);
        return true;
    }
    coin->init(monster, gold);
    return true;
}

bool GfxEffectsClasses::showHeal(monsters::AMonster& healed, double total) {
    if (!installed()) return false;
    if (auto heal = EffectClip::create<TrollHeal>()) {
        heal->showAt(healed);
        heal->setTotalHeal(total);
    }
    return true;
}

void GfxEffectsClasses::freezeTower(towers::ATower& tower, bool troll) {
    if (installed()) ABossFreeze::freezeTower(tower, troll);
}

void GfxEffectsClasses::thawTower(towers::ATower& tower) {
    if (installed()) ABossFreeze::thawTower(tower);
}

double GfxEffectsClasses::flyingBonusOf(const ABuilding& attacker) {
    if (!installed()) return 0.0;
    // Ballistae hurt flyers more, by their skill; the other buildings by nothing more.
    const auto* ballista = dynamic_cast<const ballista::ABaseShooter*>(&attacker);
    return ballista ? ballista->flyerBonus() : 0.0;
}

}  // namespace brast::lvld::sprites::effects
