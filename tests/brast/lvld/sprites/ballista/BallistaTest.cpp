// ctest-label: monsters
// The ballistae on sample map 1, headless and seeded: where the map puts them and their marker, firing
// only while a wave runs at 1.3 shots a second, aiming with the pointer, the bolt's flight and its hits
// (first monster met, piercing, escape), the skills (triple shot, poison, magic, piercing, slow, the
// all-skills map, the growth at each wave end), the mini ballistae on walls and the tutorial's hiding.
#include "tests/support/BallistaBattle.hpp"
#include "tests/support/StaticStateTest.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates_RepShoot.hpp"
#include "brast/lvld/sprites/shoots/ShootBase_Arrow.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "brast/rules/SpritesData.hpp"
#include "db/ASkillsRow.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

using ballista_battle::BallistaBattle;
using brast::lvld::AMapContainer;
using brast::lvld::sprites::ASprite;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::ballista::ABaseShooter;
using brast::lvld::sprites::ballista::BaseShootTarget;
using brast::lvld::sprites::monsters::AMonster;
using brast::lvld::sprites::shoots::AShootBase;
using brast::lvld::sprites::towers::AShooter;
using tools::events::LvlDEvent;

namespace {

class Ballista : public test_support::StaticStateTest {};

// The learned skills of the player for one test: value lists by skill name.
struct Skills {
    explicit Skills(std::map<std::string, std::vector<double>> values) {
        AShooter::skillValue = [values](const std::string& skill, int index) -> std::optional<double> {
            auto it = values.find(skill);
            if (it == values.end() || index >= static_cast<int>(it->second.size())) return std::nullopt;
            return it->second[static_cast<std::size_t>(index)];
        };
    }
    ~Skills() { AShooter::skillValue = nullptr; }
};

// A main ballista made as the map makes them, at (column, row).
std::shared_ptr<ABaseShooter> mainBallista(BallistaBattle& b, int column, int row) {
    ABaseShooter::placeBaseShooters(*b.map, {{column, row}}, true);
    return ABaseShooter::instances().back();
}

double degreesOf(double dx, double dy) {
    return std::atan2(dy, dx) * 180.0 / M_PI;
}

// The marker put on a point of the sprites layer, every ballista turned toward it.
void markAt(double px, double py) {
    auto clip = BaseShootTarget::getCurrent()->displayClip();
    clip->setX(px);
    clip->setY(py);
    for (const auto& b : ABaseShooter::instances()) b->aimAtMarker();
}

}  // namespace

TEST_F(Ballista, TheMapPlacesItsBallistaAndTheHiddenMarkerOnTheMiddleCell) {
    BallistaBattle b;
    ASSERT_EQ(ABaseShooter::instancesLength(), 1);
    auto ballista = b.first();
    ASSERT_TRUE(ballista);
    EXPECT_EQ(ballista->cellI(), 15);
    EXPECT_EQ(ballista->cellJ(), 14);
    EXPECT_FALSE(ballista->sellable);
    EXPECT_EQ(ballista->level, 0);
    EXPECT_EQ(ballista->displayClip()->parent(), b.shots.get());
    // It stores its cell and occupies none: building and paths go on there.
    EXPECT_FALSE(b.map->cells()[15][14]->hasPlaceable());
    EXPECT_EQ(ballista->toScreenData(), "");
    EXPECT_DOUBLE_EQ(ballista->attackPeriod, 30 / 1.3);

    auto* marker = BaseShootTarget::getCurrent();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->isShown());
    // The middle of the 20 x 17 grid: cell (10, round(8.5) = 9), at its centre.
    EXPECT_DOUBLE_EQ(marker->x(), 10.5 * AMapContainer::cellWidth);
    EXPECT_DOUBLE_EQ(marker->y(), 9.5 * AMapContainer::cellHeight);
    EXPECT_EQ(marker->toScreenData(), "");
    try {
        ASprite::make<BaseShootTarget>(BaseShootTarget::ART, 0, 0, nullptr, false);
        ADD_FAILURE() << "a second marker was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "singleton");
    }
}

TEST_F(Ballista, FiresOnlyWhileAWaveRunsEveryAttackPeriodAtTheMarker) {
    BallistaBattle b;
    auto ballista = b.first();
    std::vector<int> shotTicks;
    auto make = ballista->boltClass;
    ballista->boltClass = [&, make](double sx, double sy, double tx, double ty,
                                    const std::shared_ptr<brast::lvld::APlayer>& o, double r,
                                    platform::Point from) {
        shotTicks.push_back(b.clock->tickCount());
        return make(sx, sy, tx, ty, o, r, from);
    };
    for (int k = 0; k < 120; ++k) b.frame();
    EXPECT_EQ(ballista->shotCount, 0);
    // Aiming changes nothing while no wave runs.
    ballista->startAiming();
    for (int k = 0; k < 60; ++k) b.frame();
    ballista->stopAiming();
    EXPECT_EQ(ballista->shotCount, 0);

    b.startWave();
    for (int k = 0; k < 700; ++k) b.frame();
    ASSERT_GE(shotTicks.size(), 20u);
    // The shot falls on frame 15 of each attack; the periods of 23.08 ticks carry their fraction over.
    const double mean = static_cast<double>(shotTicks.back() - shotTicks.front()) / (shotTicks.size() - 1);
    EXPECT_NEAR(mean, 30 / 1.3, 0.05);
    for (std::size_t k = 1; k < shotTicks.size(); ++k) {
        EXPECT_GE(shotTicks[k] - shotTicks[k - 1], 23);
        EXPECT_LE(shotTicks[k] - shotTicks[k - 1], 24);
    }
}

TEST_F(Ballista, AimingWithThePointerTurnsTheBallistaAndTheBoltHitsTheMonsterThere) {
    BallistaBattle b;
    auto ballista = b.first();
    ballista->critChance = 0;
    auto* rep = dynamic_cast<brast::lvld::sprites::gfx::MCWithStates_RepShoot*>(ballista->content().get());
    ASSERT_NE(rep, nullptr);
    auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ballista->content())
                      ->getChildByName("mcContent");
    // The muzzle marker's own turn; launch already aimed at the marker on the middle cell.
    const double artAngle = rep->muzzleAngle() - holder->rotation();

    // A skeleton on the road at cell (10, 14), left of the ballista at (15, 14).
    auto victim = b.monsterAt(31, 43);
    const double life = victim->hp();
    ABaseShooter::fingerLift = 0;
    const auto onStage = b.layer->localToGlobal({victim->x(), victim->y()});
    b.stage->setPointerPosition(onStage.x, onStage.y);
    ballista->startAiming();
    auto* marker = BaseShootTarget::getCurrent();
    EXPECT_TRUE(marker->isShown());
    EXPECT_TRUE(ABaseShooter::isAiming());
    b.frame();
    EXPECT_EQ(marker->x(), static_cast<int>(victim->x()));
    EXPECT_EQ(marker->y(), static_cast<int>(victim->y()));
    const double want = std::trunc(degreesOf(std::floor(marker->x() - ballista->centerXYAbs.x + 0.5),
                                             std::floor(marker->y() - ballista->centerXYAbs.y + 0.5)));
    EXPECT_DOUBLE_EQ(holder->rotation(), want);
    EXPECT_NEAR(rep->muzzleAngle(), want + artAngle, 1e-9);

    // Releasing the pointer hides the marker; the aim stays.
    b.stage->dispatchEvent(platform::MouseEvent(platform::MouseEvent::MOUSE_UP));
    EXPECT_FALSE(marker->isShown());
    EXPECT_FALSE(ABaseShooter::isAiming());
    EXPECT_DOUBLE_EQ(holder->rotation(), want);

    b.recordBolts(*ballista);
    ballista->fireShot();
    ASSERT_EQ(b.bolts.size(), 1u);
    auto bolt = b.bolts[0];
    EXPECT_EQ(bolt->targetPixX, static_cast<int>(marker->x()));
    EXPECT_EQ(bolt->targetPixY, static_cast<int>(marker->y()));
    BallistaBattle::runShot(bolt);
    EXPECT_EQ(bolt->destroyReason, DestroyReason::Died);
    const double dealt = 3.2 * (1 - victim->armorPhysicalPct());
    EXPECT_NEAR(life - victim->hp(), dealt, 1e-9);
    EXPECT_NEAR(ballista->damageDealt, dealt, 1e-9);
}

namespace {

// A bolt along row 43 of the sub-grid, from sub-column 40 toward sub-column 10, through skeletons on
// sub-columns 31 and 25 (and one on 19 beyond them).
struct LineCase {
    const char* what;
    double pierce;
    bool monsters;
    double firstShare;
    double secondShare;
    DestroyReason end;
};

}  // namespace

TEST_F(Ballista, ABoltHurtsTheFirstMonsterMetPiercesOnceWithItsShareOrEscapes) {
    const LineCase cases[] = {
        {"no piercing", 0, true, 1, 0, DestroyReason::Died},
        {"piercing 33 percent", 0.33, true, 1, 0.33, DestroyReason::Died},
        {"piercing whole", 1, true, 1, 1, DestroyReason::Died},
        {"nothing on its line", 0, false, 0, 0, DestroyReason::Escaped},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        BallistaBattle b(false);
        std::vector<std::shared_ptr<AMonster>> line;
        if (c.monsters)
            for (int si : {31, 25, 19}) line.push_back(b.monsterAt(si, 43));
        const double life = c.monsters ? line[0]->hp() : 0;
        const double y = (43 + 0.5) * AMapContainer::subCellHeight;
        const double from = 40.5 * AMapContainer::subCellWidth, to = 10.5 * AMapContainer::subCellWidth;
        auto bolt = ASprite::make<brast::lvld::sprites::shoots::ShootBase_Arrow>(
            from, y, to, y, nullptr, b.player, false, AShootBase::NO_ROTATION, platform::Point{from, y});
        bolt->pierceFactor = c.pierce;
        bolt->setDamageMultiplier(2);
        bolt->init();
        bolt->launch(nullptr);
        BallistaBattle::runShot(bolt, 2000);
        EXPECT_EQ(bolt->destroyReason, c.end);
        if (!c.monsters) continue;
        const double full = 3.2 * 2 * (1 - line[0]->armorPhysicalPct());
        EXPECT_NEAR(life - line[0]->hp(), full * c.firstShare, 1e-9);
        EXPECT_NEAR(life - line[1]->hp(), full * c.secondShare, 1e-9);
        EXPECT_DOUBLE_EQ(line[2]->hp(), life);
    }
}

TEST_F(Ballista, TheTripleShotSpreadsThreeSharedBoltsAndMinisFireOneWholeBoltWithTheMain) {
    Skills learned({{"balisteTriple", {70}}});
    BallistaBattle b;
    auto ballista = b.first();
    ballista->critChance = 0;
    EXPECT_TRUE(ballista->balisteTripleHas);
    EXPECT_DOUBLE_EQ(ballista->shotDamageFactor, 0.7);
    auto mini = ABaseShooter::addMini(5, 10, b.player);
    ASSERT_TRUE(mini);
    mini->critChance = 0;
    EXPECT_TRUE(mini->mini());
    EXPECT_FALSE(mini->balisteTripleHas);
    EXPECT_DOUBLE_EQ(mini->shotDamageFactor, 1);
    b.recordBolts(*ballista);
    b.recordBolts(*mini);
    markAt(300, 400);

    auto* rep = dynamic_cast<brast::lvld::sprites::gfx::MCWithStates_RepShoot*>(ballista->content().get());
    const platform::Point muzzle = *rep->muzzlePoint();
    const double a = rep->muzzleAngle() * M_PI / 180;
    ballista->fireShot();
    ASSERT_EQ(b.bolts.size(), 4u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.bolts[static_cast<std::size_t>(k)]->damage, 3.2 * 0.7, 1e-12);
    EXPECT_NEAR(b.bolts[3]->damage, 3.2, 1e-12);
    // The side bolts aim 0.2 radians either side of the muzzle's angle.
    const double sides[] = {a + 0.2, a - 0.2};
    for (int k = 0; k < 2; ++k) {
        const auto& bolt = b.bolts[static_cast<std::size_t>(k) + 1];
        EXPECT_EQ(bolt->targetPixX, static_cast<int>(muzzle.x + 10000 * std::cos(sides[k])));
        EXPECT_EQ(bolt->targetPixY, static_cast<int>(muzzle.y + 10000 * std::sin(sides[k])));
        EXPECT_NEAR(std::atan2(bolt->velocity.y, bolt->velocity.x), sides[k], 0.01);
    }
    // A mini ballista alone never fires: it has no tick of its own.
    EXPECT_FALSE(mini->hasStateFunction());
    const int before = mini->shotCount;
    mini->doAction();
    EXPECT_EQ(mini->shotCount, before);
}

TEST_F(Ballista, MiniBallistaeAreCountedPerCellAndUpToTheSkillsNumber) {
    Skills learned({{"miniBaliste", {2}}});
    BallistaBattle b;
    EXPECT_TRUE(ABaseShooter::canAddMini(5, 10));
    auto one = ABaseShooter::addMini(5, 10, b.player);
    EXPECT_EQ(ABaseShooter::miniBallistaCount(), 1);
    EXPECT_FALSE(ABaseShooter::canAddMini(5, 10));   // that cell has one
    EXPECT_FALSE(ABaseShooter::canAddMini(15, 14));  // the main ballista stands there
    EXPECT_TRUE(ABaseShooter::canAddMini(6, 10));
    auto two = ABaseShooter::addMini(6, 10, b.player);
    EXPECT_EQ(ABaseShooter::miniBallistaCount(), 2);
    EXPECT_FALSE(ABaseShooter::canAddMini(7, 10));
    EXPECT_EQ(ABaseShooter::instancesLength(), 3);
    // A mini ballista writes its building record; it takes no pointer input.
    EXPECT_NE(one->toScreenData(), "");
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::InteractiveObject>(one->content())->mouseEnabled());
    EXPECT_EQ(ABaseShooter::miniAt(5, 10), one);
    EXPECT_EQ(ABaseShooter::miniAt(15, 14), nullptr);  // the main one is no mini
    one->destroy(DestroyReason::Sold);
    EXPECT_EQ(ABaseShooter::miniAt(5, 10), nullptr);
    EXPECT_EQ(ABaseShooter::miniBallistaCount(), 1);
    EXPECT_TRUE(ABaseShooter::canAddMini(7, 10));
    EXPECT_EQ(ABaseShooter::instancesLength(), 2);
}

TEST_F(Ballista, AWallCarriesOneMiniThroughItsUpgradeAndItsRuinAndLosesItWhenSold) {
    Skills learned({{"miniBaliste", {3}}});
    BallistaBattle b;
    auto wall = std::dynamic_pointer_cast<brast::lvld::sprites::walls::AWall>(
        brast::lvld::sprites::SpriteFactory::make(brast::rules::SpritesData::className("Wall1"),
                                                  "com.quorl.brast.parseid.Wall_wall1", 5, 10, b.player,
                                                  false));
    ASSERT_TRUE(wall);
    wall->init();
    wall->addMiniBallista();
    const auto mini = wall->miniBallista();
    ASSERT_TRUE(mini);
    wall->addMiniBallista();  // one at most
    EXPECT_EQ(ABaseShooter::miniBallistaCount(), 1);
    // The upgraded wall carries the same mini ballista.
    auto upgraded = std::dynamic_pointer_cast<brast::lvld::sprites::walls::AWall>(wall->upgrade(0));
    ASSERT_TRUE(upgraded);
    EXPECT_EQ(upgraded->miniBallista(), mini);
    // Broken by monsters, the wall keeps it.
    upgraded->takeDamage(-1e9);
    EXPECT_EQ(upgraded->miniBallista(), mini);
    // Sold, the wall takes it away.
    upgraded->destroy(DestroyReason::Sold);
    EXPECT_EQ(ABaseShooter::miniAt(5, 10), nullptr);
    EXPECT_EQ(ABaseShooter::miniBallistaCount(), 0);
}

TEST_F(Ballista, SkillsChooseTheBoltsAndTheAllSkillsMapGivesEveryLastRank) {
    {
        Skills learned({{"balistePoison", {1, 25}},
                        {"balisteMagic", {1, 10}},
                        {"balisteThrough", {66}},
                        {"balisteSlow", {41, 1}}});
        BallistaBattle b;
        auto ballista = b.first();
        EXPECT_EQ(ballista->getShotDamageType(), "Poison");  // poison wins over magic
        EXPECT_DOUBLE_EQ(ballista->flyerBonus(), 0.25);
        EXPECT_DOUBLE_EQ(ballista->pierceFactor, 0.66);
        EXPECT_DOUBLE_EQ(ballista->slowFactor, 1 - 0.41);
        EXPECT_EQ(ballista->slowFrames, 30);
    }
    {
        Skills learned({{"balisteMagic", {1, 10}}});
        BallistaBattle b;
        EXPECT_EQ(b.first()->getShotDamageType(), "Magic");
        EXPECT_DOUBLE_EQ(b.first()->flyerBonus(), 0.1);
        EXPECT_DOUBLE_EQ(b.first()->pierceFactor, 0);
        EXPECT_EQ(b.first()->slowFrames, 0);
    }
    {
        // No skill learned, on the all-skills map: three piercing, poisoning, slowing bolts at full damage.
        BallistaBattle b(true, "Map_13");
        auto ballista = b.first();
        EXPECT_TRUE(ballista->balisteTripleHas);
        EXPECT_DOUBLE_EQ(ballista->balisteTripleValue, 1);
        EXPECT_DOUBLE_EQ(ballista->shotDamageFactor, 1);
        EXPECT_EQ(ballista->getShotDamageType(), "Poison");
        EXPECT_DOUBLE_EQ(ballista->flyerBonus(), 0.25);
        EXPECT_DOUBLE_EQ(ballista->pierceFactor, 1);
        EXPECT_NEAR(ballista->slowFactor, 0.27, 1e-12);
        EXPECT_EQ(ballista->slowFrames, 30);
        EXPECT_DOUBLE_EQ(ballista->waveGain, 1);
        // In a match the map gives nothing.
        b.map->settings.multiplayer = true;
        auto other = mainBallista(b, 3, 3);
        EXPECT_FALSE(other->balisteTripleHas);
        EXPECT_EQ(other->getShotDamageType(), "Physical");
        EXPECT_DOUBLE_EQ(other->pierceFactor, 0);
    }
}

TEST_F(Ballista, ASlowingBoltSlowsItsVictim) {
    Skills learned({{"balisteSlow", {50, 1}}});
    BallistaBattle b;
    auto ballista = b.first();
    auto victim = b.monsterAt(31, 43);
    markAt(victim->x(), victim->y());
    b.recordBolts(*ballista);
    ballista->fireShot();
    BallistaBattle::runShot(b.bolts.at(0));
    ASSERT_TRUE(victim->effects()->balisteEffect_Slow);
    EXPECT_DOUBLE_EQ(victim->effects()->moveSpeedFactor(), 0.5);
    EXPECT_DOUBLE_EQ(victim->effects()->animSpeedFactor(), 1);
}

TEST_F(Ballista, EachWaveEndGrowsTheMainBallistaBySkillPointsSpent) {
    BallistaBattle b(false);
    db::ASkillsRow row;
    // 4 x 1 + 1 x 3 + 3 x 1 + 1 x 1 = 11 points.
    row.set("balisteTriple", 4);
    row.set("balistePoison", 1);
    row.set("balisteThrough", 3);
    row.set("balisteMagic", 1);
    row.set("pointsTotal", 9);
    b.player->skills()->initFromRow(row);
    ABaseShooter::placeBaseShooters(*b.map, {{15, 14}}, true);
    auto ballista = b.first();
    EXPECT_EQ(ballista->ballistaSkillPoints(), 11);
    EXPECT_DOUBLE_EQ(ballista->waveGain, 1.0275);
    auto mini = ABaseShooter::addMini(5, 10, b.player);
    const double main0 = ballista->shotDamageFactor, mini0 = mini->shotDamageFactor;
    b.clock->endWave();
    b.clock->endWave();
    EXPECT_NEAR(ballista->shotDamageFactor, main0 * 1.0275 * 1.0275, 1e-12);
    EXPECT_DOUBLE_EQ(mini->shotDamageFactor, mini0);
}

TEST_F(Ballista, TheTutorialsHideEventStopsTheMainBallistaeUntilItShowsThem) {
    BallistaBattle b;
    auto ballista = b.first();
    auto mini = ABaseShooter::addMini(5, 10, b.player);
    int shownChanges = 0;
    ABaseShooter::onShownChanged = [&] { ++shownChanges; };
    b.startWave();
    LvlDEvent hide(LvlDEvent::SWITCH_ABASE_SHOOTERS, false);
    b.clock->dispatchEvent(hide);
    EXPECT_FALSE(ballista->content()->visible());
    EXPECT_TRUE(mini->content()->visible());
    for (int k = 0; k < 100; ++k) b.frame();
    EXPECT_EQ(ballista->shotCount, 0);
    EXPECT_EQ(mini->shotCount, 0);
    // A reset to the default state does not leave the hidden one.
    ballista->setStateDefault();
    EXPECT_TRUE(ballista->isStateFunction(static_cast<ASprite::StateFn>(&ABaseShooter::stateHidden)));
    LvlDEvent show(LvlDEvent::SWITCH_ABASE_SHOOTERS, true);
    b.clock->dispatchEvent(show);
    EXPECT_TRUE(ballista->content()->visible());
    for (int k = 0; k < 30; ++k) b.frame();
    EXPECT_GE(ballista->shotCount, 1);
    EXPECT_EQ(mini->shotCount, ballista->shotCount);
    EXPECT_EQ(shownChanges, 2);
}

TEST_F(Ballista, AllBallistaeShowTheMainOnesFrameAndRestOnTheFirst) {
    BallistaBattle b;
    auto ballista = b.first();
    auto mini = ABaseShooter::addMini(5, 10, b.player);
    b.startWave();
    // Half-way through an attack every ballista shows the main one's frame.
    int k = 0;
    while (!ballista->isAttacking() && k++ < 60) b.frame();
    for (int f = 0; f < 5; ++f) b.frame();
    auto frameOf = [](const std::shared_ptr<ABaseShooter>& s) {
        auto* states = dynamic_cast<brast::lvld::sprites::gfx::MCWithStates*>(s->content().get());
        return states->getAnimClip()->currentFrame();
    };
    EXPECT_GT(frameOf(ballista), 1);
    EXPECT_EQ(frameOf(mini), frameOf(ballista));
    // Between attacks the idle pose: the first frame.
    while (ballista->isAttacking() && k++ < 200) b.frame();
    EXPECT_EQ(frameOf(ballista), 1);
    EXPECT_EQ(frameOf(mini), 1);
}

TEST_F(Ballista, TheFirstBallistaGoesWithItsDestroyAndTheLevelsCleanUp) {
    BallistaBattle b;
    auto ballista = b.first();
    ballista->destroy(DestroyReason::Cleared);
    EXPECT_EQ(ABaseShooter::getFirst(), nullptr);
    EXPECT_EQ(ABaseShooter::instancesLength(), 0);
    // The next one made starts a new list.
    auto next = mainBallista(b, 3, 3);
    EXPECT_EQ(ABaseShooter::getFirst(), next);
    b.clock->destroyGame();
    EXPECT_EQ(ABaseShooter::instancesLength(), 0);
    EXPECT_EQ(BaseShootTarget::getCurrent(), nullptr);
}
