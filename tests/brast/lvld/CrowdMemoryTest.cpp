// ctest-label: perf
// Where a crowd lives: a battle makes its sprites and their art clips in its own pool, each monster's
// sprite beside its clip and each monster beside the one made before, so that a tick over the crowd
// reads a dense run of memory. The pool outlives the battle while a sprite is still held.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "brast/lvld/Battle.hpp"
#include "platform/runtime/SanitizedHeap.hpp"
#include "tests/support/WalkingCrowd.hpp"

namespace {

std::intptr_t distance(const void* a, const void* b) {
    return std::abs(reinterpret_cast<std::intptr_t>(a) - reinterpret_cast<std::intptr_t>(b));
}

TEST(CrowdMemory, MonstersAndTheirClipsLieSideBySideInTheBattlesPool) {
    if (platform::kSanitizedHeap) GTEST_SKIP() << "the sanitizer's heap serves every allocation";
    constexpr int kCount = 40;
    WalkingCrowd crowd(kCount);
    auto* battle = brast::lvld::Battle::running();
    ASSERT_NE(battle, nullptr);
    const auto& pool = battle->spritePool;
    ASSERT_NE(pool, nullptr);
    EXPECT_GE(pool->bytesInUse(), kCount * (sizeof(brast::lvld::sprites::monsters::AMonster)));

    constexpr std::intptr_t kNear = 8 * 1024;
    for (int k = 0; k < kCount; ++k) {
        const auto& m = crowd.monsters[k];
        ASSERT_NE(m->content(), nullptr);
        EXPECT_LT(distance(m.get(), m->content().get()), kNear) << "monster " << k;
        if (k > 0) {
            EXPECT_LT(distance(m.get(), crowd.monsters[k - 1].get()), kNear) << "monster " << k;
        }
    }
    // The crowd still walks.
    const auto ahead = crowd.monsters.front()->pathLength();
    crowd.scene->frames(30);
    EXPECT_LT(crowd.monsters.front()->pathLength(), ahead);
}

TEST(CrowdMemory, ASpriteHeldPastItsBattleKeepsItsPool) {
    std::shared_ptr<brast::lvld::sprites::monsters::AMonster> kept;
    std::weak_ptr<brast::lvld::Battle> battleSeen;
    std::weak_ptr<platform::ObjectPool> pool;
    {
        auto battle = brast::lvld::Battle::make();
        brast::lvld::Battle::Scope scope(*battle);
        WalkingCrowd crowd(3);
        battleSeen = battle;
        pool = battle->spritePool;
        kept = crowd.monsters[1];
    }
    // The battle is gone; the sprite and the pool it lives in are not.
    ASSERT_TRUE(battleSeen.expired());
    EXPECT_FALSE(pool.expired());
    EXPECT_GT(kept->id(), 0);
    kept.reset();
    EXPECT_TRUE(pool.expired());
}

}  // namespace
