/*
 * Interrupts a boss's walk at regular waypoints to freeze nearby towers. onTargetReached counts
 * the waypoints and switches to the freeze attack, which steps its clip through the inherited
 * animCursor, calls freezeTowers on the hit frame and resumes walking at the clip's end. Which
 * towers are hit depends on the battle's random stream, so the number and order of draws matter.
 */
#include "brast/lvld/sprites/monsters/AMonsterBossFreezer.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"

#include "platform/runtime/Random.hpp"
#include "tools/Assert.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brast::lvld::sprites::monsters {

int AMonsterBossFreezer::frozenCount(int candidates) {
    // The outer min keeps a lone tower from counting as 2. The cast drops the fraction: 7
    // candidates give 3.43, so 3; 20 give 9.8, cut to 5.
    const double k = std::min(static_cast<double>(candidates), std::max(2.0, 0.49 * candidates));
    return std::min(MAX_FROZEN, static_cast<int>(k));
}

bool AMonsterBossFreezer::inFreezeAttack() const {
    return isStateFunction(static_cast<StateFn>(&AMonsterBossFreezer::stateFreezeAttack));
}

void AMonsterBossFreezer::onTargetReached() {
    // Keeps the boss alive through the base call, which may end it; hence also the test of content
    // and dead below.
    const auto keep = shared_from_this();
    AMonsterBoss::onTargetReached();
    ++stepCount;
    // freezeEvery is a divisor and must not be 0; at 9 the attack comes at waypoints 9, 18 and so
    // on.
    if (content() && !dead && stepCount % freezeEvery == 0) startFreezeAttack();
}

void AMonsterBossFreezer::startFreezeAttack() {
    setStateFunction(&AMonsterBossFreezer::stateFreezeAttack);
    playAttackTowardsWall();
    if (auto* dirs = directions())
        if (auto clip = dirs->getAnimClip()) attackAnimTotalFrames = clip->totalFrames();
}

void AMonsterBossFreezer::stateFreezeAttack() {
    auto* dirs = directions();
    auto clip = dirs ? dirs->getAnimClip() : nullptr;
    if (!clip) {
        // No art: the freeze falls at once.
        freezeTowers();
        startMoving();
        return;
    }
    const int f = clip->currentFrame();
    // The window is half open and as wide as one step, so a single tick matches: for hit frame 20,
    // a cursor of 19.5 misses, 20 hits and 20.5 misses.
    const bool hit = animCursor <= attack_HitFrame && attack_HitFrame < animCursor + 0.5;
    animCursor += 0.5;
    // The advance is capped at the last frame: from frame 29 of 30 with the cursor at 31.2, 2
    // frames are due but 1 is taken.
    clip->gotoAndStop(f + std::min(static_cast<int>(std::floor(animCursor - f)), attackAnimTotalFrames - f));
    if (hit)
        freezeTowers();
    else if (clip->currentFrame() >= clip->totalFrames())
        startMoving();
}

void AMonsterBossFreezer::freezeTowers() {
    // 1. The player's towers whose centre cell lies in the square around the boss.
    std::vector<towers::ATower*> candidates;
    // Owns the candidates while they are frozen, since the other list holds bare pointers.
    std::vector<std::shared_ptr<ASprite>> keep;
    const auto clock = lvlD();
    const auto player = clock ? clock->currentPlayer() : nullptr;
    if (player) {
        for (const auto& s : player->sprites()) {
            auto* tower = dynamic_cast<towers::ATower*>(s.get());
            if (!tower || !tower->getCenterIJ()) continue;
            const GridPoint c = *tower->getCenterIJ();
            if (std::abs(c.x - cellI()) <= freezeRadius && std::abs(c.y - cellJ()) <= freezeRadius) {
                candidates.push_back(tower);
                keep.push_back(s);
            }
        }
    }
    // 2.
    const int k = frozenCount(static_cast<int>(candidates.size()));
    // 3. Each draw is uniform over the towers still left, and always lands on one of them.
    MapContainer* map = MapContainer::getCurrent();
    for (int n = 0; n < k && !candidates.empty(); ++n) {
        // Without a map or its random source the draw is 0 and takes the first tower left. With 4
        // left, 0.7 gives index 2.
        const double r = map && map->random ? map->random->nextDouble() : 0.0;
        const auto left = candidates.size();
        const auto index =
            std::min(left - 1, static_cast<std::size_t>(std::floor(r * static_cast<double>(left))));
        towers::ATower* tower = candidates[index];
        if (functionFreezeName == "launchFrozenSkeleton")
            tower->launchFrozenSkeleton();
        else if (functionFreezeName == "launchFrozenTroll")
            tower->launchFrozenTroll();
        else
            tools::Assert::raise("AMonsterBossFreezer::freezeTowers no freeze named " + functionFreezeName,
                                 1);
        // Removed so that no tower is drawn twice in one attack.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        // 4.
        if (const auto& close = TowerMenuLink::get().closeIfFrozen) close(*tower);
    }
    // Sounds even when no tower was in reach.
    effects::BattleSound::play("_boss_freeze");
}

}  // namespace brast::lvld::sprites::monsters
