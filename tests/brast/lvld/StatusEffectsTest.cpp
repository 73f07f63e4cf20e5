// ctest-label: waves
// Status effects on a monster of a sample map: the renewal rule of each kind in a table of cases, the speed
// products, damage over time with its hits, armour reductions, and damage through armour.
#include "tests/support/MapBattle.hpp"

#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/effects/ArcherPoisonEffect_Dot.hpp"
#include "brast/lvld/sprites/effects/ArcherPoisonEffect_Slow.hpp"
#include "brast/lvld/sprites/effects/BalisteSlowEffect.hpp"
#include "brast/lvld/sprites/effects/FreezeEffect.hpp"
#include "brast/lvld/sprites/effects/MageArmorReductionEffect.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/effects/MutilationSlowEffect.hpp"
#include "brast/lvld/sprites/effects/StunEffect.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace brast::lvld::sprites::effects;
using brast::lvld::Wave;
using brast::lvld::sprites::monsters::AMonster;

namespace {

std::shared_ptr<AMonster> spawned(MapBattle& b, const std::string& kind) {
    auto w = b.makeWave(1);
    auto m = w->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + kind, 0, 0);
    m->init();
    return m;
}

void tickEffects(AMonster& m, int n) {
    for (int k = 0; k < n; ++k) m.effects()->tick();
}

}  // namespace

TEST(StatusEffects, EachKindRenewsByItsRule) {
    using Put = std::function<bool(MonsterEffects&, int duration)>;
    struct Case {
        const char* name;
        Put put;
        std::function<std::shared_ptr<AEffect>(MonsterEffects&)> held;
        int first, ticked, second, expectedLeft;
    };
    auto stun = [](MonsterEffects& e, int d) {
        return e.put(e.stunGeneric, std::make_shared<StunEffect>(d));
    };
    auto freeze = [](MonsterEffects& e, int d) {
        return e.put(e.freezeEffect, std::make_shared<FreezeEffect>(d));
    };
    auto ballista = [](MonsterEffects& e, int d) {
        return e.put(e.balisteEffect_Slow, std::make_shared<BalisteSlowEffect>(d, 0.5));
    };
    auto mutilation = [](MonsterEffects& e, int d) {
        return e.put(e.mutilationEffect_Slow, std::make_shared<MutilationSlowEffect>(d, 0.6));
    };
    auto poisonSlow = [](MonsterEffects& e, int) {
        return e.put(e.archerPoisonEffect_Slow, std::make_shared<ArcherPoisonEffect_Slow>());
    };
    auto mage = [](MonsterEffects& e, int) {
        return e.put(e.mageArmorReductionEffect, std::make_shared<MageArmorReductionEffect>());
    };
    const Case cases[] = {
        // A stun keeps the larger of its ticks left and half the new duration.
        {"stun, 20 left, new 60", stun, [](MonsterEffects& e) { return e.stunGeneric; }, 60, 40, 60, 30},
        {"stun, 40 left, new 60", stun, [](MonsterEffects& e) { return e.stunGeneric; }, 60, 20, 60, 40},
        {"stun, 10 left, new 61", stun, [](MonsterEffects& e) { return e.stunGeneric; }, 20, 10, 61, 30},
        // The others restart their own duration, whatever the new one brings.
        {"bomb freeze, then the spell", freeze, [](MonsterEffects& e) { return e.freezeEffect; }, 18, 10, 90,
         18},
        {"spell freeze, then the bomb", freeze, [](MonsterEffects& e) { return e.freezeEffect; }, 90, 80, 18,
         90},
        {"ballista slow", ballista, [](MonsterEffects& e) { return e.balisteEffect_Slow; }, 40, 30, 5, 40},
        {"mutilation", mutilation, [](MonsterEffects& e) { return e.mutilationEffect_Slow; }, 30, 29, 100,
         30},
        {"poison slow", poisonSlow, [](MonsterEffects& e) { return e.archerPoisonEffect_Slow; }, 0, 50, 0,
         88},
        {"mage reduction", mage, [](MonsterEffects& e) { return e.mageArmorReductionEffect; }, 0, 60, 0, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapBattle b(6);
        auto m = spawned(b, "Skeleton");
        MonsterEffects& e = *m->effects();
        EXPECT_TRUE(c.put(e, c.first));
        const auto held = c.held(e);
        ASSERT_NE(held, nullptr);
        tickEffects(*m, c.ticked);
        EXPECT_FALSE(c.put(e, c.second));
        EXPECT_EQ(c.held(e), held);  // the held effect stays, the new one is dropped
        EXPECT_EQ(held->framesLeft(), c.expectedLeft);
        // It ends after exactly its ticks left, emptying its slot.
        tickEffects(*m, c.expectedLeft - 1);
        EXPECT_EQ(c.held(e), held);
        tickEffects(*m, 1);
        EXPECT_EQ(c.held(e), nullptr);
        EXPECT_EQ(held->effects(), nullptr);
    }
}

TEST(StatusEffects, SlowsMultiplyAndRestoreTheSpeed) {
    MapBattle b(6);
    auto m = spawned(b, "Skeleton");
    MonsterEffects& e = *m->effects();
    const double step = m->stepLength;
    ASSERT_GT(step, 0);
    EXPECT_TRUE(m->stun(30));
    EXPECT_FALSE(m->stun(10));
    e.put(e.freezeEffect, std::make_shared<FreezeEffect>(10));
    EXPECT_EQ(m->speedFactor, 0.0);
    EXPECT_EQ(m->stepLength, 0.0);
    tickEffects(*m, 10);  // the freeze ends, the stun goes on
    EXPECT_DOUBLE_EQ(m->speedFactor, 0.12);
    EXPECT_DOUBLE_EQ(m->stepLength, step * 0.12);
    tickEffects(*m, 20);
    EXPECT_EQ(m->speedFactor, 1.0);
    EXPECT_DOUBLE_EQ(m->stepLength, step);
    // Poison slow and a ballista slow of 0.5: moves at 0.35, attacks at 0.7.
    e.put(e.archerPoisonEffect_Slow, std::make_shared<ArcherPoisonEffect_Slow>());
    e.put(e.balisteEffect_Slow, std::make_shared<BalisteSlowEffect>(50, 0.5));
    EXPECT_DOUBLE_EQ(m->speedFactor, 0.35);
    EXPECT_DOUBLE_EQ(m->attack_animReadSpeed, 0.7);
    // Effects put on after every earlier one had ended still run out on the ticks.
    tickEffects(*m, 50);
    EXPECT_DOUBLE_EQ(m->speedFactor, 0.7);
    tickEffects(*m, 38);
    EXPECT_EQ(m->speedFactor, 1.0);
    EXPECT_EQ(m->attack_animReadSpeed, 1.0);
}

TEST(StatusEffects, PoisonHitsFourTimesAndKeepsTheLargerDamage) {
    MapBattle b(6);
    auto m = spawned(b, "Minotaur");  // no armour, a long life
    MonsterEffects& e = *m->effects();
    const double full = m->hp();
    e.put(e.archerPoisonEffect_Dot,
          std::make_shared<ArcherPoisonEffect_Dot>(2, std::weak_ptr<brast::lvld::sprites::ABuilding>()));
    const auto dot = e.archerPoisonEffect_Dot;
    EXPECT_DOUBLE_EQ(dot->damagePerHit, 3.0);  // 6 x 2 over floor(88 / 20) = 4 hits
    EXPECT_EQ(m->content()->colorTransform(), ArcherPoisonEffect_Dot::POISON_TINT);
    tickEffects(*m, 19);
    EXPECT_DOUBLE_EQ(m->hp(), full);
    tickEffects(*m, 1);
    EXPECT_DOUBLE_EQ(m->hp(), full - 3);
    // A weaker arrow restarts the 88 ticks, keeps the 3 per hit, and the countdown runs on.
    tickEffects(*m, 5);
    e.put(e.archerPoisonEffect_Dot,
          std::make_shared<ArcherPoisonEffect_Dot>(1, std::weak_ptr<brast::lvld::sprites::ABuilding>()));
    EXPECT_EQ(dot->framesLeft(), 88);
    EXPECT_DOUBLE_EQ(dot->damagePerHit, 3.0);
    tickEffects(*m, 15);
    EXPECT_DOUBLE_EQ(m->hp(), full - 6);
    // A stronger one raises the damage per hit.
    e.put(e.archerPoisonEffect_Dot,
          std::make_shared<ArcherPoisonEffect_Dot>(4, std::weak_ptr<brast::lvld::sprites::ABuilding>()));
    EXPECT_DOUBLE_EQ(dot->damagePerHit, 6.0);
    tickEffects(*m, 88);
    EXPECT_EQ(e.archerPoisonEffect_Dot, nullptr);
    EXPECT_EQ(m->content()->colorTransform(), platform::ColorTransform{});
}

TEST(StatusEffects, DamageThroughArmourAndItsReduction) {
    struct Case {
        const char* kind;
        const char* type;
        bool reduced;
        double lost;
    };
    const Case cases[] = {
        {"Golem", "Physical", false, 3},                                      // 0.7 physical armour
        {"Golem", "Physical", true, 6},                                       // 0.7 - 0.3
        {"Golem", "Magic", false, 10},      {"Skeleton", "Magic", false, 7},  // 0.3 magic armour
        {"Skeleton", "Physical", true, 13},  // no physical armour: 1 - (0 - 0.3)
        {"Skeleton", "Poison", true, 10},    // nothing reduces poison armour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.type);
        MapBattle b(6);
        auto m = spawned(b, c.kind);
        if (c.reduced)
            m->effects()->put(m->effects()->mageArmorReductionEffect,
                              std::make_shared<MageArmorReductionEffect>());
        const double before = m->hp();
        EXPECT_FALSE(m->takeDamage(-10, nullptr, c.type));
        EXPECT_NEAR(before - m->hp(), c.lost, 1e-9);
        // When the reduction ends, the armour is whole again.
        if (c.reduced) {
            tickEffects(*m, 65);
            EXPECT_EQ(m->effects()->armorPhysical_ReducAbs(), 0.0);
        }
    }
}

TEST(StatusEffects, HealNeverPassesFullLifeAndTheDeadTakeNothing) {
    MapBattle b(6);
    auto m = spawned(b, "Skeleton");
    const double full = m->hp();
    EXPECT_FALSE(m->heal(50));
    EXPECT_EQ(m->hp(), full);
    m->takeDamage(-10, nullptr, "Physical");
    m->heal(50);
    EXPECT_EQ(m->hp(), full);
    const int gold = b.player->wood();
    EXPECT_TRUE(m->takeDamage(-1000));
    EXPECT_GT(b.player->wood(), gold);
    EXPECT_TRUE(m->isDead());
    const int paid = b.player->wood();
    EXPECT_TRUE(m->takeDamage(-10));
    EXPECT_FALSE(m->stun(10));
    EXPECT_EQ(b.player->wood(), paid);  // a dead monster pays once
    EXPECT_TRUE(AMonster::livingMonsters().empty());
}
