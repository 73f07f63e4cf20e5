// ctest-label: ownership
// Two battles in one process keep what is theirs: the spells' cool-downs (counted on each battle's own
// clock), the skill values the shooters read and the damage factors of the map.
#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/spells/SpellCooldowns.hpp"
#include "brast/lvld/sprites/towers/AShooter.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

using brast::lvld::ALvlD;
using brast::lvld::Battle;
using brast::lvld::Wave;
using brast::lvld::sprites::spells::SpellCooldowns;
using brast::lvld::sprites::towers::AShooter;
using brast::rules::MathGdrValues;
using tools::events::LvlDEvent;

TEST(BattleOwnership, TwoBattlesKeepTheirOwnCooldownsSkillValuesAndDamageFactors) {
    auto first = Battle::make();
    auto second = Battle::make();
    std::shared_ptr<ALvlD> firstClock, secondClock;
    {
        const Battle::Scope in(*first);
        firstClock = std::make_shared<ALvlD>();
        SpellCooldowns::startMap("Map_35");
        SpellCooldowns::follow(firstClock);
        ASSERT_TRUE(SpellCooldowns::startCooldown(SpellCooldowns::Firebolt));
        AShooter::skillValue() = [](const std::string&, int) -> std::optional<double> { return 7; };
        MathGdrValues::updateDamageMultipliers(0, 2, 1);
        Wave::battleState().runningWaves = 1;
    }
    {
        const Battle::Scope in(*second);
        secondClock = std::make_shared<ALvlD>();
        SpellCooldowns::startMap("Map_1");
        SpellCooldowns::follow(secondClock);
        EXPECT_TRUE(SpellCooldowns::isReady(SpellCooldowns::Firebolt));
        EXPECT_EQ(SpellCooldowns::length(SpellCooldowns::Firebolt), 900);
        EXPECT_FALSE(AShooter::skillValue());
        EXPECT_DOUBLE_EQ(MathGdrValues::fireboltDmgGainFactor(), 1);
        ASSERT_TRUE(SpellCooldowns::startCooldown(SpellCooldowns::Freeze));
        // The first battle's clock ticks while the second runs: only the first one's cool-downs count,
        // by the first one's running wave; the second battle has no wave, so its own clock counts none.
        firstClock->dispatchEvent(LvlDEvent(LvlDEvent::DO_ACTION));
        secondClock->dispatchEvent(LvlDEvent(LvlDEvent::DO_ACTION));
        EXPECT_EQ(SpellCooldowns::remaining(SpellCooldowns::Freeze), 660);
        EXPECT_EQ(SpellCooldowns::remaining(SpellCooldowns::Firebolt), 0);
    }
    {
        const Battle::Scope in(*first);
        EXPECT_EQ(SpellCooldowns::length(SpellCooldowns::Firebolt), 90);
        EXPECT_EQ(SpellCooldowns::remaining(SpellCooldowns::Firebolt), 89);
        EXPECT_TRUE(SpellCooldowns::isReady(SpellCooldowns::Freeze));
        ASSERT_TRUE(AShooter::skillValue());
        EXPECT_EQ(AShooter::skillValue()("lives", 0), 7);
        EXPECT_DOUBLE_EQ(MathGdrValues::fireboltDmgGainFactor(), std::pow(1.17, 2));
        firstClock.reset();
    }
    // The first battle goes with its clock; the second keeps its own.
    first.reset();
    const Battle::Scope in(*second);
    EXPECT_EQ(SpellCooldowns::remaining(SpellCooldowns::Freeze), 660);
    secondClock.reset();
}
