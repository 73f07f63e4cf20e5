// ctest-label: monsters
// The bosses on seeded fights: towers frozen, heals, eggs laid and hatched onto the boss's path, the
// Skeleton boss's rebirth and the clearing death; eggs and hatched monsters refused off the map.
#include "tests/support/MonsterArena.hpp"

#include "brast/game/BattleDigest.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/monsters/AMonsterInvoked.hpp"
#include "brast/lvld/sprites/monsters/InvokedSpiderEgg.hpp"
#include "brast/lvld/sprites/monsters/Monster_BossSkeleton.hpp"
#include "brast/lvld/sprites/monsters/Monster_BossSpider.hpp"
#include "brast/lvld/sprites/monsters/Monster_BossTroll.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/rules/MathGdrValues.hpp"

#include "tools/GlobalEventBus.hpp"
#include "tools/events/CheatEvent.hpp"
#include "utils/Rounding.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using brast::lvld::GridPoint;
using brast::lvld::Wave;
using brast::lvld::sprites::ASprite;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::monsters::AMonster;
using brast::lvld::sprites::monsters::AMonsterBossFreezer;
using brast::lvld::sprites::monsters::AMonsterInvoked;
using brast::lvld::sprites::monsters::InvokedSpiderEgg;
using brast::lvld::sprites::monsters::Monster_BossSkeleton;
using brast::lvld::sprites::monsters::Monster_BossSpider;
using brast::lvld::sprites::monsters::Monster_BossTroll;
using brast::lvld::sprites::monsters::MonstersClasses;
using brast::lvld::sprites::towers::ATower;
using monster_arena::MonsterArena;

namespace {

// Wave::addMonster is given a full class name here, while MonsterArena::monster is given the bare
// kind: cls("BossTroll") is the prefix followed by BossTroll.
std::string cls(const char* kind) {
    return std::string(Wave::MONSTER_CLASS_PREFIX) + kind;
}

// Adds up true comparisons, each worth 1. The whole class name must match, so pass what
// MonstersClasses::classNameOf returns and not a kindName: a hatched InvokedSkeleton has the
// kindName "Skeleton".
int countClass(const std::string& className) {
    int n = 0;
    for (const auto& m : AMonster::livingMonsters()) n += m->className() == className;
    return n;
}

// A Troll whose freeze can be called directly.
class ProbeTroll : public Monster_BossTroll {
  public:
    using AMonsterBossFreezer::freezeTowers;
    using Monster_BossTroll::Monster_BossTroll;
};

}  // namespace

TEST(Bosses, FreezeTwoOfTwoToSixTowersAndAtMostFive) {
    // Number of towers in reach, then number frozen. The entries sit on both sides of each step: 6
    // gives 2, 7 gives 3, 9 gives 4 and 11 gives 5, where it stops growing. With 0 or 1 tower it
    // can't freeze more than there are.
    const std::map<int, int> table = {{0, 0}, {1, 1}, {2, 2},  {3, 2},  {6, 2},  {7, 3},
                                      {8, 3}, {9, 4}, {10, 4}, {11, 5}, {12, 5}, {40, 5}};
    for (const auto& [n, k] : table) EXPECT_EQ(AMonsterBossFreezer::frozenCount(n), k) << n;
}

TEST(Bosses, TrollFreezesTowersAroundItsNinthWaypoint) {
    MonsterArena b(6, 11);
    // Three towers within three cells of the cell of its ninth waypoint (3, 4), one far off.
    std::vector<std::shared_ptr<ATower>> near;
    for (const GridPoint c : {GridPoint{2, 2}, GridPoint{5, 2}, GridPoint{4, 6}})
        near.push_back(b.tower(tower_battle::everyClass()[6], c.x, c.y));
    // Six columns from the waypoint's cell, so out of reach. It is kept out of `near`, because the
    // count below must cover only towers that could be chosen.
    auto far = b.tower(tower_battle::everyClass()[6], 9, 2);
    auto wave = b.bossWave();
    auto troll = std::dynamic_pointer_cast<Monster_BossTroll>(wave->addMonster(cls("BossTroll"), 0, 0));
    ASSERT_TRUE(troll);
    // The wave tests here keep this order: add every monster, then preparePaths, then launch.
    wave->preparePaths();
    wave->launch();
    b.clock->ticksPerFrame = 4;
    // Counts afresh at each call, so the same lambda serves as the stop condition and as the check
    // 90 ticks later.
    auto frozen = [&] {
        return std::count_if(near.begin(), near.end(), [](const auto& t) { return t->isFrozen(); });
    };
    ASSERT_TRUE(b.runUntil([&] { return frozen() > 0; }, 3000));
    EXPECT_EQ(troll->stepCount, 9);
    EXPECT_EQ(troll->cellI(), 3);
    // Three towers are in reach and frozenCount(3) is 2, so one of `near` is left free.
    EXPECT_EQ(frozen(), 2);
    EXPECT_FALSE(far->isFrozen());
    // They stay frozen while the boss walks on, until thawed by clicks.
    b.clock->ticksPerFrame = 1;
    // At one tick a frame these are 90 ticks, enough for the freeze attack to be over when
    // inFreezeAttack is read.
    for (int k = 0; k < 90; ++k) b.frame();
    EXPECT_EQ(frozen(), 2);
    EXPECT_FALSE(troll->inFreezeAttack());
    for (const auto& t : near)
        if (t->isFrozen()) {
            // The click count is still full after those 90 ticks: time alone doesn't wear the ice
            // down.
            EXPECT_EQ(t->frozenClicksLeft, ATower::FREEZE_CLICKS);
        }
}

TEST(Bosses, TheTowersFrozenAreDrawnUniformlyAndAlwaysOnesThatStand) {
    MonsterArena b(6, 5);
    // Built directly, not through the arena, because freezeTowers can be called from here only on
    // the probe type. It stands at (3, 4), with all three towers below within two cells of it.
    auto troll = ASprite::make<ProbeTroll>("", 3, 4);
    // No wave does the set-up for this troll, so the test does it by hand, setUpForWave before
    // init.
    troll->setUpForWave(0, -1, -1, 1.0);
    troll->init();
    std::vector<std::shared_ptr<ATower>> towers;
    for (const GridPoint c : {GridPoint{2, 2}, GridPoint{4, 2}, GridPoint{5, 6}})
        towers.push_back(b.tower(tower_battle::everyClass()[6], c.x, c.y));
    std::vector<int> times(towers.size(), 0);
    const int rounds = 3000;
    for (int r = 0; r < rounds; ++r) {
        troll->freezeTowers();
        int now = 0;
        for (std::size_t k = 0; k < towers.size(); ++k) {
            // Each frozen tower is counted, then clicked until it thaws, so that every round
            // starts with three free towers. Ice left from an earlier round would be counted again
            // in `now`.
            if (!towers[k]->isFrozen()) continue;
            ++times[k];
            ++now;
            while (towers[k]->isFrozen()) towers[k]->onClickBuilding();
        }
        // Also shows that the two towers drawn are different ones: the same tower drawn twice
        // would count once.
        ASSERT_EQ(now, 2);
    }
    // Two of three each time: each tower two times in three, within a few percent.
    for (int t : times) EXPECT_NEAR(t / static_cast<double>(rounds), 2.0 / 3.0, 0.04);
}

TEST(Bosses, TrollHealsTheGroundMonstersAroundItButNotItselfNorFlyers) {
    MonsterArena b(6);
    auto troll = std::dynamic_pointer_cast<Monster_BossTroll>(b.monster("BossTroll", 3, 4, 10));
    auto skeleton = b.monster("Skeleton", 4, 4, 10);
    auto farOne = b.monster("Skeleton", 8, 4, 10);
    auto bat = b.monster("FlyingBat", 3, 5, 10);
    ASSERT_TRUE(troll && skeleton && farOne && bat);
    // The flat part of the heal grows with the level: the 10 given to the arena as last argument
    // is the one passed to monsterHpCoeff.
    EXPECT_DOUBLE_EQ(troll->healAmount,
                     utils::Rounding::round(25 * brast::rules::MathGdrValues::monsterHpCoeff(10)));
    // All four lose 40, so whoever is not healed can be recognised by a life of exactly maxLife -
    // 40. The cast gives the braced list a single element type, without which it would not
    // compile.
    for (const auto& m : {std::static_pointer_cast<AMonster>(troll), skeleton, farOne, bat})
        m->takeDamage(-40, nullptr, "Poison");
    const double before = skeleton->hp();
    troll->healAround();
    // A heal is 5% of the target's own full life plus the troll's flat amount, cut off at full
    // life. With a full life of 200, a flat amount of 20 and 160 left, it would be 160 + 10 + 20 =
    // 190.
    EXPECT_DOUBLE_EQ(
        skeleton->hp(),
        std::min<double>(skeleton->maxLife(), before + 0.05 * skeleton->maxLife() + troll->healAmount));
    EXPECT_DOUBLE_EQ(farOne->hp(), farOne->maxLife() - 40);
    // The bat is one cell from the troll, nearer than the reach needs, so only its flying can have
    // spared it.
    EXPECT_DOUBLE_EQ(bat->hp(), bat->maxLife() - 40);
    EXPECT_DOUBLE_EQ(troll->hp(), troll->maxLife() - 40);
    // On the level's ticks the heal falls every 210 ticks from the set-up's tick, never above the life.
    std::vector<int> healTicks;
    double last = skeleton->hp();
    // 430 ticks take in the heals at 210 and 420 but not a third at 630.
    for (int k = 0; k < 430; ++k) {
        // A heal on a monster with full life would leave no trace, so some life is kept missing.
        // Hurting it only when less than 30 is missing also keeps it from being worn down to
        // death.
        if (skeleton->hp() > skeleton->maxLife() - 30) skeleton->takeDamage(-30, nullptr, "Poison");
        // Read after the damage and before the frame, so a rise can only come from what the frame
        // did.
        last = skeleton->hp();
        b.frame();
        if (skeleton->hp() > last) healTicks.push_back(b.clock->tickCount() - troll->syncFrStart);
        EXPECT_LE(skeleton->hp(), skeleton->maxLife());
    }
    EXPECT_EQ(healTicks, (std::vector<int>{210, 420}));
}

TEST(Bosses, SpiderEggsHatchThreeSpidersOntoTheBossPath) {
    MonsterArena b(6);
    auto wave = b.bossWave();
    auto spider = std::dynamic_pointer_cast<Monster_BossSpider>(wave->addMonster(cls("BossSpider"), 0, 0));
    ASSERT_TRUE(spider);
    wave->preparePaths();
    wave->launch();
    std::vector<GridPoint> rest;
    GridPoint eggSub{-1, -1};
    ASSERT_TRUE(b.runUntil([&] { return spider->stepCount >= 6; }, 3000));
    const int laidAt = b.clock->tickCount();
    // What is left of the path has to be copied now, since the boss walks on and uses it up before
    // the eggs hatch.
    for (std::size_t k = 0; k < spider->pathLength(); ++k) rest.push_back(spider->waypoint(k));
    // A cell is three sub-cells wide, so 3 * c + 1 is its middle one: cell 4 covers 12 to 14, with
    // 13 in the centre.
    eggSub = {3 * spider->cellI() + 1, 3 * spider->cellJ() + 1};
    // The hatched spiders, seen as they enter.
    std::vector<std::pair<int, GridPoint>> entries;
    std::vector<std::shared_ptr<AMonster>> spiders;
    // The hook is static and shared by all monsters, so it filters on the 'c' record and the kind.
    // It notes tick and place on entry, before the spider has walked away from the egg.
    AMonster::replayRecord = [&](const AMonster& m, char r) {
        if (r != 'c' || m.kindName() != "InvokedSpider") return;
        entries.push_back({b.clock->tickCount(), {m.subI(), m.subJ()}});
        // The hook receives a const reference. Taking shared ownership keeps each spider valid for
        // the checks after the run.
        spiders.push_back(std::const_pointer_cast<AMonster>(
            std::static_pointer_cast<const AMonster>(m.shared_from_this())));
    };
    ASSERT_TRUE(b.runUntil([&] { return entries.size() >= 3; }, 1000));
    // The lambda holds references to locals of this test and must not stay installed once they are
    // gone.
    AMonster::replayRecord = nullptr;
    EXPECT_GE(entries[0].first - laidAt, 261);
    for (const auto& [tick, sub] : entries) EXPECT_EQ(sub, eggSub);
    for (const auto& s : spiders) {
        EXPECT_EQ(s->className(), MonstersClasses::classNameOf("InvokedSpider"));
        EXPECT_EQ(s->level_sub(), spider->level_sub());
        // It walks on along what was left of the boss's path, to the boss's goal.
        ASSERT_GT(s->pathLength(), 0u);
        // The new path may be up to eight waypoints longer than the boss's remainder, but it has
        // to end on the same last waypoint.
        EXPECT_LE(s->pathLength(), rest.size() + 8);
        EXPECT_EQ(s->waypoint(s->pathLength() - 1), rest.back());
    }
}

TEST(Bosses, SkeletonBossLaysFourEggsAndIsRebornOnce) {
    MonsterArena b(6);
    auto wave = b.bossWave();
    auto boss = std::dynamic_pointer_cast<Monster_BossSkeleton>(wave->addMonster(cls("BossSkeleton"), 0, 0));
    auto later = wave->addMonster(cls("SkullRed"), 0, 5000);
    ASSERT_TRUE(boss && later);
    EXPECT_EQ(boss->maxLife(), 1500);
    wave->preparePaths();
    wave->launch();
    std::vector<GridPoint> hatched;
    AMonster::replayRecord = [&](const AMonster& m, char r) {
        // Filters on the class name, because the kindName of these hatched monsters is plain
        // "Skeleton", as checked below.
        if (r == 'c' && m.className() == MonstersClasses::classNameOf("InvokedSkeleton"))
            hatched.push_back({m.subI(), m.subJ()});
    };
    ASSERT_TRUE(b.runUntil([&] { return boss->inInvocation(); }, 3000));
    const GridPoint centre{3 * boss->cellI() + 1, 3 * boss->cellJ() + 1};
    ASSERT_TRUE(b.runUntil([&] { return hatched.size() >= 4; }, 600));
    AMonster::replayRecord = nullptr;
    // The order in which the eggs hatch is not part of the rule, so the places are sorted by x,
    // then y, before they are compared.
    std::sort(hatched.begin(), hatched.end(),
              [](auto a, auto c) { return a.x != c.x ? a.x < c.x : a.y < c.y; });
    // The four corner sub-cells of the boss's cell: around a centre of (13, 13) these are (12,
    // 12), (12, 14), (14, 12) and (14, 14).
    EXPECT_EQ(hatched, (std::vector<GridPoint>{{centre.x - 1, centre.y - 1},
                                               {centre.x - 1, centre.y + 1},
                                               {centre.x + 1, centre.y - 1},
                                               {centre.x + 1, centre.y + 1}}));
    EXPECT_EQ(countClass(MonstersClasses::classNameOf("InvokedSkeleton")), 4);
    for (const auto& m : AMonster::livingMonsters())
        if (m.get() != boss.get()) {
            EXPECT_EQ(m->kindName(), "Skeleton");
        }
    // The first death: no gold, every other monster dies, the wave is held.
    const int gold = b.player->wood();
    boss->takeDamage(-100000, nullptr, "Magic");
    // The host logs each hold and release in turn, so the list also proves that there was just one
    // call so far. The rebirth adds the single false checked below.
    EXPECT_EQ(b.host->holds, (std::vector<bool>{true}));
    EXPECT_EQ(countClass(MonstersClasses::classNameOf("InvokedSkeleton")), 0);
    // The first death is not booked as a kill of the boss, while the four hatched skeletons are
    // booked under their kindName.
    EXPECT_EQ(std::count(b.host->kills.begin(), b.host->kills.end(), "BossSkeleton"), 0);
    EXPECT_EQ(std::count(b.host->kills.begin(), b.host->kills.end(), "Skeleton"), 4);
    const int goldOfSkeletons = b.player->wood() - gold;
    EXPECT_GT(goldOfSkeletons, 0);
    ASSERT_TRUE(b.runUntil([&] { return boss->inRebirth(); }, 300));
    ASSERT_TRUE(b.runUntil([&] { return !boss->inRebirth() && !boss->isDead(); }, 400));
    EXPECT_DOUBLE_EQ(boss->hp(), boss->maxLife());
    EXPECT_EQ(b.host->holds, (std::vector<bool>{true, false}));
    // Killed again: the clearing death, with its gold.
    const int before = b.player->wood();
    boss->takeDamage(-100000, nullptr, "Magic");
    // Gold and kill are booked inside takeDamage, before any frame runs. The sprite itself goes
    // only after its death pause, when destroyReason is set.
    EXPECT_GT(b.player->wood(), before);
    EXPECT_EQ(std::count(b.host->kills.begin(), b.host->kills.end(), "BossSkeleton"), 1);
    EXPECT_TRUE(boss->isAlive());  // the death pause: still a target
    ASSERT_TRUE(b.runUntil([&] { return boss->destroyReason.has_value(); }, 800));
    EXPECT_EQ(*boss->destroyReason, DestroyReason::Died);
}

TEST(Bosses, AClearingDeathReleasesTheRestOfTheWaveAndKillsItAll) {
    MonsterArena b(6);
    auto wave = b.bossWave();
    auto troll = wave->addMonster(cls("BossTroll"), 0, 0);
    // These are due at 2000 to 2160, so after 30 ticks only the boss has entered and nextSpawn
    // stands at 1.
    for (int k = 0; k < 5; ++k) wave->addMonster(cls("SkullRed"), 0, 2000 + 40 * k);
    wave->preparePaths();
    wave->launch();
    for (int k = 0; k < 30; ++k) b.frame();
    EXPECT_EQ(wave->nextSpawn(), 1u);
    const int gold = b.player->wood();
    troll->takeDamage(-100000, nullptr, "Magic");
    // No frame has run since the blow: the release of the five waiting monsters and their deaths
    // all happen within takeDamage. One boss and five skulls make 6, for the spawn index and the
    // kills alike.
    EXPECT_EQ(wave->nextSpawn(), 6u);
    EXPECT_EQ(b.host->kills.size(), 6u);
    EXPECT_GT(b.player->wood() - gold, 0);
    // Only the boss is left, in its death pause.
    ASSERT_EQ(AMonster::livingMonsters().size(), 1u);
    EXPECT_EQ(AMonster::livingMonsters()[0], troll);
    ASSERT_TRUE(b.runUntil([&] { return wave->ended(); }, 800));
}

TEST(Eggs, AnEggOffTheMapHatchesNothingAndAHatchedMonsterOffTheMapIsRefused) {
    MonsterArena b(6);
    auto egg = ASprite::make<InvokedSpiderEgg>(40, 4);
    egg->setHatchData(0, 1.0, {});
    egg->init();
    // The boss's eggs above took at least 261 ticks to hatch, so with a delay like that this one
    // could outlast the limit of 200.
    egg->hatchDelay = 0;
    ASSERT_TRUE(b.runUntil([&] { return egg->destroyReason.has_value(); }, 200));
    EXPECT_TRUE(AMonster::livingMonsters().empty());
    // The egg is removed although nothing came out, so a failed hatching doesn't leave it on the
    // level.
    EXPECT_EQ(egg->hatchCount, 0);
    auto spider = std::dynamic_pointer_cast<AMonsterInvoked>(b.monster("InvokedSpider", 2, 2));
    ASSERT_TRUE(spider);
    EXPECT_FALSE(spider->spawnAt(-50, 20));
    // A refused spawn leaves the monster in no sub-cell. The refusal is not final: the same
    // monster is accepted next, at a place on the map.
    EXPECT_EQ(spider->currentSubCell(), nullptr);
    EXPECT_TRUE(spider->spawnAt(65, 45));
    EXPECT_NE(spider->currentSubCell(), nullptr);
}

TEST(Eggs, AKillAllFadesASpiderEggWithoutGold) {
    MonsterArena b(6);
    auto egg = ASprite::make<InvokedSpiderEgg>(3, 4);
    egg->setHatchData(0, 1.0, {});
    egg->init();
    const int gold = b.player->wood();
    // The egg is reached through the global bus, with no call on the egg itself.
    tools::GlobalEventBus::gI()->dispatchEvent(
        tools::events::CheatEvent(tools::events::CheatEvent::KILL_MONSTERS, -1, true));
    ASSERT_TRUE(b.runUntil([&] { return egg->destroyReason.has_value(); }, 30));
    EXPECT_EQ(b.player->wood(), gold);
    EXPECT_TRUE(AMonster::livingMonsters().empty());
}

namespace {

// The digests of a short seeded boss fight, every 400 ticks.
std::vector<std::string> bossFightDigests(std::uint64_t seed) {
    MonsterArena b(6, seed);
    std::vector<std::shared_ptr<ATower>> built;
    int k = 0;
    // The counter gives the five towers the classes 0 to 4 of everyClass, so the fight mixes five
    // kinds of tower.
    for (const GridPoint c :
         {GridPoint{2, 2}, GridPoint{4, 2}, GridPoint{5, 6}, GridPoint{8, 3}, GridPoint{15, 10}})
        built.push_back(b.tower(tower_battle::everyClass()[k++ % 9], c.x, c.y));
    auto wave = b.bossWave(1, 5);
    wave->addMonster(cls("BossSkeleton"), 0, 0);
    wave->addMonster(cls("BossTroll"), 0, 150);
    for (int m = 0; m < 12; ++m) wave->addMonster(cls("Skeleton"), m % 2, 40 * m);
    wave->preparePaths();
    wave->launch();
    b.clock->ticksPerFrame = 8;
    std::vector<std::string> out;
    for (int f = 0; f < 300 && !wave->ended(); ++f) {
        b.frame();
        // 8 divides 400, so the tick count can land on a multiple every 50 frames, which makes at
        // most six digests in 300 frames. A step that doesn't divide 400 would miss most of them.
        if (b.clock->tickCount() % 400 == 0) out.push_back(brast::game::BattleDigest::digest({b.player}));
    }
    return out;
}

}  // namespace

TEST(Bosses, TheSameSeedFightsTheSameBossBattle) {
    const auto first = bossFightDigests(21);
    // Two empty lists would be equal too, so the comparison below means something only if digests
    // were taken.
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first, bossFightDigests(21));
}

TEST(MonsterSounds, ADeathSoundPlaysOnceAndNotWhileTheLevelManagerForcesTheWaveEnd) {
    MonsterArena b(6);
    std::vector<std::string> played;
    AMonster::playSound = [&played](const std::string& name) { played.push_back(name); };
    auto skeleton = b.monster("Skeleton", 3, 4);
    auto blue = b.monster("SkullBlue", 4, 4);
    b.host->forcing = true;  // a boss's clearing death releases the rest of the wave silently...
    // Made while the host is forcing but killed after it has stopped, so the silence is settled
    // when the monster is created, not when it dies.
    auto silent = b.monster("Skeleton", 5, 4);
    auto borrowed = b.monster("InvokedSkeleton", 6, 4);  // ...but a borrowed sound still plays
    b.host->forcing = false;
    ASSERT_TRUE(skeleton && blue && silent && borrowed);
    for (const auto& m : {skeleton, blue, silent, borrowed}) m->takeDamage(-1e9, nullptr, "Magic");
    // Enough frames for a sound that repeated after the death to show up as an extra entry.
    for (int k = 0; k < 200; ++k) b.frame();
    std::sort(played.begin(), played.end());
    // Four deaths, three sounds: the plain and the hatched skeleton share one name, the blue skull
    // borrows the red one's, and the silent skeleton adds nothing.
    EXPECT_EQ(played, (std::vector<std::string>{"_monster_die_Skeleton", "_monster_die_Skeleton",
                                                "_monster_die_SkullRed"}));
    AMonster::playSound = nullptr;
}
