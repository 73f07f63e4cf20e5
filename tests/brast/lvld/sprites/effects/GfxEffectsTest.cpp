// ctest-label: monsters
// The visual effects on sample map 1, advancing with the ticks of the level clock: the critical mark
// and its life at one and two ticks a frame, lives lost kept on the screen, the kill gold flying to the
// HUD's counter and credited on arrival (or never, when the map ends first), the Troll's heal, the ice
// of frozen monsters and the boss ice of frozen towers.
#include "tests/support/BallistaBattle.hpp"
#include "tests/support/StaticStateTest.hpp"

#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/sprites/effects/ABossFreeze.hpp"
#include "brast/lvld/sprites/effects/Critical.hpp"
#include "brast/lvld/sprites/effects/FreezeEffect.hpp"
#include "brast/lvld/sprites/effects/GfxEffectsClasses.hpp"
#include "brast/lvld/sprites/effects/GoldGain.hpp"
#include "brast/lvld/sprites/effects/LoseLifeEffect.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/effects/TrollHeal.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <gtest/gtest.h>

#include <cmath>

using ballista_battle::BallistaBattle;
using brast::lvld::AMapContainer;
using brast::lvld::sprites::ASprite;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::effects::ABossFreeze;
using brast::lvld::sprites::effects::Critical;
using brast::lvld::sprites::effects::EffectClip;
using brast::lvld::sprites::effects::FreezeEffect;
using brast::lvld::sprites::effects::GfxEffectsClasses;
using brast::lvld::sprites::effects::GoldGain;
using brast::lvld::sprites::effects::LoseLifeEffect;
using brast::lvld::sprites::effects::TrollHeal;

namespace {

class GfxEffects : public test_support::StaticStateTest {};

// Frames run until the clip has left the display (at most `limit`); the frames run.
int framesUntilGone(BallistaBattle& b, const platform::DisplayObject& clip, int limit = 100) {
    int frames = 0;
    while (clip.parent() && frames < limit) {
        b.frame();
        ++frames;
    }
    return frames;
}

}  // namespace

TEST_F(GfxEffects, ACriticalMarkLastsElevenTicksAtAnySpeed) {
    for (const int ticksPerFrame : {1, 2}) {
        SCOPED_TRACE(ticksPerFrame);
        BallistaBattle b(false);
        b.clock->ticksPerFrame = ticksPerFrame;
        auto mark = Critical::showAtPoint(100, 200);
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->parent(), b.shots.get());
        EXPECT_EQ(mark->x(), 100);
        EXPECT_EQ(mark->duration, 10);
        // Removed on the 11th tick: the 11th frame at one tick a frame, during the 6th at two.
        EXPECT_EQ(framesUntilGone(b, *mark), ticksPerFrame == 1 ? 11 : 6);
        EXPECT_TRUE(mark->destroyed());
    }
    // One still showing when the level is cleaned up goes with it.
    BallistaBattle b(false);
    auto mark = Critical::showAtPoint(100, 200);
    b.clock->destroyGame();
    EXPECT_TRUE(mark->destroyed());
    EXPECT_EQ(mark->parent(), nullptr);
}

TEST_F(GfxEffects, AShootersCriticalHitDrawsTheMarkOnceInstalled) {
    BallistaBattle b;
    auto ballista = b.first();
    ballista->critChance = 1;
    auto countMarks = [&] {
        int n = 0;
        for (int k = 0; k < b.shots->numChildren(); ++k)
            if (dynamic_cast<Critical*>(b.shots->getChildAt(k).get())) ++n;
        return n;
    };
    ballista->fireShot();
    EXPECT_EQ(countMarks(), 0);  // no effects before the map installs them
    GfxEffectsClasses::install();
    b.frame();  // a new tick: the next critical draws again
    ballista->fireShot();
    ASSERT_EQ(countMarks(), 1);
    for (int k = 0; k < b.shots->numChildren(); ++k)
        if (auto* mark = dynamic_cast<Critical*>(b.shots->getChildAt(k).get())) {
            // A ballista's mark stands at its own height, half a cell right of it.
            EXPECT_DOUBLE_EQ(mark->y(), ballista->y());
            EXPECT_DOUBLE_EQ(mark->x(), ballista->x() + AMapContainer::halfCellWidth);
        }
}

TEST_F(GfxEffects, LivesLostAtTheScreensEdgeStayOnScreenAndShowOneFrameATick) {
    BallistaBattle b(false);
    tools::system::ScreenInfo::screenWidth = 1024;
    tools::system::ScreenInfo::screenHeight = 768;
    auto lost = EffectClip::create<LoseLifeEffect>();
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->duration, lost->totalFrames() - 1);
    b.shots->addChild(lost);
    // Its centre on the left edge of the screen: half of it would be off screen.
    const double leftEdge = b.shots->globalToLocal({0, 0}).x;
    lost->init(leftEdge, 300);
    ASSERT_TRUE(LoseLifeEffect::bodyTopLeft);
    const double half = lost->width() / 2;
    EXPECT_DOUBLE_EQ(lost->x(), std::floor(AMapContainer::screenTopLeftOnMap.x + half + 0.5));
    EXPECT_GE(lost->localToGlobal(*LoseLifeEffect::bodyTopLeft).x, -1);
    EXPECT_EQ(lost->currentFrame(), 1);
    for (int k = 1; k <= 5; ++k) {
        b.frame();
        EXPECT_EQ(lost->currentFrame(), 1 + k);
    }
    EXPECT_EQ(framesUntilGone(b, *lost), lost->duration + 1 - 5);
}

namespace {

// Kill gold flying to a HUD counter placed `distance` pixels right of the coin's start.
struct CoinCase {
    int distance;
    int creditedOnTick;
};

}  // namespace

TEST_F(GfxEffects, KillGoldFliesToTheCounterAndIsCreditedOnTheTickAfterItArrives) {
    for (const CoinCase& c : {CoinCase{120, 4}, CoinCase{101, 3}}) {
        SCOPED_TRACE(c.distance);
        BallistaBattle b(false);
        auto monster = b.monsterAt(30, 19);
        auto hud = std::make_shared<platform::Sprite>();
        b.stage->addChild(hud);
        auto coin = EffectClip::create<GoldGain>();
        ASSERT_TRUE(coin);
        coin->speed = 50;  // the speed of the 2048 layout
        // The counter's icon has the coin's size, so the coin aims at its origin.
        auto icon = EffectClip::create<GoldGain>();
        hud->addChild(icon);
        const double startX = std::floor(monster->centerX() + b.layer->x() - coin->width() / 2 + 0.5);
        const double startY = std::floor(monster->centerY() + b.layer->y() - coin->height() / 2 + 0.5);
        icon->setX(startX + c.distance);
        icon->setY(startY);
        GoldGain::setCounter(hud, icon);
        const int gold = b.player->wood();
        coin->init(*monster, 7);
        EXPECT_EQ(coin->parent(), hud.get());
        EXPECT_DOUBLE_EQ(coin->x(), startX);
        ASSERT_TRUE(GoldGain::target());
        EXPECT_DOUBLE_EQ(GoldGain::target()->x, startX + c.distance);
        int tick = 0;
        while (!coin->credited() && tick < 20) {
            b.frame();
            ++tick;
            if (tick == 1) {
                EXPECT_DOUBLE_EQ(coin->x(), startX + 50);
            }
        }
        EXPECT_EQ(tick, c.creditedOnTick);
        EXPECT_EQ(b.player->wood(), gold + 7);
        EXPECT_EQ(coin->parent(), nullptr);
    }
}

TEST_F(GfxEffects, ACoinStillFlyingWhenTheMapEndsGivesNoGold) {
    BallistaBattle b(false);
    auto monster = b.monsterAt(30, 19);
    auto hud = std::make_shared<platform::Sprite>();
    b.stage->addChild(hud);
    auto icon = EffectClip::create<GoldGain>();
    hud->addChild(icon);
    icon->setX(900);
    GoldGain::setCounter(hud, icon);
    auto coin = EffectClip::create<GoldGain>();
    const int gold = b.player->wood();
    coin->init(*monster, 9);
    b.frame();
    b.clock->destroyGame();
    for (int k = 0; k < 40; ++k) b.frame();
    EXPECT_FALSE(coin->credited());
    EXPECT_EQ(coin->parent(), nullptr);
    EXPECT_EQ(b.player->wood(), gold);
}

TEST_F(GfxEffects, WithoutTheHudsCounterKillGoldComesAtOnce) {
    BallistaBattle b(false);
    GfxEffectsClasses::install();
    auto monster = b.monsterAt(30, 19);
    const int gold = b.player->wood();
    monster->takeDamage(-1e9);
    EXPECT_GT(b.player->wood(), gold);
}

TEST_F(GfxEffects, TheTrollsHealFallsEverySecondTickAndStopsWhenTheMonsterDies) {
    BallistaBattle b(false);
    auto monster = b.monsterAt(30, 19);
    monster->takeDamage(-30);
    const double hurt = monster->hp();
    auto heal = EffectClip::create<TrollHeal>();
    ASSERT_TRUE(heal);
    ASSERT_EQ(heal->duration % 2, 0);
    heal->showAt(*monster);
    heal->setTotalHeal(10);
    EXPECT_EQ(heal->parent(),
              std::dynamic_pointer_cast<platform::DisplayObjectContainer>(monster->content()).get());
    b.frame();
    EXPECT_DOUBLE_EQ(monster->hp(), hurt);
    b.frame();
    EXPECT_NEAR(monster->hp(), hurt + 10.0 * 2 / heal->duration, 1e-9);
    // The whole total over its duration; removed on the tick after.
    for (int k = 2; k < heal->duration; ++k) b.frame();
    EXPECT_NEAR(monster->hp(), hurt + 10, 1e-9);
    EXPECT_TRUE(heal->parent());
    b.frame();
    EXPECT_TRUE(heal->destroyed());

    // On a monster that dies, the heal stops on the next tick.
    auto other = b.monsterAt(40, 19);
    auto second = EffectClip::create<TrollHeal>();
    second->showAt(*other);
    second->setTotalHeal(10);
    b.frame();
    other->takeDamage(-1e9);
    b.frame();
    EXPECT_TRUE(second->destroyed());
}

TEST_F(GfxEffects, AFrozenMonsterWearsIceBehindAndInFrontUntilTheFreezeEnds) {
    BallistaBattle b(false);
    GfxEffectsClasses::install();
    auto monster = b.monsterAt(30, 19);
    auto body = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(monster->content());
    const int before = body->numChildren();
    monster->effects()->put(monster->effects()->freezeEffect, std::make_shared<FreezeEffect>(3));
    ASSERT_EQ(body->numChildren(), before + 2);
    EXPECT_EQ(body->getChildAt(0)->name(), "mcBack");
    EXPECT_EQ(body->getChildAt(body->numChildren() - 1)->name(), "mcFront");
    EXPECT_NEAR(body->getChildAt(0)->scaleX(), 0.8 * monster->effectScale, 1e-12);
    // A second freeze renews the first and adds no ice.
    monster->effects()->put(monster->effects()->freezeEffect, std::make_shared<FreezeEffect>(3));
    EXPECT_EQ(body->numChildren(), before + 2);
    for (int k = 0; k < 3; ++k) monster->effects()->tick();
    EXPECT_EQ(monster->effects()->freezeEffect, nullptr);
    EXPECT_EQ(body->numChildren(), before);
}

TEST_F(GfxEffects, ATowerFrozenTwiceWearsOneBossIceWhichGoesWhenItThaws) {
    BallistaBattle b(false);
    auto tower = b.tower(tower_battle::everyClass()[3], 10, 8);
    auto body = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(tower->content());
    auto ice = ABossFreeze::freezeTower(*tower, true);
    ASSERT_TRUE(ice);
    EXPECT_EQ(ice->name(), ABossFreeze::BOSS_FREEZE_NAME);
    EXPECT_EQ(ice->x(), AMapContainer::halfCellWidth);
    EXPECT_EQ(ice->y(), AMapContainer::halfCellHeight);
    EXPECT_EQ(ABossFreeze::freezeTower(*tower, false), ice);
    int worn = 0;
    for (int k = 0; k < body->numChildren(); ++k)
        if (body->getChildAt(k)->name() == ABossFreeze::BOSS_FREEZE_NAME) ++worn;
    EXPECT_EQ(worn, 1);
    ABossFreeze::thawTower(*tower);
    EXPECT_EQ(body->getChildByName(ABossFreeze::BOSS_FREEZE_NAME), nullptr);
    // A tower without its clip gets none.
    tower->destroy(DestroyReason::Sold);
    EXPECT_EQ(ABossFreeze::freezeTower(*tower, true), nullptr);
}
