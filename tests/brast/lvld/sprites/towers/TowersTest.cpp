// ctest-label: towers
// Towers and their shots on a sample map, headless and seeded: the values of every kind, level and branch
// read back from live towers; area, chain and burning shots against grouped monsters; a shot whose target
// dies on the way; a fight of every tower class against a fixed wave, and its state digest.
#include "tests/support/TestBattleHost.hpp"
#include "tests/support/TowerBattle.hpp"

#include "brast/game/BattleDigest.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/replay/ReplayData.hpp"
#include "brast/lvld/sprites/HudLink.hpp"
#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/shoots/ShootArrow.hpp"
#include "brast/lvld/sprites/shoots/ShootLava.hpp"
#include "brast/lvld/sprites/shoots/ShootLightningAoe1.hpp"
#include "brast/lvld/sprites/shoots/ShootLightningBounce1.hpp"
#include "brast/lvld/sprites/shoots/ShootPoisonArrow.hpp"
#include "brast/lvld/sprites/towers/ATower_Fearable.hpp"
#include "brast/lvld/sprites/towers/TowerArcher3a.hpp"
#include "brast/lvld/sprites/towers/TowerArcher3b.hpp"
#include "brast/lvld/sprites/towers/TowerFootman3a.hpp"
#include "brast/lvld/sprites/towers/TowerFootman3b.hpp"
#include "brast/lvld/sprites/towers/TowerMage3a.hpp"
#include "brast/lvld/sprites/towers/TowerMage3b.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "db/ASkillsRow.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

using brast::lvld::AMapContainer;
using brast::lvld::Wave;
using brast::lvld::sprites::ASprite;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::monsters::AMonster;
using brast::lvld::sprites::shoots::AShoot;
using brast::lvld::sprites::towers::ATower;
using tower_battle::TowerMapBattle;
using tower_battle::TowerSpec;

namespace {

// addMonster is given a class name with the prefix that Wave defines. Building the name from that
// constant keeps the tests in step if the prefix changes.
const std::string kSkeleton = std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton";

// Looks the class up by name in the shared list, so a test gets the same content name, level and
// branch as the fight over all classes. An unknown name throws, and the test fails there instead
// of going on with a wrong tower.
TowerSpec specOf(const std::string& cls) {
    for (const auto& s : tower_battle::everyClass())
        if (cls == s.cls) return s;
    throw std::invalid_argument(cls);
}

// One row of expected values. Levels count from 0. baseRange is the range before the map's length
// scale, and shotDamage is written as a positive number although the tower reports it as negative.
// Shot damage is the class's base times the exact damage factor: TowerFootman1 at level 1 gives
// 3.83 x 1.3 = 4.979.
struct LevelCase {
    const char* cls;
    int level;
    int baseRange;
    double attackSpeed;
    double damageFactor;
    double shotDamage;
    const char* type;
};

// Reference ranges rounded at every level, attack speeds and damage factors rounded to two decimals.
const LevelCase kLevels[] = {
    {"TowerFootman1", 0, 152, 0.75, 1.0, 3.830000, "Physical"},
    {"TowerFootman1", 1, 155, 0.83, 1.3, 4.979000, "Physical"},
    {"TowerFootman3a", 2, 158, 0.91, 1.69, 10.097412, "Magic"},
    {"TowerFootman3a", 3, 161, 1.0, 2.2, 13.144560, "Magic"},
    {"TowerFootman3b", 2, 158, 0.91, 1.69, 5.631249, "Physical"},
    {"TowerFootman3b", 3, 161, 1.0, 2.2, 7.330620, "Physical"},
    {"TowerMage1", 0, 250, 0.4, 1.0, 3.690000, "Magic"},
    {"TowerMage1", 1, 270, 0.44, 1.27, 4.686300, "Magic"},
    {"TowerMage3a", 2, 321, 0.48, 1.54, 6.006000, "Magic"},
    {"TowerMage3a", 3, 347, 0.53, 1.91, 7.449000, "Magic"},
    {"TowerMage3b", 2, 292, 0.48, 2.4, 3.816000, "Magic"},
    {"TowerMage3b", 3, 315, 0.53, 3.72, 5.914800, "Magic"},
    {"TowerArcher1", 0, 280, 0.65, 1.0, 4.000000, "Physical"},
    {"TowerArcher1", 1, 302, 0.72, 1.24, 4.960000, "Physical"},
    {"TowerArcher3a", 2, 362, 0.79, 1.56, 6.895200, "Physical"},
    {"TowerArcher3a", 3, 391, 0.87, 1.95, 8.619000, "Physical"},
    {"TowerArcher3b", 2, 326, 0.79, 1.54, 4.620000, "Poison"},
    {"TowerArcher3b", 3, 352, 0.87, 1.91, 5.730000, "Poison"},
};

// A skeleton standing on sub-cell (si, sj); the group stands on the road at cell (12, 6), the far one at
// cell (15, 14).
std::shared_ptr<AMonster> standingAt(MapBattle& b, int si, int sj) {
    // Each monster gets a wave of its own that is not launched here, so it stays where
    // enterSubCell puts it instead of walking a path.
    auto w = b.makeWave(1);
    auto m = w->addMonster(kSkeleton, 0, 0);
    m->init();
    // A cell is three sub-cells wide and high, so dividing by 3 gives the cell: (37, 18) lies in
    // cell (12, 6) and (46, 43) in cell (15, 14).
    m->enterSubCell(si, sj, true);
    return m;
}
std::shared_ptr<AMonster> standing(MapBattle& b, int place) {
    // The counter lives as long as the process, so the first spot handed out depends on earlier
    // tests. What holds is that three calls in a row fill all three spots and two calls in a row
    // give two different ones; tests must not count on a particular spot.
    static int next = 0;
    static const int group[][2] = {{37, 18}, {37, 19}, {38, 19}};
    // The far place is one fixed sub-cell, so two monsters asked for here stand on top of each
    // other. The arrow test below relies on that.
    if (place == 1) return standingAt(b, 46, 43);
    const auto& g = group[next++ % 3];
    return standingAt(b, g[0], g[1]);
}

// Steps a shot on its own until it ends (monsters stand still meanwhile).
int runShot(const std::shared_ptr<AShoot>& shot, int maxSteps = 400) {
    int steps = 0;
    // Only the shot is stepped, not the battle clock, so towers do not act and effects on monsters
    // do not run on. The cap stops a shot that would never end from hanging the test; a caller
    // that cares must check destroyReason, since a capped run also just returns a count.
    while (!shot->destroyReason && steps < maxSteps) {
        shot->doAction();
        ++steps;
    }
    return steps;
}

}  // namespace

TEST(Towers, EveryKindLevelAndBranchReadsBackItsValues) {
    TowerMapBattle b(101);
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(std::string(c.cls) + " level " + std::to_string(c.level));
        auto t = b.tower(specOf(c.cls), 10, 8, c.level);
        EXPECT_EQ(t->baseRange, c.baseRange);
        // The scaled range is cut, not rounded, so the expected value has to be truncated in the
        // same way or it would be one too high for some scales.
        EXPECT_EQ(t->getRange(),
                  static_cast<int>(std::trunc(c.baseRange * AMapContainer::layout().lengthScale)));
        EXPECT_DOUBLE_EQ(t->getAttacksPerSecond(), c.attackSpeed);
        // The period is 30 divided by the attacks per second and is kept as a fraction: 0.75 gives
        // 40 ticks, while 0.65 gives about 46.15.
        EXPECT_DOUBLE_EQ(t->attackPeriod, 30 / c.attackSpeed);
        EXPECT_DOUBLE_EQ(t->damageFactor, c.damageFactor);
        // Damage is carried as a change of life, hence the minus sign.
        EXPECT_NEAR(t->getShotDamage(), -c.shotDamage, 1e-9);
        EXPECT_EQ(t->getShotDamageType(), c.type);
        EXPECT_DOUBLE_EQ(t->critChance, 0.05);
        EXPECT_DOUBLE_EQ(t->critMultiplier, 2);
        EXPECT_FALSE(t->rangeCells().empty());
        // Every row builds on cell (10, 8), so the tower has to leave it before the next row can
        // use it.
        t->destroy(DestroyReason::Sold);
    }
}

TEST(Towers, AreaLightningHitsTheGroupAndNotTheFarMonster) {
    TowerMapBattle b(101);
    // The mage does not fire by itself here. It gives the shot its starting point and is the
    // shooter that gets the damage credited.
    auto mage = b.tower(specOf("TowerMage1"), 10, 8);
    std::vector<std::shared_ptr<AMonster>> group{standing(b, 0), standing(b, 0), standing(b, 0)};
    auto far = standing(b, 1);
    const double life = group[0]->hp();
    auto shot = ASprite::make<brast::lvld::sprites::shoots::ShootLightningAoe1>(
        mage->centerX(), mage->centerY(), group[0]->x(), group[0]->y(), group[0], b.player);
    // The multiplier is set before init, the order kept for the shots in these tests. With 3.69 as
    // base, each monster in the area loses 3.69 x 1.5 = 5.535 before magic armour.
    shot->setDamageMultiplier(1.5);
    shot->init();
    shot->launch(mage);
    // The area radius is rounded to the nearest whole number, halves up, unlike the tower range,
    // which is truncated.
    EXPECT_EQ(shot->areaRadius, static_cast<int>(std::floor(90 * AMapContainer::layout().lengthScale + 0.5)));
    runShot(shot);
    const double expected = 3.69 * 1.5 * (1 - group[0]->armorMagicPct());
    for (const auto& m : group) EXPECT_NEAR(life - m->hp(), expected, 1e-9);
    EXPECT_DOUBLE_EQ(far->hp(), life);
    // The shooter is credited with what the monsters really lost, after armour and summed over the
    // area, not with one shot's nominal damage.
    EXPECT_NEAR(mage->damageDealt, 3 * expected, 1e-9);
}

TEST(Towers, ChainLightningAlternatesBetweenTwoMonsters) {
    TowerMapBattle b(101);
    auto mage = b.tower(specOf("TowerMage3a"), 10, 8);
    auto first = standing(b, 0), second = standing(b, 0);
    auto far = standing(b, 1);
    const double life = first->hp();
    // The chain starts on the first monster itself, so there is no flight to wait for and the hits
    // can be counted from there.
    auto shot = ASprite::make<brast::lvld::sprites::shoots::ShootLightningBounce1>(
        first->x(), first->y(), first->x(), first->y(), first, b.player);
    shot->setDamageMultiplier(1);
    shot->setStunDuration(15);
    // The shot does not store the given duration as it is: 15 comes out as 9 frames.
    EXPECT_EQ(shot->stunFrames, 9);
    shot->init();
    shot->launch(mage);
    runShot(shot);
    const double one = 3.9 * (1 - first->armorMagicPct());
    // Four hits over two monsters give two each, or 2 x 3.9 = 7.8 before armour. Equal losses show
    // that the chain may come back to a monster it hit before, just not twice in a row, and the
    // far one is out of its reach.
    EXPECT_EQ(shot->hitsDone, 4);
    EXPECT_NEAR(life - first->hp(), 2 * one, 1e-9);
    EXPECT_NEAR(life - second->hp(), 2 * one, 1e-9);
    EXPECT_DOUBLE_EQ(far->hp(), life);
}

TEST(Towers, ChainLightningAloneEndsAfterOneHit) {
    TowerMapBattle b(101);
    auto only = standing(b, 0);
    auto shot = ASprite::make<brast::lvld::sprites::shoots::ShootLightningBounce1>(
        only->x(), only->y(), only->x(), only->y(), only, b.player);
    shot->setDamageMultiplier(1);
    shot->init();
    // A shot may be launched without a shooter; there is then no tower to credit.
    shot->launch(nullptr);
    runShot(shot);
    // With no other monster in reach the chain has nowhere to jump. It does not strike the same
    // monster again, and it ends as Died instead of waiting for a new target.
    EXPECT_EQ(shot->hitsDone, 1);
    EXPECT_EQ(shot->destroyReason, DestroyReason::Died);
}

TEST(Towers, BurningGroundHitsSixTimesOverItsLife) {
    TowerMapBattle b(101);
    auto group = std::vector<std::shared_ptr<AMonster>>{standing(b, 0), standing(b, 0)};
    auto far = standing(b, 1);
    const double life = group[0]->hp();
    auto lava = ASprite::make<brast::lvld::sprites::shoots::ShootLava>(0, 0, group[0]->x(), group[0]->y(),
                                                                       group[0], b.player);
    // The life has to be set before init, which checks it and splits the damage over the hits that
    // fit into it.
    lava->lifeFrames = 60;
    lava->setDamageMultiplier(2);
    lava->init();
    lava->launch(nullptr);
    const int steps = 1 + runShot(lava);  // its first step ran in launch
    EXPECT_EQ(steps, 60);
    // The full damage is shared out over the hits: 1.7 x 2 = 3.4 over six hits is about 0.567
    // each. A monster that stays for the whole 60 frames therefore loses 3.4 before armour, not
    // 3.4 per hit.
    EXPECT_NEAR(lava->damage, 1.7 * 2 / 6, 1e-12);
    for (const auto& m : group) EXPECT_NEAR(life - m->hp(), 1.7 * 2 * (1 - m->armorMagicPct()), 1e-9);
    EXPECT_DOUBLE_EQ(far->hp(), life);
    // A life shorter than one period is refused.
    auto bad = ASprite::make<brast::lvld::sprites::shoots::ShootLava>(0, 0, 10, 10, nullptr, b.player);
    bad->lifeFrames = 5;
    // The refusal comes from init, so a bad life shows up before the shot is launched and not as a
    // burn that never hits.
    EXPECT_THROW(bad->init(), std::invalid_argument);
}

TEST(Towers, ArrowWhoseTargetIsGoneLandsOnTheLastPointAndHurtsNobody) {
    TowerMapBattle b(101);
    auto archer = b.tower(specOf("TowerArcher1"), 10, 8);
    auto victim = standing(b, 1);
    // Stands on the same sub-cell as the victim, right where the arrow will land, so it would be
    // the first to suffer if a landing arrow hit whoever is there.
    auto bystander = standing(b, 1);
    const double life = bystander->hp();
    auto arrow = ASprite::make<brast::lvld::sprites::shoots::ShootArrow>(
        archer->centerX(), archer->centerY(), victim->x(), victim->y(), victim, b.player);
    arrow->setDamageMultiplier(1);
    arrow->init();
    arrow->launch(archer);
    // One step lets the arrow take its aim from the living target. The check after it makes sure
    // the arrow is still in flight, since otherwise removing the victim would prove nothing.
    arrow->doAction();
    ASSERT_FALSE(arrow->destroyReason);
    const int lastX = arrow->targetPixX, lastY = arrow->targetPixY;
    victim->destroy(DestroyReason::Cleared);
    victim.reset();  // nothing holds the monster any more but the wave
    runShot(arrow);
    EXPECT_EQ(arrow->destroyReason, DestroyReason::Died);
    // Without its target the arrow keeps the last aim point and flies on to it, so it still ends
    // normally.
    EXPECT_EQ(arrow->targetPixX, lastX);
    EXPECT_EQ(arrow->targetPixY, lastY);
    EXPECT_DOUBLE_EQ(bystander->hp(), life);
    EXPECT_DOUBLE_EQ(archer->damageDealt, 0);
}

TEST(Towers, EachShooterCellWritesOneReplayRecordPerWave) {
    TowerMapBattle b(101);
    auto archer = b.tower(specOf("TowerArcher1"), 10, 8);
    auto other = b.tower(specOf("TowerArcher1"), 12, 8);
    auto victim = standing(b, 1);
    auto& log = *brast::lvld::replay::ReplayData::ofRunningBattle();
    // Launches an arrow from the given tower without stepping it. The launch is what writes the
    // record, and the returned id is what the record should name.
    auto shoot = [&](const std::shared_ptr<brast::lvld::sprites::ABuilding>& from) {
        auto arrow = ASprite::make<brast::lvld::sprites::shoots::ShootArrow>(
            from->centerX(), from->centerY(), victim->x(), victim->y(), victim, b.player);
        arrow->setDamageMultiplier(1);
        arrow->init();
        arrow->launch(from);
        return arrow->id();
    };
    // Outside a match wave nothing is written.
    shoot(archer);
    EXPECT_EQ(log.text(), "\xC2\xA3");
    // The wave began 11 ticks ago: its tick is 12 now.
    log.beginWave(b.clock->tickCount() - 11, "$Skeleton 3");
    std::vector<std::int32_t> ids;
    for (int k = 0; k < 3; ++k) ids.push_back(shoot(archer));
    const std::int32_t otherId = shoot(other);
    // The text is the wave's own text, a two-byte separator, then one record per shooter cell with
    // tick, column, row and arrow id. The archer's second and third arrows leave no trace. A hex
    // escape in a C++ string takes every hex digit that follows, so the separator can only stand
    // directly before a letter like s, not before a to f.
    EXPECT_EQ(log.text(), "$Skeleton 3\xC2\xA3s 12 10 8 " + std::to_string(ids[0]) + "$s 12 12 8 " +
                              std::to_string(otherId) + "$");
    // The next wave starts its text again, and the cell may write once more.
    log.beginWave(b.clock->tickCount(), "");
    const std::int32_t again = shoot(archer);
    EXPECT_EQ(log.text(), "\xC2\xA3s 1 10 8 " + std::to_string(again) + "$");
    log.clear();
}

namespace {

// Where each class stands for the fight on map 1, whose walkers from the east go down column 18: the
// Footmen next to it, the others two columns away (out of reach of fear).
const std::pair<const char*, std::pair<int, int>> kFightPlaces[] = {
    {"TowerFootman1", {17, 8}}, {"TowerFootman3a", {17, 10}}, {"TowerFootman3b", {17, 12}},
    {"TowerMage1", {16, 7}},    {"TowerMage3a", {16, 9}},     {"TowerMage3b", {16, 11}},
    {"TowerArcher1", {16, 8}},  {"TowerArcher3a", {16, 10}},  {"TowerArcher3b", {16, 12}}};

// What one fight leaves behind. damage follows the order of kFightPlaces, not the order in which
// the caller listed the classes, so an index into it can be used on that table as long as all
// classes take part.
struct FightResult {
    int kills = 0;
    int escaped = 0;
    int gold = 0;
    int lives = 0;
    int shots = 0;
    std::string digest;
    std::vector<double> damage;
};

// The fight: the listed classes against 12 skeletons, 30 ticks apart, seeded, to the end of the wave.
FightResult fight(const std::vector<std::string>& classes, std::uint64_t seed = 7) {
    // The battle starts with 100 lives, which the checks on lives below count down from. The seed
    // fixes the random draws, so two calls with equal arguments must agree in everything.
    TowerMapBattle b(101, 100, seed);
    std::vector<std::shared_ptr<ATower>> towers;
    for (const auto& [cls, cell] : kFightPlaces)
        if (std::find(classes.begin(), classes.end(), cls) != classes.end())
            towers.push_back(b.tower(specOf(cls), cell.first, cell.second));
    int ends = 0;
    // The listener counts into a local by reference; the run below stops as soon as the count
    // leaves zero.
    auto onEnd = platform::makeListener([&](platform::Event&) { ++ends; });
    tools::ListenerMgr::gI().addListener(b.clock, tools::events::LvlDEvent::END_WAVE, onEnd, "test");
    auto wave = b.makeWave(1);
    for (int k = 0; k < 12; ++k) wave->addMonster(kSkeleton, 1, k * 30);
    // Paths are prepared after all monsters have been added and before the launch.
    wave->preparePaths();
    b.clock->ticksPerFrame = 4;
    wave->launch();
    // The bound only keeps a stuck wave from running forever. Its result is not checked here; a
    // wave cut short shows up in the callers, where kills and escapes no longer add up to 12.
    b.runUntil([&] { return ends > 0; }, 4000);
    FightResult r;
    for (const auto& m : wave->finishedMonsters()) {
        // Only these two endings are counted. A monster that ended in another way would be missing
        // from both sums, which the same check on 12 brings to light.
        if (m->destroyReason == DestroyReason::Died) ++r.kills;
        if (m->destroyReason == DestroyReason::Escaped) ++r.escaped;
    }
    r.gold = b.player->wood();
    r.lives = b.player->livesLeft;
    for (const auto& t : towers) {
        r.shots += t->shotCount;
        r.damage.push_back(t->damageDealt);
    }
    r.digest = brast::game::BattleDigest::digest({b.player});
    return r;
}

}  // namespace

TEST(Towers, SeededFightOfEveryClassEndsTheSameWay) {
    std::vector<std::string> all;
    for (const auto& s : tower_battle::everyClass()) all.push_back(s.cls);
    const FightResult r = fight(all);
    // The digest is printed, not compared with a fixed value; the test only asks that a second run
    // gives the same one.
    std::cout << "fight digest " << r.digest << " kills " << r.kills << " escaped " << r.escaped << " gold "
              << r.gold << " lives " << r.lives << " shots " << r.shots << "\n";
    EXPECT_EQ(r.kills + r.escaped, 12);
    EXPECT_EQ(r.lives, 100 - r.escaped);
    // Every class dealt damage.
    for (std::size_t k = 0; k < r.damage.size(); ++k) EXPECT_GT(r.damage[k], 0) << kFightPlaces[k].first;
    EXPECT_EQ(r.kills, 10);
    // Without a kill a fight ends with 380, and each skeleton killed adds 33, as the table of the
    // next test shows: 380 + 10 x 33 = 710.
    EXPECT_EQ(r.gold, 710);
    EXPECT_EQ(r.lives, 98);
    // The second fight runs in the same process, so state left over from the first would also show
    // as a difference. The damages are compared exactly, without a tolerance, because equal seeds
    // must lead to equal arithmetic.
    const FightResult again = fight(all);
    EXPECT_EQ(again.digest, r.digest);
    EXPECT_EQ(again.shots, r.shots);
    EXPECT_EQ(again.damage, r.damage);
}

TEST(Towers, EachClassAloneAgainstTheWave) {
    // Expected outcome for one class on its own. The rows hang together: with no kill all 12
    // escape, so lives are 100 - 12 = 88, and the one kill of TowerArcher3b gives 89 lives and 380
    // + 33 = 413 gold.
    struct Alone {
        const char* cls;
        int kills, gold, lives, shots;
    };
    // One tower alone kills little of the wave: the Footmen and Mages wound, the branch-b Archer's
    // poison finishes one skeleton.
    const Alone table[] = {{"TowerFootman1", 0, 380, 88, 10},  {"TowerFootman3a", 0, 380, 88, 10},
                           {"TowerFootman3b", 0, 380, 88, 12}, {"TowerMage1", 0, 380, 88, 5},
                           {"TowerMage3a", 0, 380, 88, 7},     {"TowerMage3b", 0, 380, 88, 7},
                           {"TowerArcher1", 0, 380, 88, 7},    {"TowerArcher3a", 0, 380, 88, 13},
                           {"TowerArcher3b", 1, 413, 89, 13}};
    for (const Alone& a : table) {
        SCOPED_TRACE(a.cls);
        const FightResult r = fight({a.cls});
        EXPECT_EQ(r.kills, a.kills);
        EXPECT_EQ(r.gold, a.gold);
        EXPECT_EQ(r.lives, a.lives);
        EXPECT_EQ(r.shots, a.shots);
        EXPECT_EQ(r.kills + r.escaped, 12);
        EXPECT_GT(r.damage[0], 0);
    }
}

TEST(Towers, PoisonArrowHurtsThenPoisonsAndSlows) {
    TowerMapBattle b(101);
    auto archer = b.tower(specOf("TowerArcher3b"), 10, 8);
    auto victim = standing(b, 1);
    const double life = victim->hp();
    auto arrow = ASprite::make<brast::lvld::sprites::shoots::ShootPoisonArrow>(
        archer->centerX(), archer->centerY(), victim->x(), victim->y(), victim, b.player);
    arrow->setDamageMultiplier(2);
    arrow->init();
    arrow->launch(archer);
    runShot(arrow);
    EXPECT_EQ(arrow->destroyReason, DestroyReason::Died);
    // The hit alone takes 3 x 2 = 6, with no armour taken off. Only the arrow was stepped, so the
    // poison it left has not yet cost any life.
    EXPECT_NEAR(life - victim->hp(), 6, 1e-9);
    ASSERT_NE(victim->effects()->archerPoisonEffect_Dot, nullptr);
    EXPECT_NE(victim->effects()->archerPoisonEffect_Slow, nullptr);
}

TEST(Towers, TurningArrowsReachTheirPointFromAnyHeading) {
    TowerMapBattle b(101);
    // The headings are spread around the circle, so at least one starts well away from the target
    // and the arrow has to turn back to it.
    for (double rot : {0.0, 90.0, 180.0, -135.0}) {
        auto arrow = ASprite::make<brast::lvld::sprites::shoots::ShootPoisonArrow>(
            100, 100, 400, 300, nullptr, b.player, false, rot);
        arrow->setDamageMultiplier(1);
        arrow->init();
        arrow->launch(nullptr);
        const int steps = runShot(arrow);
        EXPECT_EQ(arrow->destroyReason, DestroyReason::Died) << rot;
        // A much tighter bound than the cap of runShot: the point is about 361 away in a straight
        // line, and an arrow that circled around it would need more steps.
        EXPECT_LT(steps, 80) << rot;
    }
}

TEST(Towers, AttacksStartOnTheFirstWholeTickOfTheirDueTime) {
    TowerMapBattle b(101);
    // With one tick per frame every start is seen on its exact tick. The expected ticks are
    // absolute, hence the check that the clock begins at 0.
    b.clock->ticksPerFrame = 1;
    ASSERT_EQ(b.clock->tickCount(), 0);
    auto archer = b.tower(specOf("TowerArcher1"), 10, 8);
    auto victim = standingAt(b, 37, 25);  // two cells to the right, out of reach of fear
    std::vector<int> starts;
    bool was = false;
    for (int k = 0; k < 200 && starts.size() < 4; ++k) {
        b.frame();
        // Only the change from idle to attacking counts as a start, so an attack that lasts
        // several ticks is noted once.
        if (archer->isAttacking() && !was) starts.push_back(b.clock->tickCount());
        was = archer->isAttacking();
    }
    // The period is 30 / 0.65, about 46.15 ticks, so attacks are due at 46.15, 92.3, 138.5 and
    // 184.6, each starting on the next whole tick. The fraction is carried on: rounding each
    // period up by itself would put the second start at 94.
    EXPECT_EQ(starts, (std::vector<int>{47, 93, 139, 185}));
    // The loop stops on the tick the fourth attack starts, before its shot has left.
    EXPECT_EQ(archer->shotCount, 3);
}

TEST(Towers, AGroundMonsterNextToAMageFrightensIt) {
    TowerMapBattle b(101);
    b.clock->ticksPerFrame = 1;
    auto mage = std::dynamic_pointer_cast<brast::lvld::sprites::towers::ATower_Fearable>(
        b.tower(specOf("TowerMage1"), 10, 8));
    ASSERT_NE(mage, nullptr);
    EXPECT_EQ(mage->fearCells().size(), 5u);
    auto scary = standingAt(b, 34, 25);  // the cell to the right of the Mage
    // Entering the cell frightens the Mage at once; no tick has to pass.
    EXPECT_TRUE(mage->isAfraid());
    EXPECT_EQ(mage->fearFramesLeft, 45);
    for (int k = 0; k < 45; ++k) b.frame();
    // Still there: 13 more ticks at a time.
    EXPECT_TRUE(mage->isAfraid());
    // When the first 45 frames run out the Mage looks again, and since the monster is still there
    // it gets a shorter extension of 13.
    EXPECT_EQ(mage->fearFramesLeft, 13);
    EXPECT_EQ(mage->shotCount, 0);
    scary->enterSubCell(46, 43, true);  // gone far away
    // Walking away does not end the fear at once. The frames already granted run out first, and
    // then nothing renews them.
    for (int k = 0; k < 13; ++k) b.frame();
    EXPECT_FALSE(mage->isAfraid());
    // Rage cures fear, and an enraged Mage is not frightened.
    scary->enterSubCell(34, 25, true);
    EXPECT_TRUE(mage->isAfraid());
    mage->startEnrageExternal(30, true);
    EXPECT_FALSE(mage->isAfraid());
    EXPECT_DOUBLE_EQ(mage->attacksPerSecond, 0.4 * 3);
}

namespace {

// The learned skills of the player for one test: value lists by skill name.
struct SkillsForTest {
    explicit SkillsForTest(std::map<std::string, std::vector<double>> values) {
        brast::lvld::sprites::towers::AShooter::skillValue() = [values](const std::string& skill,
                                                                        int index) -> std::optional<double> {
            auto it = values.find(skill);
            // An unknown skill and an index past the end of its list both answer with no value, so
            // the tower treats the skill as not learned.
            if (it == values.end() || index >= static_cast<int>(it->second.size())) return std::nullopt;
            return it->second[index];
        };
    }
    ~SkillsForTest() { brast::lvld::sprites::towers::AShooter::skillValue() = nullptr; }
};

}  // namespace

TEST(Towers, BranchSkillsComeEveryNthShot) {
    // The strike's 50 means half as much again, a factor of 1.5, on every 4th strike. For the
    // burning ground the 3 is the shot interval and the 2 becomes 60 frames.
    SkillsForTest skills({{"palDivineStrike", {50, 4}}, {"mageBurnedGround", {40, 3, 2}}});
    TowerMapBattle b(101);
    auto victim = standingAt(b, 37, 25);
    victim->setUpForWave(20);  // a sturdy one that outlives the test
    // The divine strike falls on the 4th and 8th strikes; every strike is magic.
    auto paladin = std::dynamic_pointer_cast<brast::lvld::sprites::towers::TowerFootman3a>(
        b.tower(specOf("TowerFootman3a"), 10, 8));
    ASSERT_NE(paladin, nullptr);
    EXPECT_EQ(paladin->divineEvery, 4);
    // A random critical hit would double a strike and hide the pattern looked for here.
    paladin->critChance = 0;
    paladin->setTarget(victim);
    std::vector<double> hits;
    for (int k = 0; k < 8; ++k) {
        const double before = victim->hp();
        paladin->fireShot();
        hits.push_back(before - victim->hp());
    }
    const double usual = 5.9748 * paladin->shotDamageFactor * (1 - victim->armorMagicPct());
    // k starts at 0, so the remainder 3 picks the 4th and the 8th strike.
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(hits[k], (k % 4 == 3 ? 1.5 : 1) * usual, 1e-9) << k;
    // Burning ground on the 1st, 4th and 7th shots.
    auto mage = std::dynamic_pointer_cast<brast::lvld::sprites::towers::TowerMage3b>(
        b.tower(specOf("TowerMage3b"), 8, 8));
    ASSERT_NE(mage, nullptr);
    EXPECT_EQ(mage->lavaEvery, 3);
    EXPECT_EQ(mage->lavaFrames, 60);
    mage->setTarget(victim);
    std::vector<int> lavaAt;
    for (int k = 1; k <= 7; ++k) {
        const int before = mage->lavaCount;
        mage->onHitFrame();
        if (mage->lavaCount > before) lavaAt.push_back(k);
    }
    // The two skills count differently: the strike waits for its 4th turn, while the burning
    // ground comes with the very first shot and then every third.
    EXPECT_EQ(lavaAt, (std::vector<int>{1, 4, 7}));
}

TEST(Towers, DoubleShotSharesItsCriticalAndTheRainComesLater) {
    SkillsForTest skills({{"archerArrowRain", {10, 2}}});
    TowerMapBattle b(101);
    auto one = standingAt(b, 37, 25);
    auto two = standingAt(b, 37, 26);
    auto sniper = std::dynamic_pointer_cast<brast::lvld::sprites::towers::TowerArcher3a>(
        b.tower(specOf("TowerArcher3a"), 10, 8));
    ASSERT_NE(sniper, nullptr);
    sniper->setTarget(one);
    sniper->critChance = 1;
    // fireShot finds the second target by itself; only the first was set. Each of the two bullets
    // counts as a critical hit, but the volley counts as one shot.
    sniper->fireShot();
    EXPECT_TRUE(sniper->hasSecondTarget());
    EXPECT_EQ(sniper->critCount, 2);  // two bullets, both critical
    EXPECT_EQ(sniper->shotCount, 1);  // one volley
    // Later in the same tick every shot is critical, whatever the chance.
    sniper->critChance = 0;
    // The chance is 0 now, yet both bullets are critical: the outcome drawn earlier in this tick
    // is used again. A new draw here would leave critCount at 2.
    sniper->fireShot();
    EXPECT_EQ(sniper->critCount, 4);
    EXPECT_EQ(sniper->shotCount, 2);
    // The second volley brings the rain: ceil(14 x 0.65 / 0.79) = 12 ticks later.
    ASSERT_TRUE(sniper->isRaining());
    EXPECT_EQ(sniper->rainDelay, 12);
    const int volleys = sniper->volleys;
    // stateRain is called by hand so the clock stays on the same tick. Eleven calls leave one tick
    // of the delay; the twelfth looses the extra volley and returns the tower to its attack.
    for (int k = 0; k < 11; ++k) sniper->stateRain();
    EXPECT_TRUE(sniper->isRaining());
    sniper->stateRain();
    EXPECT_FALSE(sniper->isRaining());
    EXPECT_TRUE(sniper->isAttacking());
    EXPECT_EQ(sniper->volleys, volleys + 1);
    // The rain raises volleys but not shotCount, so the two counters drift apart once it has
    // fallen.
    EXPECT_EQ(sniper->shotCount, 2);
    // On the next tick the chance draws again.
    b.frame();
    // Read after the frame, so that nothing the frame itself did is counted in the comparison.
    const int crits = sniper->critCount;
    sniper->fireShot();
    EXPECT_EQ(sniper->critCount, crits);
}

TEST(Towers, TowersTakeTheSkillValuesTheirOwnerHasLearned) {
    using namespace brast::lvld::sprites::towers;
    // One skill to check: read picks the fields it changes from a tower, and the two lists give
    // them in the same order without and with the skill at the given rank.
    struct Case {
        TowerSpec tower;
        const char* skill;
        int rank;
        std::function<std::vector<double>(ATower&)> read;
        std::vector<double> unlearned;
        std::vector<double> learned;
    };
    const TowerSpec footman{"TowerFootman1", "Fantassin1", 0, 0};
    const TowerSpec paladin{"TowerFootman3a", "Fantassin3a", 2, 0};
    const TowerSpec barbarian{"TowerFootman3b", "Fantassin3b", 2, 1};
    const TowerSpec mage{"TowerMage1", "Mage1", 0, 0};
    const TowerSpec rebound{"TowerMage3a", "Mage3a", 2, 0};
    const TowerSpec lava{"TowerMage3b", "Mage3b", 2, 1};
    const TowerSpec archer{"TowerArcher1", "Archer1", 0, 0};
    const TowerSpec rain{"TowerArcher3a", "Archer3a", 2, 0};
    const TowerSpec poison{"TowerArcher3b", "Archer3b", 2, 1};
    const std::vector<Case> cases = {
        {footman,
         "criticalChance",
         2,
         [](ATower& t) { return std::vector<double>{t.critChance}; },
         {0.05},
         {0.15}},
        {archer,
         "berserker",
         3,
         [](ATower& t) {
             return std::vector<double>{t.berserkerChance, double(t.berserkerTotalFrames)};
         },
         {0, -1},
         {0.15, 150}},
        {footman,
         "footStun",
         3,
         [](ATower& t) {
             // Only the chance depends on the skill; the stun length is 60 either way.
             return std::vector<double>{t.stunChance, double(t.stunFrames)};
         },
         {0, 60},
         {0.09, 60}},
        {paladin,
         "palDivineStrike",
         4,
         [](ATower& t) {
             // A cast to a reference throws if the tower has another class, so a row with a wrong
             // spec fails at once.
             auto& p = dynamic_cast<TowerFootman3a&>(t);
             return std::vector<double>{p.divineFactor, double(p.divineEvery)};
         },
         {1, 0},
         {3, 5}},
        {barbarian,
         "barbMutilation",
         2,
         [](ATower& t) {
             auto& b = dynamic_cast<TowerFootman3b&>(t);
             return std::vector<double>{b.mutilationSlowFactor, double(b.mutilationEvery),
                                        double(b.mutilationFrames)};
         },
         {1, 0, 0},
         {0.81, 5, 120}},
        {mage, "mageFast", 5, [](ATower& t) { return std::vector<double>{t.attackSpeed}; }, {0.4}, {0.48}},
        {rebound,
         "mageRebound",
         2,
         [](ATower& t) { return std::vector<double>{double(dynamic_cast<TowerMage3a&>(t).extraBounces)}; },
         {0},
         {2}},
        {lava,
         "mageBurnedGround",
         2,
         [](ATower& t) {
             auto& l = dynamic_cast<TowerMage3b&>(t);
             return std::vector<double>{l.lavaFactor, double(l.lavaEvery), double(l.lavaFrames)};
         },
         {1, 0, 0},
         {2, 5, 60}},
        {archer,
         "archerRange",
         1,
         [](ATower& t) { return std::vector<double>{double(t.baseRange)}; },
         {280},
         {288}},
        {rain,
         "archerArrowRain",
         3,
         [](ATower& t) { return std::vector<double>{double(dynamic_cast<TowerArcher3a&>(t).rainEvery)}; },
         {0},
         {4}},
        {poison,
         "archerSuperPoison",
         5,
         [](ATower& t) { return std::vector<double>{dynamic_cast<TowerArcher3b&>(t).poisonFactor}; },
         {1},
         {2}},
    };
    auto expectNear = [](const std::vector<double>& got, const std::vector<double>& want, const Case& c,
                         const char* when) {
        // In a lambda this ASSERT leaves only the lambda, not the test, but it does keep the loop
        // from reading past the shorter list.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(got[k], want[k], 1e-9) << c.tower.cls << " " << c.skill << " " << when << " #" << k;
    };
    for (const Case& c : cases) {
        // A new battle for every row, so that skills learned in one row do not reach the next.
        TowerMapBattle b(101);
        expectNear(c.read(*b.tower(c.tower, 10, 8)), c.unlearned, c, "not learned");
        db::ASkillsRow row;
        row.set(c.skill, c.rank);
        row.set("pointsTotal", 10);
        // The skills are loaded after the first tower has been read and before the second is
        // built, on another cell because the first tower still stands.
        b.player->skills()->initFromRow(row);
        expectNear(c.read(*b.tower(c.tower, 8, 8)), c.learned, c, "learned");
        // A tower without an owner has no skills, whoever plays.
        auto ownerless = std::dynamic_pointer_cast<ATower>(brast::lvld::sprites::SpriteFactory::make(
            brast::rules::SpritesData::className(c.tower.cls),
            std::string("com.quorl.brast.parseid.monster.") + c.tower.content, 17, 8, nullptr, false));
        ASSERT_TRUE(ownerless);
        // Level and branch are set before init, which works out the tower's values from them.
        ownerless->level = c.tower.level;
        ownerless->branch = c.tower.branch;
        ownerless->init();
        expectNear(c.read(*ownerless), c.unlearned, c, "without owner");
        ownerless->destroy(brast::lvld::sprites::DestroyReason::Cleared);
    }
}

TEST(Towers, AMovedTowerTakesItsNewCellOrGoesBackAndCountsOnlyRealMoves) {
    tower_battle::TowerMapBattle b(101);
    auto archer = b.tower(specOf("TowerArcher1"), 10, 8);
    auto other = b.tower(specOf("TowerMage1"), 12, 8);
    using brast::lvld::sprites::towers::ATower;
    ATower::battleState().reallocationLeft = 2;
    std::vector<bool> hudInput;
    // The hook writes into a local list by reference, so it has to be taken off again before the
    // test returns.
    brast::lvld::sprites::HudLink::get().setInput = [&hudInput](bool on) { hudInput.push_back(on); };
    const auto rangeBefore = archer->rangeCells();

    // Lifted: the cells let it go and the HUD takes no pointer input while it moves.
    archer->startReallocate();
    EXPECT_TRUE(archer->isReallocating());
    EXPECT_EQ(ATower::battleState().reallocatingTower.lock(), archer);
    // A lifted tower gives up its cell, although a failed move must still be able to bring it back
    // there.
    EXPECT_FALSE(b.map->cellAt(10, 8)->getPlaceable());
    // Dropped on another tower's cell: back where it was, no move used.
    archer->endReallocate(12, 8);
    EXPECT_EQ(archer->cellI(), 10);
    EXPECT_EQ(archer->cellJ(), 8);
    EXPECT_EQ(b.map->cellAt(10, 8)->getPlaceable(), archer.get());
    EXPECT_EQ(b.map->cellAt(12, 8)->getPlaceable(), other.get());
    EXPECT_EQ(ATower::battleState().reallocationLeft, 2);
    // Dropped on its own cell, or the move ended by a click elsewhere: no move used either.
    archer->startReallocate();
    archer->endReallocate(10, 8);
    archer->startReallocate();
    archer->endReallocate();
    EXPECT_EQ(ATower::battleState().reallocationLeft, 2);
    EXPECT_EQ(archer->cellI(), 10);
    // Dropped on a free cell: it stands and aims from there, one move used.
    archer->startReallocate();
    archer->endReallocate(10, 5);
    EXPECT_FALSE(archer->isReallocating());
    EXPECT_EQ(ATower::battleState().reallocatingTower.lock(), nullptr);
    EXPECT_EQ(archer->cellJ(), 5);
    EXPECT_EQ(b.map->cellAt(10, 5)->getPlaceable(), archer.get());
    EXPECT_FALSE(b.map->cellAt(10, 8)->getPlaceable());
    EXPECT_EQ(ATower::battleState().reallocationLeft, 1);
    // The covered cells are worked out anew for the new place; otherwise the archer would go on
    // aiming from its old one.
    EXPECT_NE(archer->rangeCells(), rangeBefore);
    // Four lifts have ended so far, three of them without a real move, and each gave one false at
    // the lift and one true at the drop.
    EXPECT_EQ(hudInput, (std::vector<bool>{false, true, false, true, false, true, false, true}));
    // A tower sold while it moves gives the HUD its input back.
    archer->startReallocate();
    // No endReallocate comes here, so destroy itself must clear the moving tower and switch the
    // input on again, or the HUD would stay dead.
    archer->destroy(DestroyReason::Sold);
    EXPECT_EQ(ATower::battleState().reallocatingTower.lock(), nullptr);
    EXPECT_TRUE(hudInput.back());
    brast::lvld::sprites::HudLink::get().setInput = nullptr;
    // The battle state is static and outlives this battle, so the moves are set back for later
    // tests.
    ATower::battleState().reallocationLeft = 0;
}

TEST(Towers, LevelsTwoAndFourStandOnTheGroundLayerAndTowersNameTheirSounds) {
    test_support::HostedBattle hosted;
    tower_battle::TowerMapBattle b(101);
    auto ground = std::make_shared<platform::Sprite>();
    // The layer is set before any tower is built, because a tower places its base there when it is
    // made.
    brast::lvld::sprites::shoots::AShoot::battleState().groundLayer = ground;
    auto& played = hosted.host->sounds;
    auto plain = b.tower(specOf("TowerMage1"), 12, 8, 0);
    // Levels count from 0, so level 1 is the second level and gets a base, while the first-level
    // Mage has none.
    auto second = b.tower(specOf("TowerArcher1"), 10, 8, 1);
    EXPECT_EQ(plain->groundPart(), nullptr);
    ASSERT_NE(second->groundPart(), nullptr);
    EXPECT_EQ(second->groundPart()->parent(), ground.get());
    EXPECT_EQ(played, (std::vector<std::string>{"_drop_Mage1", "_drop_Archer1"}));
    // The base follows the tower to its new cell and goes with it.
    const double dx = second->groundPart()->x() - second->content()->x();
    const double dy = second->groundPart()->y() - second->content()->y();
    const double yBefore = second->groundPart()->y();
    brast::lvld::sprites::towers::ATower::battleState().reallocationLeft = 1;
    second->startReallocate();
    second->endReallocate(10, 5);
    EXPECT_DOUBLE_EQ(second->groundPart()->x() - second->content()->x(), dx);
    EXPECT_DOUBLE_EQ(second->groundPart()->y() - second->content()->y(), dy);
    // Going from row 8 to row 5 is three cells up, and y grows downwards, so the old y is the
    // larger one.
    EXPECT_DOUBLE_EQ(yBefore - second->groundPart()->y(), 3 * AMapContainer::layout().cellHeight);
    // Fetched before the sale so that the base can still be asked for its parent afterwards.
    const auto part = second->groundPart();
    second->destroy(DestroyReason::Sold);
    EXPECT_EQ(part->parent(), nullptr);
    // A tower's hit frame plays its shoot sound.
    played.clear();
    // The Mage has no target here, so the sound belongs to the hit frame and not to a hit.
    plain->onHitFrame();
    EXPECT_EQ(played, (std::vector<std::string>{"_shoot_Mage1"}));
    brast::lvld::sprites::towers::ATower::battleState().reallocationLeft = 0;
}
