// ctest-label: battle
// Unit clips on the map: an action in five directions, mirrored to the left, stepped by the level's
// ticks (so it follows the game speed and stands still while the game is paused), with the hit frame
// of the symbol catalogue.
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/BattleScene.hpp"

#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections_RepShoot.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates_RepShoot.hpp"
#include "brast/parseid/SymbolCatalogue.hpp"

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/MovieClip.hpp"
#include "tests/support/GameClasses.hpp"

#include <gtest/gtest.h>

#include <string>

using brast::lvld::sprites::ASprite;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::gfx::MCWithDirections;
using brast::lvld::sprites::gfx::MCWithDirections_RepShoot;

namespace {

// A unit that plays its clip's animation on the ticks, facing right at first.
class Unit : public ASprite {
  public:
    Unit(std::string symbol, std::string action)
        : ASprite("com.quorl.brast.parseid.monster." + std::move(symbol), 2, 2), action_(std::move(action)) {
        animateOnTicks = true;
    }
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override {
        ASprite::setContent(std::move(clip));
        clipOf().init(action_, 1, 0);
    }
    MCWithDirections& clipOf() const { return dynamic_cast<MCWithDirections&>(*content()); }
    int frame() const { return clipOf().getAnimClip()->currentFrame(); }

  private:
    std::string action_;
};

class UnitClips : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::registerGameClasses();
        lib.unloadAll();
        for (const auto& e :
             lib.loadAll(assets_test::widthDir(1024), {"char_fantassin", "char_archer", "mons_skeleton"}))
            ADD_FAILURE() << e.what();
        scene = std::make_unique<BattleScene>("BBBBB\nBBBBB\nBBBBB\nBBBBB\n");
        scene->clock->startGame();
    }
    void TearDown() override {
        scene.reset();
        lib.unloadAll();
    }
    std::shared_ptr<Unit> unit(const std::string& symbol, const std::string& action) {
        auto u = ASprite::make<Unit>(symbol, action);
        u->init();
        return u;
    }

    platform::AssetLibrary& lib = platform::AssetLibrary::gI();
    std::unique_ptr<BattleScene> scene;
};

}  // namespace

TEST_F(UnitClips, FramesFollowTheTicksAtEverySpeedAndStopWhilePaused) {
    auto footman = unit("Fantassin1", "attack");
    MCWithDirections& clip = footman->clipOf();
    EXPECT_TRUE(clip.isSideRight());
    EXPECT_EQ(clip.stateName(), "attack_Right");
    const int frames = clip.getAnimClip()->totalFrames();
    ASSERT_EQ(frames, 20);
    EXPECT_EQ(footman->frame(), 1);

    scene->frames(5);  // speed 1: one tick, one frame per display frame
    EXPECT_EQ(scene->clock->tickCount(), 5);
    EXPECT_EQ(footman->frame(), 6);

    scene->clock->ticksPerFrame = 2;  // speed 2: two ticks per display frame
    scene->frames(5);
    EXPECT_EQ(footman->frame(), 16);
    scene->frames(3);  // 16 + 6 passes the last frame: the animation loops
    EXPECT_EQ(footman->frame(), 2);

    scene->clock->switchPause(true);
    scene->frames(10);
    EXPECT_EQ(footman->frame(), 2);
    EXPECT_FALSE(clip.getAnimClip()->isPlaying());
    scene->clock->switchPause(false);  // the tree plays again, but the animation stays on the ticks
    EXPECT_FALSE(clip.getAnimClip()->isPlaying());
    scene->frame();
    EXPECT_EQ(footman->frame(), 4);

    // The hit frame is the catalogue's and lies inside the attack animation.
    EXPECT_EQ(clip.hitFrame(), brast::parseid::SymbolCatalogue::gI().hitFrame("Fantassin1"));
    EXPECT_GT(clip.hitFrame(), 1);
    EXPECT_LE(clip.hitFrame(), frames);
    scene->clock->ticksPerFrame = 1;
    const int toHit = (clip.hitFrame() - footman->frame() + frames) % frames;
    scene->frames(toHit - 1);
    EXPECT_FALSE(clip.onHitFrame());
    scene->frame();
    EXPECT_TRUE(clip.onHitFrame());
    EXPECT_EQ(footman->frame(), clip.hitFrame());
    footman->destroy(DestroyReason::Cleared);
}

TEST_F(UnitClips, FiveDirectionsMirroredToTheLeft) {
    auto footman = unit("Fantassin1", "attack");
    MCWithDirections& clip = footman->clipOf();
    struct Facing {
        int dx, dy;
        const char* side;
        const char* state;
    };
    const Facing facings[] = {
        {1, 0, "right", "attack_Right"},     {1, -1, "right", "attack_RightUp"},
        {1, 1, "right", "attack_RightDown"}, {-1, 0, "left", "attack_Right"},
        {-1, -1, "left", "attack_RightUp"},  {-1, 1, "left", "attack_RightDown"},
        {0, -1, "left", "attack_Up"},  // straight up or down keeps the side
        {0, 1, "left", "attack_Down"},       {1, 1, "right", "attack_RightDown"},
        {0, -1, "right", "attack_Up"},
    };
    for (const Facing& f : facings) {
        SCOPED_TRACE(std::to_string(f.dx) + "," + std::to_string(f.dy));
        clip.setDirection(f.dx, f.dy);
        EXPECT_EQ(clip.sideSwitcher()->state()->name(), f.side);
        EXPECT_EQ(clip.stateName(), f.state);
        // The left side is the right one drawn mirrored.
        EXPECT_DOUBLE_EQ(clip.sideSwitcher()->state()->matrix().a,
                         std::string(f.side) == "left" ? -1.0 : 1.0);
        ASSERT_TRUE(clip.getAnimClip());
        EXPECT_FALSE(clip.getAnimClip()->isPlaying());
        // Set playing (a resume plays the whole tree), the animation of the new state is the one a
        // walker's stop holds again.
        clip.getAnimClip()->play();
        clip.stopAnimClip();
        EXPECT_FALSE(clip.getAnimClip()->isPlaying());
    }
    footman->destroy(DestroyReason::Cleared);
}

TEST_F(UnitClips, TurningKeepsTheCycleAndANewActionStartsAtItsFirstFrame) {
    auto skeleton = unit("Skeleton", "walk");
    MCWithDirections& clip = skeleton->clipOf();
    EXPECT_EQ(clip.stateName(), "walk_Right");
    EXPECT_TRUE(clip.isSideRight());
    scene->frames(3);
    EXPECT_EQ(skeleton->frame(), 4);
    // Up-left: the left side, "walk_RightUp" there, from the next frame.
    EXPECT_TRUE(clip.setDirection(-1, -1));
    EXPECT_FALSE(clip.isSideRight());
    EXPECT_EQ(clip.stateName(), "walk_RightUp");
    EXPECT_EQ(skeleton->frame(), 5);
    EXPECT_EQ(clip.dirX(), -1);
    EXPECT_EQ(clip.dirY(), -1);
    // Down keeps the side.
    EXPECT_TRUE(clip.setDirection(0, 1));
    EXPECT_EQ(clip.stateName(), "walk_Down");
    EXPECT_FALSE(clip.isSideRight());
    EXPECT_FALSE(clip.setDirection(0, 1));  // the same pair changes nothing
    EXPECT_TRUE(clip.setDirection(1, 1));
    EXPECT_EQ(clip.stateName(), "walk_RightDown");
    // (0, 0) with another action keeps the direction and starts the new animation at frame 1.
    scene->frames(2);
    EXPECT_TRUE(clip.setActionAndDirection(0, 0, "attack"));
    EXPECT_EQ(clip.stateName(), "attack_RightDown");
    EXPECT_EQ(skeleton->frame(), 1);
    EXPECT_EQ(clip.dirX(), 0);
    EXPECT_EQ(clip.dirY(), 0);
    EXPECT_FALSE(clip.setActionAndDirection(0, 0, "attack"));
    EXPECT_EQ(clip.actionOfState(), "attack");
    EXPECT_EQ(clip.directionOfState(), "RightDown");
    EXPECT_TRUE(clip.hasAction("die"));
    EXPECT_FALSE(clip.hasAction("fly"));
    EXPECT_TRUE(clip.setAction("walk"));
    EXPECT_EQ(clip.stateName(), "walk_RightDown");
    EXPECT_FALSE(clip.setAction("walk"));
    skeleton->destroy(DestroyReason::Cleared);
}

TEST_F(UnitClips, ArcherMuzzleIsReadOnTheStageAndMirroredToTheLeft) {
    auto archer = unit("Archer1", "attack");
    auto& clip = dynamic_cast<MCWithDirections_RepShoot&>(archer->clipOf());
    ASSERT_TRUE(clip.isOnStage());
    ASSERT_TRUE(clip.muzzlePoint());
    EXPECT_NEAR(clip.muzzleAngle(), 0, 1e-6);  // facing right
    const double rightX = clip.muzzlePoint()->x;
    EXPECT_GT(rightX, archer->x());
    clip.setDirection(-1, 1);  // facing down-left: 180 minus the marker's 45 degrees
    ASSERT_TRUE(clip.muzzlePoint());
    EXPECT_NEAR(clip.muzzleAngle(), 135, 1e-6);
    EXPECT_LT(clip.muzzlePoint()->x, archer->x());  // the muzzle is on the left of the unit now
    clip.setAction("idle");                         // idle states carry no marker
    EXPECT_FALSE(clip.muzzlePoint());
    archer->destroy(DestroyReason::Cleared);
}

TEST_F(UnitClips, AClipShownBeforeTheStageReadsItsMuzzleWhenAdded) {
    auto made = lib.create("com.quorl.brast.parseid.monster.Archer1");
    auto clip = std::dynamic_pointer_cast<MCWithDirections_RepShoot>(made);
    ASSERT_TRUE(clip);
    clip->setUp();
    clip->init("attack", 1, -1);
    EXPECT_FALSE(clip->muzzlePoint());
    scene->layer->addChild(clip);
    ASSERT_TRUE(clip->muzzlePoint());
    EXPECT_NEAR(clip->muzzleAngle(), -45, 1e-6);
    clip->destroy();
    scene->layer->removeChild(clip.get());
}

TEST_F(UnitClips, StateClipsShowTheirFirstStateAndTheBallistaAimsWithItsContent) {
    for (const auto& e : lib.loadAll(assets_test::widthDir(1024), {"towers", "base_shooter"}))
        ADD_FAILURE() << e.what();
    // A wall: the lone wall on top, then its other looks by name.
    auto wall = std::dynamic_pointer_cast<brast::lvld::sprites::gfx::MCWithStates>(
        lib.create("com.quorl.brast.parseid.Wall_wall1"));
    ASSERT_TRUE(wall);
    wall->setUp();
    ASSERT_TRUE(wall->currentState());
    EXPECT_EQ(wall->currentState()->name(), "n0000");
    EXPECT_TRUE(wall->hasState("destroyed"));
    EXPECT_FALSE(wall->hasState("n2222"));
    EXPECT_TRUE(wall->setState("n1010"));
    EXPECT_FALSE(wall->setState("n1010"));
    EXPECT_EQ(wall->currentState()->name(), "n1010");
    EXPECT_TRUE(wall->setState("destroyed"));
    wall->destroy();

    // The ballista: the marker's rotation plus the turn of its content.
    auto ballista = std::dynamic_pointer_cast<brast::lvld::sprites::gfx::MCWithStates_RepShoot>(
        lib.create("com.quorl.brast.parseid.monster.BaseShooter1"));
    ASSERT_TRUE(ballista);
    ballista->setUp();
    EXPECT_FALSE(ballista->muzzlePoint());  // not on the stage yet
    scene->layer->addChild(ballista);
    ASSERT_TRUE(ballista->muzzlePoint());
    auto state = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ballista->currentState());
    auto marker = state->getChildByName("mcRepShoot");
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->visible());
    marker->setRotation(10);
    auto content = ballista->getChildByName("mcContent");
    content->setRotation(45);
    ballista->updateMuzzle();
    EXPECT_NEAR(ballista->muzzleAngle(), 55, 1e-9);
    ASSERT_TRUE(ballista->getAnimClip());
    EXPECT_GE(ballista->getAnimClip()->totalFrames(), 15);
    ballista->destroy();
    scene->layer->removeChild(ballista.get());
}

TEST_F(UnitClips, TheStunIndicatorIsDetachedUntilShownAndStepsWithTheTicks) {
    auto skeleton = unit("Skeleton", "walk");
    MCWithDirections& clip = skeleton->clipOf();
    EXPECT_FALSE(clip.getChildByName("mcStun"));
    clip.showStun(true);
    auto stun = clip.getChildByNameAs<platform::MovieClip>("mcStun");
    ASSERT_TRUE(stun);
    ASSERT_GT(stun->totalFrames(), 3);
    const int start = stun->currentFrame();
    scene->frames(3);
    EXPECT_EQ(stun->currentFrame(), start + 3);
    scene->clock->switchPause(true);
    scene->frames(2);
    scene->clock->switchPause(false);
    EXPECT_FALSE(stun->isPlaying());
    EXPECT_EQ(stun->currentFrame(), start + 3);
    clip.showStun(false);
    EXPECT_FALSE(clip.getChildByName("mcStun"));
    skeleton->destroy(DestroyReason::Cleared);
}
