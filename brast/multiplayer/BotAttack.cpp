/*
 * Composes a bot's wave within a budget cut from its gold. It resets the wave, may unlock one
 * kind, then buys monsters at random until no unlocked kind fits the budget. The pointers it holds
 * go into the table of AttackData, which must not be resized meanwhile.
 */
#include "brast/multiplayer/BotAttack.hpp"

#include <algorithm>

namespace brast::multiplayer {

std::string BotAttack::compose(AttackData& attack, int& gold, double share, int bonusLevel,
                               platform::Random& random) {
    attack.resetNextWave();
    int budget = static_cast<int>(gold * share);
    std::vector<AttackMonsterType*> candidates;
    bool wanted = false;
    for (auto& t : attack.types()) {
        if (t.unlocked || t.unlockPrice * 1.4 > budget) continue;
        candidates.push_back(&t);
        // With a budget of 300, a 200 unlock is a candidate (280) but cannot trigger a purchase
        // (420). The kind finally picked may be another candidate than the one that triggered it.
        if (t.unlockPrice * 2.1 <= budget && random.nextDouble() < 0.4) wanted = true;
    }
    if (wanted && !candidates.empty()) {
        auto* pick = candidates[static_cast<std::size_t>(
            random.nextRange(0, static_cast<std::int64_t>(candidates.size()) - 1))];
        gold -= pick->unlockPrice;
        budget -= pick->unlockPrice;
        attack.unlock(*pick);
    }
    std::vector<AttackMonsterType*> pool;
    for (auto& t : attack.types())
        if (t.unlocked && t.currentUnitPrice() <= budget) pool.push_back(&t);
    AttackMonsterType* previous = nullptr;
    while (!pool.empty()) {
        AttackMonsterType* pick = nullptr;
        // The previous kind may have become too dear and left the pool.
        const bool keep = previous && std::find(pool.begin(), pool.end(), previous) != pool.end();
        if (keep && random.nextDouble() < 0.65)
            pick = previous;
        else
            pick = pool[static_cast<std::size_t>(
                random.nextRange(0, static_cast<std::int64_t>(pool.size()) - 1))];
        budget -= pick->currentUnitPrice();
        attack.addOne(*pick);
        previous = pick;
        // Each purchase raises a price and shrinks the budget, so the pool is filtered again; this
        // keeps the budget from going negative and ends the loop.
        pool.erase(
            std::remove_if(pool.begin(), pool.end(), [&](auto* t) { return t->currentUnitPrice() > budget; }),
            pool.end());
    }
    return attack.compressedWaveText(bonusLevel);
}

}  // namespace brast::multiplayer
