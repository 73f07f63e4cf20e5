/*
 * Answers blows with an area strike around the wall. The constructor and init settle the damage,
 * the waiting time, the clip and the struck cells; then takeDamage decides whether a strike
 * starts, the attack state moves the clip one frame per call, and the return to the default state
 * restarts the wait. These steps share lastAttackTick, attackPeriod and the clip's current frame.
 * Until init has set a positive attackPeriod, no blow can provoke a strike.
 */
#include "brast/lvld/sprites/walls/AWallRetaliating.hpp"

#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cmath>

namespace brast::lvld::sprites::walls {

AWallRetaliating::AWallRetaliating(std::string contentClassString, int startCaseX, int startCaseY,
                                   const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : AWall(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    // A fake wall keeps a strikeDamage of 0.
    if (fake) return;
    const int playerLevel = owner ? owner->level() : 1;
    // Without an owner the level counts as 1 and the damage stays 24; level 3 gives 24 * 1.085 *
    // 1.085 = 28.25, truncated to 28.
    strikeDamage = utils::Rounding::truncInt(24 * std::pow(DMG_GAIN_PERPLAYER_LEVEL, playerLevel - 1));
}

void AWallRetaliating::init() {
    // Speed and damage are scaled in place, so a second init would compound them. Levels above 3
    // count as 3.
    for (int k = 0; k < std::clamp(level, 0, 3); ++k) attackSpeed *= speedFactorPerLevel;
    if (const auto raise = ownerSkill("wallRegen", 3))
        strikeDamage = utils::Rounding::truncInt(strikeDamage * (1 + *raise / 100.0));
    // Rounded before the period is derived: level 2 gives 0.05 * 1.2 * 1.2 = 0.072, kept as 0.07,
    // hence a period of about 428.6 ticks.
    attackSpeed = utils::Rounding::round(attackSpeed * 100) / 100;
    AWall::init();
    computeAttackSpeed();
    lastAttackTick = 0;
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(content());
    strikeClip_ = box ? box->getChildByNameAs<platform::MovieClip>("mcStrike") : nullptr;
    attackAnimTotalFrames = strikeClip_ ? strikeClip_->totalFrames() : 0;
    strikeClipAtRest();
    strikeCells_ = getCellsAround(1, 1);
    // Striking walls follow the tick and the pause.
    followPause(true);
}

void AWallRetaliating::computeAttackSpeed() {
    attackPeriod = attackSpeed > 0 ? 30 / attackSpeed : -1;
}

bool AWallRetaliating::takeDamage(double amount, ABuilding* attacker, const std::string& damageType,
                                  bool overTime) {
    const bool destroyed = AWall::takeDamage(amount, attacker, damageType, false);
    // Damage is a negative amount. Requiring the default state keeps a blow taken during a strike
    // from restarting it.
    if (!destroyed && amount < 0 && !overTime && attackPeriod > 0 &&
        isStateFunction(static_cast<StateFn>(&ASprite::stateDefault)) &&
        lastAttackTick + attackPeriod <= currentTick())
        startAttack();
    return destroyed;
}

void AWallRetaliating::startAttack() {
    if (strikeClip_) strikeClip_->gotoAndStop(1);
    lastAttackTick = alignedAttackTick(lastAttackTick, attackPeriod, currentTick());
    setStateFunction(&AWallRetaliating::stateAttack);
}

void AWallRetaliating::stateAttack() {
    if (!strikeClip_) {
        // Art without a strike clip: the blow lands at once.
        strike();
        setStateDefault();
        return;
    }
    const int f = strikeClip_->currentFrame();
    // The end is tested before the hit, so the clip needs more frames than attack_HitFrame: with
    // exactly 11 frames it would finish without striking.
    if (f >= attackAnimTotalFrames) {
        setStateDefault();
        return;
    }
    if (f == attack_HitFrame) strike();
    strikeClip_->gotoAndStop(f + 1);
}

void AWallRetaliating::strike() {
    for (MapCell* c : strikeCells_) {
        if (c == nullptr) continue;
        const auto& mobiles = c->getMobiles();
        // A monster that dies may leave the list: the one that takes its place is struck next.
        for (std::size_t k = 0; k < mobiles.size();) {
            CellOccupant* occupant = mobiles[k];
            if (auto* victim = dynamic_cast<ACellSprite*>(occupant))
                victim->takeDamage(-strikeDamage, this, "Magic");
            if (k < mobiles.size() && mobiles[k] == occupant) ++k;
        }
    }
}

void AWallRetaliating::setStateDefault() {
    AWall::setStateDefault();
    if (attackPeriod <= 0) return;  // before init: no attack time yet
    // Replaces the tick noted by startAttack, so the wait runs from the end of the strike.
    lastAttackTick = alignedAttackTick(lastAttackTick, attackPeriod, currentTick());
    strikeClipAtRest();
}

void AWallRetaliating::onDestroyed() {
    AWall::onDestroyed();
    strikeClipAtRest();
}

void AWallRetaliating::strikeClipAtRest() {
    // The rest pose is the last frame; max keeps the target at 1 if the clip reports no frames.
    if (strikeClip_) strikeClip_->gotoAndStop(std::max(1, strikeClip_->totalFrames()));
}

void AWallRetaliating::switchPause(platform::Event& event) {
    AWall::switchPause(event);
    // The strike clip follows the ticks, never the frames: it stays stopped on its frame.
    if (strikeClip_) strikeClip_->stop();
}

}  // namespace brast::lvld::sprites::walls
