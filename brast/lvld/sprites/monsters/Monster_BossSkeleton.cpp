/*
 * Runs a boss that lays eggs as it walks and gets up again after its first death. State functions
 * carry the phases: walking gives way to stateInvocation and returns, while a first death passes
 * through stateDying, stateRebirthPause and stateRebirth. nbLivesLeft decides between the two
 * deaths: it starts at 1, and the death overrides hand over to the base class once it is below 0.
 * The wave hold taken in onLifeZero is released at the end of stateRebirth.
 */
#include "brast/lvld/sprites/monsters/Monster_BossSkeleton.hpp"

#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/monsters/InvokedSkeletonEgg.hpp"
#include "brast/lvld/sprites/monsters/MonsterHost.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::monsters {

Monster_BossSkeleton::Monster_BossSkeleton(const std::string& /*content*/, int column, int row,
                                           const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : AMonsterBossFreezer(*MonstersClasses::valuesOfClass("BossSkeleton"), column, row, owner, fake) {
    freezeRadius = 2;
    functionFreezeName = "launchFrozenSkeleton";
    freezeEvery = 11;
    const MapContainer* map = MapContainer::getCurrent();
    const bool hardcore = map && map->settings.hardcore;
    // Replaces the life from the kind's row: 3000 * 0.5 = 1500, or 5000 * 0.5 = 2500 in hardcore.
    // All three life fields are set together so that the boss starts at full life.
    baseLife_ = utils::Rounding::roundInt((hardcore ? LIFE_HARDCORE : LIFE) * LIFE_FACTOR);
    maxLife_ = baseLife_;
    hp_ = baseLife_;
}

bool Monster_BossSkeleton::inInvocation() const {
    return isStateFunction(static_cast<StateFn>(&Monster_BossSkeleton::stateInvocation));
}

bool Monster_BossSkeleton::inRebirth() const {
    return isStateFunction(static_cast<StateFn>(&Monster_BossSkeleton::stateRebirthPause)) ||
           isStateFunction(static_cast<StateFn>(&Monster_BossSkeleton::stateRebirth));
}

void Monster_BossSkeleton::setUpForWave(int level, double lifeMultiplier, int levelType, double speedScale) {
    // Kept because eggs laid later are given the same speed scale as their boss.
    speedInitFactor = speedScale;
    AMonsterBossFreezer::setUpForWave(level, lifeMultiplier, levelType, speedScale);
}

void Monster_BossSkeleton::onTargetReached() {
    // Holds the object alive while the base call runs, since reaching a waypoint may remove the
    // sprite; content and dead are tested again afterwards for that reason.
    const auto keep = shared_from_this();
    AMonsterBossFreezer::onTargetReached();
    if (stepCount % INVOKE_EVERY == 0 && content() && !dead) startInvocation();
}

void Monster_BossSkeleton::startInvocation() {
    // Replacing the walking state is what stops the boss; stateInvocation must call startMoving to
    // set it off again.
    setStateFunction(&Monster_BossSkeleton::stateInvocation);
    eggsLaid_ = false;
    if (auto* dirs = directions()) {
        dirs->setActionAndDirection(0, 1, "invoc", false);
        // The clip is stopped because stateInvocation advances it by hand, one frame per tick.
        if (auto clip = dirs->getAnimClip()) clip->stop();
    }
    effects::BattleSound::play("_boss_invocation");
}

void Monster_BossSkeleton::layEggs() {
    eggsLaid_ = true;
    for (std::size_t n = 0; n < EGG_OFFSETS_X.size(); ++n) {
        // An offset that fails the test is skipped, so fewer than four eggs may be laid.
        if (!eggSubCellInside(EGG_OFFSETS_X[n], EGG_OFFSETS_Y[n])) continue;
        layEgg(ASprite::make<InvokedSkeletonEgg>(cellI(), cellJ(), EGG_OFFSETS_X[n], EGG_OFFSETS_Y[n]),
               speedInitFactor);
    }
}

void Monster_BossSkeleton::stateInvocation() {
    auto* dirs = directions();
    auto clip = dirs ? dirs->getAnimClip() : nullptr;
    if (clip && clip->currentFrame() < clip->totalFrames()) clip->gotoAndStop(clip->currentFrame() + 1);
    const int last = clip ? clip->totalFrames() : 1;
    const int frame = clip ? clip->currentFrame() : 1;
    // In a 60-frame clip the eggs come at frame 31. The flag keeps the following frames from
    // laying them again. With no clip, last and frame are both 1, so the eggs are laid and the
    // walk resumes within a single tick.
    if (!eggsLaid_ && frame >= last - 29) layEggs();
    if (frame >= last) {
        onSpeedFactorsChanged();
        startMoving();
        updateFacing();
    }
}

bool Monster_BossSkeleton::onLifeZero() {
    // The first death takes the count from 1 to 0 and leads to the rebirth; the second takes it to
    // -1 and is left to the base class.
    --nbLivesLeft;
    if (nbLivesLeft < 0) return AMonsterBossFreezer::onLifeZero();
    // The first death: no gold, the map cleared, the wave held until the rebirth.
    const auto keep = shared_from_this();
    hp_ = 0;
    startDying();
    if (clearsMapOnDeath) {
        // The boss must not answer its own kill-all, which would cost it the life it is about to
        // use, so its handler is switched off for the duration of the call.
        reactsToKillAll = false;
        sendKillAll();
        reactsToKillAll = true;
        if (host()) host()->holdSpawning(true);
    }
    return true;
}

void Monster_BossSkeleton::startDying() {
    if (nbLivesLeft < 0) {
        AMonsterBossFreezer::startDying();
        return;
    }
    // Stays true through the pause and the rebirth clip, although hp_ is refilled earlier;
    // stateRebirth clears it.
    dead = true;
    auto* dirs = directions();
    if (dirs && dirs->hasAction("die")) {
        dirs->setAction("die");
        setStateFunction(&Monster_BossSkeleton::stateDying);
    } else {
        startFade();
    }
    showLifeBar(false);
}

// On the first death the fade is replaced by the pause before the rebirth, so the sprite stays in
// place.
void Monster_BossSkeleton::startFade() {
    if (nbLivesLeft < 0) {
        AMonsterBossFreezer::startFade();
        return;
    }
    startRebirthPause();
}

void Monster_BossSkeleton::startRebirthPause() {
    hp_ = maxLife_;
    stopClips();
    countdown = 60;
    setStateFunction(&Monster_BossSkeleton::stateRebirthPause);
}

void Monster_BossSkeleton::stateRebirthPause() {
    --countdown;
    // From 60, the sound plays on the 58th tick and the rebirth starts on the 61st, when the
    // countdown reaches -1.
    if (countdown == 2) effects::BattleSound::play("_boss_reborn");
    if (countdown < 0) startRebirth();
}

void Monster_BossSkeleton::startRebirth() {
    if (auto* dirs = directions()) {
        dirs->setActionAndDirection(0, 1, "reborn", false);
        if (auto clip = dirs->getAnimClip()) clip->stop();
    }
    setStateFunction(&Monster_BossSkeleton::stateRebirth);
}

void Monster_BossSkeleton::stateRebirth() {
    auto* dirs = directions();
    auto clip = dirs ? dirs->getAnimClip() : nullptr;
    if (clip && clip->currentFrame() < clip->totalFrames()) clip->gotoAndStop(clip->currentFrame() + 1);
    // The tick that shows the last frame falls through and revives the boss; without a clip that
    // happens on the first tick.
    if (clip && clip->currentFrame() < clip->totalFrames()) return;
    showLifeBar(true);
    dead = false;
    onSpeedFactorsChanged();
    startMoving();
    updateFacing();
    // Same condition as the hold in onLifeZero, so that a wave held there is resumed here.
    if (host() && clearsMapOnDeath) host()->holdSpawning(false);
}

void Monster_BossSkeleton::onKillAll(platform::Event& event) {
    if (!reactsToKillAll) return;
    --nbLivesLeft;
    AMonsterBossFreezer::onKillAll(event);
}

void Monster_BossSkeleton::killFake() {
    // Below 0 from the start, so the death overrides go straight to the base class and no rebirth
    // follows.
    nbLivesLeft = -1;
    AMonsterBossFreezer::killFake();
}

}  // namespace brast::lvld::sprites::monsters
