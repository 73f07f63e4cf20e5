// ctest-label: monsters
// The spells on sample map 1, headless: each spell's area, damage, hit tick and cool-down; the freeze
// rules of Freeze and the Mega bomb; Berserk on towers only; the shake of the view; the drag ghost and
// the real spell cast from it; the cool-downs' text for the saved game.
#include "tests/support/BallistaBattle.hpp"
#include "tests/support/StaticStateTest.hpp"

#include "brast/lvld/sprites/effects/FreezeEffect.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/spells/SpellBerserk.hpp"
#include "brast/lvld/sprites/spells/SpellCooldowns.hpp"
#include "brast/lvld/sprites/spells/SpellFirebolt.hpp"
#include "brast/lvld/sprites/spells/SpellFreeze.hpp"
#include "brast/lvld/sprites/spells/SpellMegaBomb.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "platform/display/MovieClip.hpp"

#include <gtest/gtest.h>

#include <cmath>

using ballista_battle::BallistaBattle;
using brast::lvld::AMapContainer;
using brast::lvld::sprites::ASprite;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::monsters::AMonster;
using brast::lvld::sprites::spells::ASpell;
using brast::lvld::sprites::spells::ASpellShake;
using brast::lvld::sprites::spells::SpellBerserk;
using brast::lvld::sprites::spells::SpellCooldowns;
using brast::lvld::sprites::spells::SpellFirebolt;
using brast::lvld::sprites::spells::SpellFreeze;
using brast::lvld::sprites::spells::SpellMegaBomb;
using brast::rules::MathGdrValues;

namespace {

// Puts the damage multipliers back after each test. They are shared by the whole process, and
// several tests raise them, so a later test would otherwise see a Firebolt of more than 35.
class Spells : public test_support::StaticStateTest {
  protected:
    void TearDown() override {
        MathGdrValues::updateDamageMultipliers(0, 0, 1);
        StaticStateTest::TearDown();
    }
};

// Steps a spell on its own until its hit has fallen (the test holds) or it ends; the steps taken.
template <class Test>
int stepUntil(const std::shared_ptr<ASprite>& spell, Test test, int maxSteps = 100) {
    // Counts the actions. The condition is asked before each one, so the result is the number of
    // the action that made it true, or 0 if it held from the start. A spell that ends early or
    // reaches maxSteps also returns its count, which is why callers compare the exact number.
    int steps = 0;
    while (!spell->destroyReason && !test() && steps < maxSteps) {
        spell->doAction();
        ++steps;
    }
    return steps;
}

// Gives 0 for a monster without a freeze effect, so callers need no null check.
int freezeLeft(const AMonster& m) {
    const auto& f = m.effects()->freezeEffect;
    return f ? f->framesLeft() : 0;
}

}  // namespace

TEST_F(Spells, FireboltHurtsWithinItsRadiusOnTheFifteenthTickAndGrowsWithMonsterLevels) {
    BallistaBattle b(false);
    // Two skeletons on the road of row 6, twelve sub-cells apart.
    auto near = b.monsterAt(30, 19);
    auto far = b.monsterAt(42, 19);
    const double life = near->hp();
    // Dropped 100 reference pixels right of the near one: the far one stands beyond 240.
    const double px = near->x() + 100 * AMapContainer::lengthScale, py = near->y();
    // Guards the set-up: the radius is 230 reference pixels, so a distance above 240 leaves the
    // far skeleton outside even after the radius is rounded.
    ASSERT_GT(far->x() - px, 240 * AMapContainer::lengthScale);
    auto spell = ASprite::make<SpellFirebolt>(px, py, px, py, nullptr, b.player);
    EXPECT_TRUE(spell->needsPlacement());
    spell->init();
    // Scaled to the screen and rounded to the nearest whole pixel.
    EXPECT_EQ(spell->areaRadius, static_cast<int>(std::floor(230 * AMapContainer::lengthScale + 0.5)));
    EXPECT_DOUBLE_EQ(spell->damage, 35);
    EXPECT_EQ(spell->damageType, "Magic");
    const int steps = stepUntil(spell, [&] { return near->hp() < life; });
    EXPECT_EQ(steps, 15);
    // The hit is magic, so the skeleton's own magic armour is taken off the expected 35.
    EXPECT_NEAR(life - near->hp(), 35 * (1 - near->armorMagicPct()), 1e-9);
    EXPECT_DOUBLE_EQ(far->hp(), life);
    // Plays the rest of the animation; the hit does not end the spell, its last frame does.
    BallistaBattle::runShot(spell);
    EXPECT_EQ(spell->destroyReason, DestroyReason::Died);

    // After two monster level steps, for a level-1 player: 35 x 1.17^2.
    MathGdrValues::updateDamageMultipliers(0, 2, 1);
    // The damage is fixed when the spell is made: it is read here without init, and it needs a new
    // spell after the multipliers have changed. 35 x 1.3689 = 47.9115.
    auto stronger = ASprite::make<SpellFirebolt>(px, py, px, py, nullptr, b.player);
    EXPECT_NEAR(stronger->damage, 47.9115, 1e-9);
}

// The rule for a monster that is already frozen: a new freeze sets it back to the length of its
// first freeze, whichever spell renews it.
TEST_F(Spells, FreezeStopsEveryMonsterAndTheMegaBombRestartsEachFreezeByTheRenewRule) {
    BallistaBattle b(false);
    auto one = b.monsterAt(30, 19), two = b.monsterAt(40, 19), three = b.monsterAt(22, 42);
    // The point is arbitrary, since Freeze acts on the whole map and is not placed.
    auto freeze = ASprite::make<SpellFreeze>(123, 456, 123, 456, nullptr, b.player);
    EXPECT_FALSE(freeze->needsPlacement());
    freeze->init();
    // Drawn at the game container's origin whatever point it was given.
    EXPECT_EQ(freeze->x(), -AMapContainer::mapOffsetX);
    EXPECT_EQ(freeze->y(), -AMapContainer::mapOffsetY);
    const int steps = stepUntil(freeze, [&] { return one->effects()->freezeEffect != nullptr; });
    EXPECT_EQ(steps, 3);
    for (const auto& m : {one, two, three}) {
        EXPECT_EQ(freezeLeft(*m), 90);
        EXPECT_DOUBLE_EQ(m->effects()->moveSpeedFactor(), 0);
    }
    // A bomb on monsters frozen by the spell restarts the spell's own 90 ticks.
    for (int k = 0; k < 10; ++k) one->effects()->tick();
    // 90 - 10 ticks. The freeze has to be partly used up, or a restart could not be told from no
    // change.
    EXPECT_EQ(freezeLeft(*one), 80);
    auto bomb = ASprite::make<SpellMegaBomb>(0, 0, 0, 0, nullptr, b.player);
    bomb->init();
    // The bomb freezes in its init. Its own length would be 18, yet the monster is back at 90, the
    // length it was first frozen for.
    EXPECT_EQ(freezeLeft(*one), 90);
    // Lets the bomb play to its end, as only one may exist at a time.
    BallistaBattle::runShot(bomb);
    // A Freeze on a monster frozen by a bomb restarts the bomb's 18.
    auto four = b.monsterAt(25, 43);
    // This monster came after the spell and the bomb, so 18 is its first freeze and the length
    // that counts for it.
    SpellFreeze::freezeAll(18);
    for (int k = 0; k < 5; ++k) four->effects()->tick();
    SpellFreeze::freezeAll(90);
    // After 5 ticks 13 were left; the new freeze asks for 90 but restarts the first length of 18.
    EXPECT_EQ(freezeLeft(*four), 18);
}

// Follows the bomb from creation to end: it registers itself as the current one, freezes at init,
// hits once, and gives up its place when its animation is over.
TEST_F(Spells, TheMegaBombHitsEveryMonsterOnceOneBombAtATime) {
    BallistaBattle b(false);
    std::vector<std::shared_ptr<AMonster>> all;
    for (int si : {22, 25, 28, 31}) all.push_back(b.monsterAt(si, 43));
    const double life = all[0]->hp();
    EXPECT_EQ(SpellMegaBomb::gI(), nullptr);
    auto bomb = ASprite::make<SpellMegaBomb>(0, 0, 0, 0, nullptr, b.player);
    // Registered as soon as it is made, before init.
    EXPECT_EQ(SpellMegaBomb::gI(), bomb.get());
    EXPECT_FALSE(bomb->needsPlacement());
    EXPECT_DOUBLE_EQ(bomb->damage, 280);
    EXPECT_EQ(bomb->damageType, "Poison");
    bomb->init();
    for (const auto& m : all) EXPECT_EQ(freezeLeft(*m), 18);
    // Asks for death as well as lost life, since 280 points may kill the monster outright.
    const int steps = stepUntil(bomb, [&] { return all[0]->hp() < life || all[0]->isDead(); });
    EXPECT_EQ(steps, 17);
    // Every monster took it once, wherever it stood, also when the ones before it died of it.
    for (const auto& m : all) {
        // The expected result depends on the monsters' life: above 280 they survive with exactly
        // 280 less, otherwise they must be dead. Unlike the Firebolt's hit, no armour is taken off
        // this poison.
        if (life > 280)
            EXPECT_NEAR(life - m->hp(), 280, 1e-9);
        else
            EXPECT_TRUE(m->isDead());
    }
    EXPECT_EQ(SpellMegaBomb::gI(), bomb.get());  // still playing: a second one would be refused
    BallistaBattle::runShot(bomb);
    EXPECT_EQ(SpellMegaBomb::gI(), nullptr);
    // The factor of the bomb grows by 1.25 a monster level step.
    MathGdrValues::updateDamageMultipliers(0, 1, 1);
    // 280 x 1.25 = 350.
    EXPECT_NEAR(ASprite::make<SpellMegaBomb>(0, 0, 0, 0, nullptr, b.player, true)->damage, 350, 1e-9);
}

// Casts through a ghost, as a drag would, with one tower inside the radius, one outside it and a
// small ballista in the next column.
TEST_F(Spells, BerserkEnragesTheTowersWithinItsRadiusAndNothingElse) {
    BallistaBattle b;
    auto inside = b.tower(tower_battle::everyClass()[3], 10, 8);   // a Mage
    auto outside = b.tower(tower_battle::everyClass()[6], 14, 8);  // an Archer, 4 cells away
    auto mini = brast::lvld::sprites::ballista::ABaseShooter::addMini(11, 8, b.player);
    const double radius = std::floor(316 * AMapContainer::lengthScale + 0.5);
    // Guards the set-up: if the scale changed so that four cells fell within the radius, the
    // outside tower would prove nothing.
    ASSERT_GT(outside->centerX() - inside->centerX(), radius);
    auto ghost = ASprite::make<SpellBerserk>(0, 0, 0, 0, nullptr, b.player, true);
    ghost->init();
    ASSERT_TRUE(ghost->displayClip());
    // Moves the ghost's clip by hand instead of through the pointer; the cast takes its place from
    // where the ghost stands.
    ghost->displayClip()->setX(inside->centerX());
    ghost->displayClip()->setY(inside->centerY());
    auto cast = std::dynamic_pointer_cast<SpellBerserk>(ghost->castFromGhost());
    ASSERT_TRUE(cast);
    // It lived only inside its init.
    EXPECT_EQ(cast->destroyReason, DestroyReason::Died);
    EXPECT_EQ(cast->content(), nullptr);
    // Only the Mage counts: the ballista one column away is no tower, and the Archer is too far
    // off.
    EXPECT_EQ(cast->enragedCount, 1);
    EXPECT_TRUE(inside->isEnraged());
    EXPECT_EQ(inside->berserkerFramesLeft, 240);
    EXPECT_FALSE(outside->isEnraged());
    EXPECT_FALSE(ghost->destroyReason);  // the ghost stays for the next drag
    // Without the ballista the count of 1 above would say nothing about it being left out.
    ASSERT_TRUE(mini);
}

// Runs the same spell twice, with the shake and with the option that turns it off, and watches the
// position of the game container after every step.
TEST_F(Spells, TheViewShakesAfterTheHitAndComesBackOrStaysStillWithTheOption) {
    MathGdrValues::initXpTables(1024);
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still ? "no shake" : "shake");
        BallistaBattle b(false);
        ASpellShake::noShake = still;
        auto spell = ASprite::make<SpellFirebolt>(300, 300, 300, 300, nullptr, b.player);
        spell->init();
        EXPECT_EQ(spell->shakePoints, MathGdrValues::shakeOffsets());
        ASSERT_EQ(spell->shakePoints.size(), 10u);
        int moved = 0, firstMove = 0;
        // Ends with the spell; the limit of 200 keeps a spell that never ends from hanging the
        // test.
        for (int step = 1; !spell->destroyReason && step < 200; ++step) {
            spell->doAction();
            if (b.game->x() != 0 || b.game->y() != 0) {
                ++moved;
                if (!firstMove) firstMove = step;
            }
        }
        // Checked in both runs: a shake that stopped off the origin would leave the whole map
        // shifted.
        EXPECT_EQ(b.game->x(), 0);
        EXPECT_EQ(b.game->y(), 0);
        if (still) {
            EXPECT_EQ(moved, 0);
        } else {
            EXPECT_EQ(firstMove, 15);  // from the tick of the hit on
            EXPECT_GT(moved, 0);
            // There are ten offsets, but the view has to be back at 0 by the end, so at most nine
            // steps can show it displaced.
            EXPECT_LE(moved, 9);
        }
    }
}

TEST_F(Spells, TheGhostFollowsThePointerAboveTheFingerAndCastsTheRealSpellWhereItStands) {
    BallistaBattle b(false);
    auto ghost = ASprite::make<SpellFirebolt>(0, 0, 0, 0, nullptr, b.player, true);
    ghost->init();
    ASSERT_TRUE(ghost->displayClip());
    // Without a state function the ghost plays nothing and cannot hit; it only follows the
    // pointer.
    EXPECT_FALSE(ghost->hasStateFunction());
    brast::lvld::sprites::ACellSprite::fingerLift = 20;
    // The pointer is kept in stage coordinates, so the point (400, 300) of the layer is converted
    // first.
    const auto onStage = b.layer->localToGlobal({400, 300});
    b.stage->setPointerPosition(onStage.x, onStage.y);
    ghost->followPointer();
    // A sprite may have no centre offset, which then counts as 0.
    const double ox = ghost->getCenterXY() ? ghost->getCenterXY()->x : 0;
    const double oy = ghost->getCenterXY() ? ghost->getCenterXY()->y : 0;
    EXPECT_DOUBLE_EQ(ghost->x(), std::floor(400 - ox + 0.5));
    // 20 pixels higher than the pointer by the finger lift, then rounded to a whole pixel like x.
    EXPECT_DOUBLE_EQ(ghost->y(), std::floor(300 - oy - 20 + 0.5));
    auto real = ghost->castFromGhost();
    ASSERT_TRUE(real);
    EXPECT_FALSE(real->fake());
    // The ghost stands on whole pixels, so the cast to int loses nothing and the real spell starts
    // exactly there.
    EXPECT_EQ(real->startPixX, static_cast<int>(ghost->x()));
    EXPECT_EQ(real->startPixY, static_cast<int>(ghost->y()));
    EXPECT_DOUBLE_EQ(real->x(), ghost->x());
    EXPECT_TRUE(real->hasStateFunction());
    // The real one runs its animation (not the ghost's thumbnail), long enough for its hit.
    EXPECT_GE(1 + BallistaBattle::runShot(real), SpellFirebolt::FRAME_DAMAGE);
    EXPECT_EQ(real->destroyReason, DestroyReason::Died);
}

// First the lengths on two maps, then the counting. A cool-down starts at once but only runs down
// while a wave is running.
TEST_F(Spells, CoolDownsCountTicksOnlyDuringWavesAndAreShortOnTheirMap) {
    struct Case {
        const char* map;
        int firebolt, freeze, berserk;
    };
    // The short lengths do not share one factor: 900 falls to a tenth, 660 to three tenths (198)
    // and 1500 to a fifth (300).
    for (const Case& c : {Case{"Map_1", 900, 660, 1500}, Case{"Map_35", 90, 198, 300}}) {
        SpellCooldowns::startMap(c.map);
        EXPECT_EQ(SpellCooldowns::length(SpellCooldowns::Firebolt), c.firebolt) << c.map;
        EXPECT_EQ(SpellCooldowns::length(SpellCooldowns::Freeze), c.freeze) << c.map;
        EXPECT_EQ(SpellCooldowns::length(SpellCooldowns::Berserk), c.berserk) << c.map;
    }
    BallistaBattle b(false);
    // Set again because the loop above ended on the map with the short cool-downs.
    SpellCooldowns::startMap("Map_1");
    SpellCooldowns::follow(b.clock);
    EXPECT_TRUE(SpellCooldowns::startCooldown(SpellCooldowns::Freeze));
    EXPECT_FALSE(SpellCooldowns::startCooldown(SpellCooldowns::Freeze));  // still cooling down
    for (int k = 0; k < 10; ++k) b.frame();
    // Ten frames have passed without a wave, so nothing was counted.
    EXPECT_EQ(SpellCooldowns::remaining(SpellCooldowns::Freeze), 660);
    b.startWave();
    b.clock->ticksPerFrame = 2;
    for (int k = 0; k < 10; ++k) b.frame();
    // Ticks count, not frames: 10 frames of 2 ticks take 20 off 660.
    EXPECT_EQ(SpellCooldowns::remaining(SpellCooldowns::Freeze), 640);
    EXPECT_TRUE(SpellCooldowns::isReady(SpellCooldowns::Firebolt));
    // The remaining ticks of Firebolt, Freeze and Berserk in that order, with 0 for a spell that
    // is ready.
    EXPECT_EQ(SpellCooldowns::toText(), "0$640$0");
    EXPECT_TRUE(SpellCooldowns::anyCooling());
    SpellCooldowns::resetAll();
    EXPECT_FALSE(SpellCooldowns::anyCooling());
    // Lets go of the battle's clock before the battle ends, since the cool-downs are kept outside
    // it.
    SpellCooldowns::follow(nullptr);
}

// Goes from the button's ghost to the cast for each spell; a successful tryCast both makes the
// real spell and starts its cool-down.
TEST_F(Spells, AButtonsGhostCastsOnlyWhenItsCoolDownIsOver) {
    BallistaBattle b(false);
    SpellCooldowns::startMap("Map_1");
    struct Case {
        SpellCooldowns::Spell spell;
        bool placed;
    };
    for (const Case& c : {Case{SpellCooldowns::Firebolt, true}, Case{SpellCooldowns::Freeze, false},
                          Case{SpellCooldowns::Berserk, true}}) {
        auto ghost = SpellCooldowns::makeGhost(c.spell, b.player);
        ASSERT_TRUE(ghost);
        EXPECT_TRUE(ghost->fake());
        EXPECT_EQ(ghost->needsPlacement(), c.placed);
        ghost->init();
        auto cast = SpellCooldowns::tryCast(c.spell, *ghost);
        ASSERT_TRUE(cast);
        EXPECT_FALSE(cast->fake());
        EXPECT_EQ(SpellCooldowns::remaining(c.spell), SpellCooldowns::length(c.spell));
        // The same ghost is refused with null now, as no clock has run the cool-down down.
        EXPECT_EQ(SpellCooldowns::tryCast(c.spell, *ghost), nullptr);
        ghost->releaseContent();
    }
}

// Tells two kinds of bad input apart: numbers out of range are moved to the nearest bound, while
// text that is not three whole numbers is refused as a whole.
TEST_F(Spells, CoolDownTextIsReadBackWithinBoundsAndMalformedTextChangesNothing) {
    SpellCooldowns::startMap("Map_1");
    SpellCooldowns::fromText("12$-3$99999");
    // 12 is kept, -3 becomes 0, and 99999 becomes 1500, the full length of Berserk on this map.
    EXPECT_EQ(SpellCooldowns::toText(), "12$0$1500");
    for (const char* bad :
         {"", "1$2", "1$2$3$4", "a$b$c", "1$$3", "1$2$3$", "1.5$2$3", " 1$2$3", "1$2$99999999999"}) {
        EXPECT_THROW(SpellCooldowns::fromText(bad), std::invalid_argument) << bad;
        // Some of these texts begin with a valid number, so this also shows that nothing is stored
        // before the whole text has been read. 99999999999 is refused and not cut to 1500, as it
        // does not fit an int.
        EXPECT_EQ(SpellCooldowns::toText(), "12$0$1500") << bad;
    }
    SpellCooldowns::setRemaining(SpellCooldowns::Firebolt, 5000);
    // The setter has the same upper bound, 900 for Firebolt here.
    EXPECT_EQ(SpellCooldowns::remaining(SpellCooldowns::Firebolt), 900);
    // The spells are numbered 0 to 2, so 3 is the first value outside.
    EXPECT_THROW(SpellCooldowns::remaining(static_cast<SpellCooldowns::Spell>(3)), std::out_of_range);
}
