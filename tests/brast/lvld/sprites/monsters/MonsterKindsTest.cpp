// ctest-label: monsters
// Every monster kind's constants read back from live monsters at two levels; flyers crossing a wall
// line that stops a walker; the Snake burrowing under a wall.
#include "tests/support/MonsterArena.hpp"
#include "tests/support/ReplayRecording.hpp"

#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/effects/GfxEffectsClasses.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/monsters/AMonsterAnimated.hpp"
#include "brast/lvld/sprites/monsters/AMonsterFlying.hpp"
#include "brast/lvld/sprites/monsters/Monster_Snake.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "utils/Rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using brast::lvld::GridPoint;
using brast::lvld::Wave;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::monsters::AMonster;
using brast::lvld::sprites::monsters::AMonsterAnimated;
using brast::lvld::sprites::monsters::AMonsterFlying;
using brast::lvld::sprites::monsters::Monster_Snake;
using brast::lvld::sprites::monsters::MonstersClasses;
using brast::rules::MathGdrValues;
using monster_arena::MonsterArena;

namespace {

// One expected row per monster class. Most columns are compared before the wave's set-up,
// wallDamage only after it, and a wallWeight of -1 also marks the kind as a flyer.
struct KindRow {
    const char* cls;
    // The kind can differ from the class: an InvokedSkeleton must report itself as "Skeleton", so
    // the two names are looked up and compared separately.
    const char* kind;
    int levelType;
    int wallWeight;  // -1: filled at the wave's set-up
    int baseLife;
    double speed;
    // The value before the level's attack coefficient, which the test multiplies in itself.
    double wallDamage;
    int hitFrame;
    double walkAnimFactor;
    int attackFrames;
    double armorPhysical;
    double armorMagic;
    int livesTaken;
    double effectScale;
    int soundFrame;
    // Only the end of the sound's name; the test puts "_monster_die_" before it. Kinds may share a
    // sound, as SkullBlue does with SkullRed.
    const char* deathSound;
};

// The designers' table (dashes at the defaults 4, 20 and 5).
const KindRow kRows[] = {
    {"Skull", "Skull", 1, 50, 14, 37, 4, 18, 0.87, 5, 0, 0, 1, 1, 1, "Skull"},
    {"SkullRed", "SkullRed", 1, 50, 14, 37, 4, 18, 0.8, 5, 0, 0, 1, 1, 13, "SkullRed"},
    {"Skeleton1Leg", "Skeleton1Leg", 2, 50, 33, 37, 2.7, 11, 0.6, 5, 0, 0, 1, 0.8, 1, "Skeleton1Leg"},
    {"SkullBlue", "SkullBlue", 3, 50, 39, 37, 5, 18, 0.8, 5, 0.3, 0, 1, 1, 13, "SkullRed"},
    {"SkullVelo", "SkullVelo", 3, 100, 22, 50, 10.3, 18, 0.87, 5, 0, 0, 1, 1.1, 1, "SkullVelo"},
    {"Skeleton", "Skeleton", 4, 50, 52, 42, 3.4, 11, 0.45, 5, 0, 0.3, 1, 1, 1, "Skeleton"},
    {"FlyingBat", "FlyingBat", 4, -1, 29, 37, 4, 20, 1, 5, 0, 0, 1, 0.8, 1, "FlyingBat"},
    {"Golem", "Golem", 5, 40, 47, 31, 3.35, 13, 0.71, 31, 0.7, 0, 2, 1.1, 5, "Golem"},
    {"Snake", "Snake", 6, 40, 45, 37, 4, 20, 1, 5, 0, 0, 1, 1, 1, "Snake"},
    {"SkeletonFire", "SkeletonFire", 7, 50, 58, 45, 4.6, 11, 0.4, 5, 0, 0.7, 2, 1, 1, "Skeleton"},
    {"GolemOutline", "GolemOutline", 9, 70, 77, 50, 3.35, 13, 0.59, 31, 0.7, 0, 2, 1.1, 1, "Golem"},
    {"BadBarbarian", "BadBarbarian", 12, 50, 142, 45, 4.1, 16, 0.5, 5, 0.3, 0, 2, 1.2, 1, "BadBarbarian"},
    {"Minotaur", "Minotaur", 18, 50, 265, 40, 12.7, 26, 0.58, 5, 0, 0, 3, 1.1, 11, "Minotaur"},
    {"Dragon", "Dragon", 18, -1, 173, 29, 4, 20, 1, 5, 0.35, 0.35, 3, 1.15, 1, "Dragon"},
    {"BossSpider", "BossSpider", 50, 40, 1120, 7, 14, 19, 1, 5, 0.2, 0.2, 90, 1.5, 2, "BossSpider"},
    {"BossTroll", "BossTroll", 70, 50, 1430, 7, 14, 19, 1, 5, 0.4, 0, 90, 1.5, 48, "BossTroll"},
    {"BossSkeleton", "BossSkeleton", 80, 50, 1500, 7, 14, 19, 1, 5, 0, 0, 90, 1.5, 2, "BossSkeleton"},
    {"InvokedSkeleton", "Skeleton", 4, 50, 52, 42, 3.4, 11, 0.45, 5, 0, 0.3, 1, 1, 1, "Skeleton"},
    {"InvokedSpider", "InvokedSpider", 4, 150, 67, 45, 3, 19, 2.2, 5, 0, 0, 1, 1, 1, "InvokedSpider"},
};

}  // namespace

// Each class is made twice, once per level. The order inside the loop matters: the kind's
// constants are read from the untouched monster first, then set-up and init run and the values
// that depend on the level are checked.
TEST(MonsterKinds, EveryKindCarriesItsConstantsAtTwoLevels) {
    MonsterArena b(106);
    // Only the counts are compared, so a new kind class without a row here fails the test even
    // though the loop below would never reach it.
    EXPECT_EQ(std::size(kRows), MonstersClasses::allKindClasses().size());
    // Header of a printed table. A row is written in two halves: level 0 prints the constants
    // without a line end, and level 20 adds its two columns and closes the line.
    std::printf("%-16s %-14s %3s %4s %5s %5s %6s %3s %5s %3s %4s %4s %3s %5s %3s | %6s %7s | %6s %7s\n",
                "class", "kind", "lvT", "wW", "life", "speed", "wDmg", "hit", "walk", "atk", "arP", "arM",
                "liv", "fx", "snd", "hp@0", "wDmg@0", "hp@20", "wDmg@20");
    for (const KindRow& r : kRows) {
        SCOPED_TRACE(r.cls);
        for (int level : {0, 20}) {
            // Made straight through the factory so that the first checks run before setUpForWave
            // and init. The cast gives null for a class that is no AMonsterAnimated, and the
            // assertion below then stops the test.
            auto m = std::dynamic_pointer_cast<AMonsterAnimated>(brast::lvld::sprites::SpriteFactory::make(
                MonstersClasses::classNameOf(r.cls), "", 0, 4, nullptr, false));
            ASSERT_TRUE(m);
            // Read before the set-up: the kind's own values.
            EXPECT_EQ(m->kindName(), r.kind);
            EXPECT_EQ(m->level_type(), r.levelType);
            // Has to be read before the set-up, because a flyer's -1 is replaced there; the later
            // check for at least 0 shows that the replacement took place.
            EXPECT_EQ(m->wallWeight, r.wallWeight);
            EXPECT_EQ(m->baseLife(), r.baseLife);
            EXPECT_DOUBLE_EQ(m->speed(), r.speed);
            EXPECT_EQ(m->attackHitFrame(), r.hitFrame);
            EXPECT_DOUBLE_EQ(m->walkAnimFactor, r.walkAnimFactor);
            EXPECT_EQ(m->attackSpeedFrames(), r.attackFrames);
            EXPECT_DOUBLE_EQ(m->armorPhysicalPct(), r.armorPhysical);
            EXPECT_DOUBLE_EQ(m->armorMagicPct(), r.armorMagic);
            EXPECT_EQ(m->livesTaken(), r.livesTaken);
            EXPECT_DOUBLE_EQ(m->effectScale, r.effectScale);
            EXPECT_EQ(m->deathSoundFrame(), r.soundFrame);
            EXPECT_EQ(m->deathSoundName(), std::string("_monster_die_") + r.deathSound);
            // In the table this holds for FlyingBat and Dragon only.
            EXPECT_EQ(m->isFlyingMonster(), r.wallWeight == -1);
            // Live, at the level.
            m->setUpForWave(level, -1, -1, 1.0);
            m->init();
            // Life is scaled by the level and rounded to a whole number, while the wall damage
            // below is scaled without rounding.
            EXPECT_EQ(m->maxLife(),
                      utils::Rounding::roundInt(r.baseLife * MathGdrValues::monsterHpCoeff(level)));
            EXPECT_DOUBLE_EQ(m->hp(), m->maxLife());
            EXPECT_DOUBLE_EQ(m->wallDamage(), r.wallDamage * MathGdrValues::monsterAtkCoeff(level));
            EXPECT_GE(m->wallWeight, 0);
            if (level == 0)
                std::printf(
                    "%-16s %-14s %3d %4d %5d %5.0f %6.2f %3d %5.2f %3d %4.2f %4.2f %3d %5.2f %3d | %6d %7.2f",
                    r.cls, r.kind, m->level_type(), r.wallWeight, m->baseLife(), r.speed, r.wallDamage,
                    m->attackHitFrame(), m->walkAnimFactor, m->attackSpeedFrames(), m->armorPhysicalPct(),
                    m->armorMagicPct(), m->livesTaken(), m->effectScale, m->deathSoundFrame(), m->maxLife(),
                    m->wallDamage());
            else
                std::printf(" | %6d %7.2f\n", m->maxLife(), m->wallDamage());
            // Ends this monster before the next is made, so the 38 monsters of the loop are not
            // all live in the arena together.
            m->destroy(DestroyReason::Cleared);
        }
    }
}

// An armour share is the part of a hit that is taken away, and it acts on its own damage type
// only.
TEST(MonsterKinds, ArmourSharesCutTheirDamageType) {
    MonsterArena b(106);
    struct Case {
        const char* cls;
        double physicalTaken;
        double magicTaken;
    };
    // Expected losses from a hit of 100, following the table: a Golem with 0.7 physical armour
    // loses 100 x (1 - 0.7) = 30 and the full 100 to magic; a Dragon with 0.35 of both loses 65
    // each time.
    for (const Case& c : {Case{"Golem", 30, 100}, Case{"Skeleton", 100, 70}, Case{"Dragon", 65, 65}}) {
        SCOPED_TRACE(c.cls);
        // A Skeleton loses 170 points over both hits and a Golem 130, far more than their base
        // lives of 52 and 47, so they need the greater life of a high level.
        auto m = b.monster(c.cls, 1, 1, 20);
        ASSERT_TRUE(m);
        const double full = m->hp();
        // Damage is passed as a negative change of life.
        m->takeDamage(-100, nullptr, "Physical");
        EXPECT_NEAR(full - m->hp(), c.physicalTaken, 1e-9);
        m->takeDamage(-100, nullptr, "Magic");
        // Measured from the full life again, so the first hit is part of the sum: 30 + 100 = 130
        // for the Golem.
        EXPECT_NEAR(full - m->hp(), c.physicalTaken + c.magicTaken, 1e-9);
    }
}

// A walker and a flyer share one wave and one map, so the walls are the same for both and only the
// way they travel differs.
TEST(Flyers, CrossTheWallLineThatStopsAWalker) {
    MonsterArena b(106);
    // The ford, the only way across the lakes, walled off over two rows.
    std::vector<std::shared_ptr<brast::lvld::sprites::walls::AWall>> walls;
    // Eight walls: columns 10 to 13 in rows 7 and 8.
    for (int i = 10; i <= 13; ++i)
        for (int j = 7; j <= 8; ++j) walls.push_back(b.wall(i, j));
    auto wave = b.bossWave();
    auto walker = wave->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton", 0, 0);
    auto bat = std::dynamic_pointer_cast<AMonsterFlying>(
        wave->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + "FlyingBat", 0, 30));
    ASSERT_TRUE(walker && bat);
    // Paths must exist before the waypoints can be read, and they are read before the launch,
    // while the bat has not yet used any up.
    wave->preparePaths();
    // One waypoint: the goal cell's centre sub-cell.
    ASSERT_EQ(bat->pathLength(), 1u);
    // A cell is three sub-cells wide and high, so the centre of cell (19, 11) is sub-cell (58,
    // 34).
    EXPECT_EQ(bat->waypoint(0), (GridPoint{3 * 19 + 1, 3 * 11 + 1}));
    int moves = 0, entries = 0;
    // Stands for "nowhere yet": the first sub-cell seen replaces it without being counted, since
    // the bat starts there and does not move into it.
    GridPoint lastSub{-1, -1};
    // Created before the launch so that it also catches the bat's first move.
    test_support::ReplayRecording recording;
    wave->launch();
    bool overAWall = false;
    bool inShotLayer = true;
    ASSERT_TRUE(b.runUntil(
        [&] {
            if (bat->cell() && bat->cell()->hasWall()) overAWall = true;
            // Compares with the sub-cell of the previous check. The count is exact only as long as
            // the bat enters no more than one new sub-cell between two checks.
            if (bat->currentSubCell() && (GridPoint{bat->subI(), bat->subJ()} != lastSub)) {
                if (lastSub.x >= 0) ++entries;
                lastSub = {bat->subI(), bat->subJ()};
            }
            // Flyers are drawn in the shot layer.
            if (bat->displayClip() && bat->displayClip()->parent() != b.shots.get()) inShotLayer = false;
            return bat->destroyReason.has_value();
        },
        3000));
    // Adds 1 for each move action of the bat; the filter on the id leaves out the walker, which is
    // recorded in the same list.
    for (const auto& a : recording.actions()) moves += a.id == bat->id() && a.action == "m";
    EXPECT_EQ(*bat->destroyReason, DestroyReason::Escaped);
    EXPECT_TRUE(overAWall);
    // The match's replay hears of every sub-cell it entered.
    EXPECT_GT(entries, 20);
    // One recorded move per sub-cell entered: a missing or doubled action would make a replay
    // drift from the match.
    EXPECT_EQ(moves, entries);
    // The bat's livesTaken is 1 and the walker has not got through, so exactly one life is gone.
    EXPECT_EQ(b.player->livesLeft, 99);
    // The walker is still held on the near side of the walls.
    EXPECT_FALSE(walker->destroyReason.has_value());
    // The walls begin in row 7, which makes row 6 the last one the walker can reach.
    EXPECT_LE(walker->cellJ(), 6);
    EXPECT_TRUE(inShotLayer);
}

// Covers the path of a flyer that starts in row 0, then how the direction to its target becomes a
// facing.
TEST(Flyers, DiveIntoTheMapFromTheTopRowAndFaceOnlyBetweenSteepSlopes) {
    MonsterArena b(106);
    auto bat = std::dynamic_pointer_cast<AMonsterFlying>(b.monster("FlyingBat", 12, 0));
    ASSERT_TRUE(bat);
    bat->setFlightGoal(14, 3, false);
    // Two waypoints here, against the single one of a flyer that heads straight for its goal: the
    // first brings it down into the map.
    ASSERT_EQ(bat->pathLength(), 2u);
    // Sub-row 5 is the lowest of cell row 1 (3 x 1 + 2), and column 13 lies between the start
    // column 12 and the goal's 14.
    EXPECT_EQ(bat->waypoint(0), (GridPoint{3 * 13 + 1, 5}));
    EXPECT_EQ(bat->waypoint(1), (GridPoint{3 * 14 + 1, 3 * 3 + 1}));
    auto* dirs = dynamic_cast<brast::lvld::sprites::gfx::MCWithDirections*>(bat->content().get());
    ASSERT_NE(dirs, nullptr);
    const int x = static_cast<int>(bat->content()->x()), y = static_cast<int>(bat->content()->y());
    // 10 across and 50 down is steep enough to count as straight down, so dirX stays 0.
    bat->targetX = x + 10;
    bat->targetY = y + 50;
    bat->updateFacing();
    EXPECT_EQ(dirs->dirY(), 1);
    EXPECT_EQ(dirs->dirX(), 0);
    // targetY is kept, so the slope is now 30 across to 50 down, and the facing becomes diagonal.
    bat->targetX = x + 30;
    bat->updateFacing();
    EXPECT_EQ(dirs->dirY(), 1);
    EXPECT_EQ(dirs->dirX(), 1);
}

// Two hits of the same size and type on one Dragon, from a ballista and then from a tower, show
// that the bonus belongs to the shooter and not to the flyer.
TEST(Flyers, TakeTheBallistaBonusBeforeArmour) {
    using brast::lvld::sprites::ballista::ABaseShooter;
    using brast::lvld::sprites::effects::GfxEffectsClasses;
    MonsterArena b(106);
    platform::AssetLibrary::gI().loadAll(assets_test::widthDir(1024), {"base_shooter"});
    // Every ballista skill at its last rank: the poison bolts' bonus on flyers.
    ABaseShooter::battleState().mapName = ABaseShooter::EVERY_SKILL_MAP;
    GfxEffectsClasses::install();
    auto dragon = b.monster("Dragon", 1, 1);
    auto ballista = ABaseShooter::addMini(5, 10, b.player);
    auto tower = b.tower(tower_battle::everyClass()[6], 2, 2);
    ASSERT_TRUE(dragon && ballista && tower);
    const double bonus = ballista->flyerBonus();
    // With a bonus of 0 the ballista and the tower would hit alike and the checks below would
    // prove nothing.
    ASSERT_GT(bonus, 0.0);
    const double full = dragon->hp();
    dragon->takeDamage(-10, ballista.get(), "Physical");
    // 0.65 is what the Dragon's physical armour of 0.35 lets through. With a bonus of 0.5, for
    // example, the hit would take 10 x 1.5 x 0.65 = 9.75.
    EXPECT_NEAR(full - dragon->hp(), 10 * (1 + bonus) * 0.65, 1e-9);
    dragon->takeDamage(-10, tower.get(), "Physical");
    // The tower adds a plain 10 x 0.65 = 6.5 to the loss so far.
    EXPECT_NEAR(full - dragon->hp(), 10 * (1 + bonus) * 0.65 + 10 * 0.65, 1e-9);
    GfxEffectsClasses::uninstall();
}

// Follows one Snake through the whole burrow: going under, what can hurt it there, how long it
// stays, where it comes up, and its escape at the end. The clock's speed is changed between these
// phases.
TEST(Snake, BurrowsUnderAWallAndSurfacesPastIt) {
    MonsterArena b(106);
    std::vector<std::shared_ptr<brast::lvld::sprites::walls::AWall>> walls;
    for (int i = 10; i <= 13; ++i) walls.push_back(b.wall(i, 7));
    auto wave = b.bossWave();
    auto snake = std::dynamic_pointer_cast<Monster_Snake>(
        wave->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + "Snake", 0, 0));
    ASSERT_TRUE(snake);
    wave->preparePaths();
    wave->launch();
    b.clock->ticksPerFrame = 2;
    ASSERT_TRUE(b.runUntil([&] { return snake->underground(); }, 3000));
    // One wall cell straight on: three walled waypoints.
    EXPECT_EQ(snake->framesInsideGround, 48);
    // Underground it does not count as alive although it has life left and will surface, so a
    // false isAlive() alone does not mean that a monster has died.
    EXPECT_FALSE(snake->isAlive());
    const double hp = snake->hp();
    snake->takeDamage(-1000, nullptr, "Physical");
    EXPECT_DOUBLE_EQ(snake->hp(), hp);
    // Poison passed with the last argument true still reaches it below ground, and takes its full
    // point.
    snake->takeDamage(-1, nullptr, "Poison", true);
    EXPECT_DOUBLE_EQ(snake->hp(), hp - 1);
    // One tick per frame from here on, since the counter below goes up once per check and would
    // miss ticks at a faster rate.
    b.clock->ticksPerFrame = 1;
    int ticksUnder = 0;
    ASSERT_TRUE(b.runUntil(
        [&] {
            if (snake->underground()) ++ticksUnder;
            return !snake->underground();
        },
        200));
    EXPECT_EQ(ticksUnder, 48);
    // Past the wall, standing in a cell without one; no wall was hurt.
    ASSERT_TRUE(snake->cell());
    EXPECT_FALSE(snake->cell()->hasWall());
    // The wall is in row 7, so it surfaces in the very next row.
    EXPECT_EQ(snake->cellJ(), 8);
    for (const auto& w : walls) EXPECT_DOUBLE_EQ(w->hp(), 100);
    // Nothing is counted by the tick any more, so the rest of the way can run fast.
    b.clock->ticksPerFrame = 8;
    ASSERT_TRUE(b.runUntil([&] { return snake->destroyReason.has_value(); }, 3000));
    EXPECT_EQ(*snake->destroyReason, DestroyReason::Escaped);
}

TEST(Flyers, AnOpponentsWaveTextMayNowSendFlyersAndBosses) {
    MonsterArena b(106);
    auto wave = b.bossWave();
    wave->parseMultiWave("Skeleton$l0$d50,FlyingBat$l0$d50,BossTroll$l0$d50");
    // An assertion, because the checks below index the list up to 2.
    ASSERT_EQ(wave->spawns().size(), 3u);
    // Flyers and bosses enter only at the start that lets flyers in.
    EXPECT_EQ(wave->spawns()[1].startPosIndex, 0);
    EXPECT_EQ(wave->spawns()[2].startPosIndex, 0);
    wave->preparePaths();
    // A plain pointer for looking only; the spawn keeps the monster.
    auto* bat = dynamic_cast<AMonsterFlying*>(wave->spawns()[1].monster.get());
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->pathLength(), 1u);
    // The boss walks, so its path has many waypoints where the bat's has just one.
    EXPECT_GT(wave->spawns()[2].monster->pathLength(), 3u);
}
