// ctest-label: assets
// Unit clips and walls as the battle code meets them: created by name from the generated packages,
// with both facings, every action state, the frames the battle counts on and the shot origins.
#include <gtest/gtest.h>

#include <cmath>

#include "brast/parseid/SymbolCatalogue.hpp"
#include "brast/parseid/SymbolRules.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/MovieClip.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/GameClasses.hpp"

using namespace assets_test;
using brast::parseid::SymbolCatalogue;
using brast::parseid::SymbolRules;
using platform::AssetLibrary;
using platform::ClassRegistry;
using platform::DisplayObjectContainer;
using platform::MovieClip;

namespace {

// Each test starts with a library that holds the five packages named in SetUp, drawn for width
// 1024, and leaves it empty. The library is reached through a shared accessor, so packages left
// loaded by one test would be visible to the next; that is why it is unloaded both before the load
// and after the test.
class UnitClips : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::registerGameClasses();
        lib.unloadAll();
        const auto errors = lib.loadAll(
            widthDir(1024), {"towers", "char_archer", "char_fantassin", "char_mage", "mons_skeleton"});
        // Load errors are reported without stopping, so one run lists every package that failed
        // instead of the first alone.
        for (const auto& e : errors) ADD_FAILURE() << e.what();
    }
    void TearDown() override { lib.unloadAll(); }

    // Gives null both for a null input and for an object that cannot hold children, so callers
    // assert the result before using it.
    std::shared_ptr<DisplayObjectContainer> container(const std::shared_ptr<platform::DisplayObject>& o) {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(o);
    }

    AssetLibrary& lib = AssetLibrary::gI();
};

// Angles are in degrees with y pointing down, hence -90 for Up. A name that is not listed gives 0,
// so a new direction needs a line here unless it points right.
double directionAngle(const std::string& dir) {
    if (dir == "RightUp") return -45;
    if (dir == "RightDown") return 45;
    if (dir == "Up") return -90;
    if (dir == "Down") return 90;
    return 0;
}

// Brings an angle into the range above -180 up to and including 180, so -180 itself becomes 180.
// Differences need this because atan2 stays within one turn while the expected angle may not:
// RightUp in the left facing expects 180 + 45 = 225 and measures -135, a difference of -360 that
// becomes 0.
double normalise(double deg) {
    while (deg <= -180) deg += 360;
    while (deg > 180) deg -= 360;
    return deg;
}

TEST_F(UnitClips, Archer1InEveryFacingHasItsStatesFramesAndShotOrigins) {
    // Both spellings of the full name make the same class.
    auto archer = lib.create("com.quorl.brast.parseid.monster::Archer1");
    ASSERT_TRUE(archer);
    EXPECT_EQ(platform::getQualifiedClassName(*archer), "com.quorl.brast.parseid.monster::Archer1");
    EXPECT_EQ(platform::getQualifiedClassName(*lib.create("com.quorl.brast.parseid.monster.Archer1")),
              "com.quorl.brast.parseid.monster::Archer1");
    auto& reg = ClassRegistry::instance();
    // The parent classes are looked up by name in the registry, since the generated symbols are
    // known by name and not as C++ types.
    EXPECT_TRUE(reg.isSubclassOf("com.quorl.brast.parseid.monster::Archer1",
                                 "com.quorl.brast.lvld.sprites::MCWithDirections_RepShoot"));
    EXPECT_TRUE(reg.isSubclassOf("com.quorl.brast.parseid.monster::Archer1_content",
                                 "com.quorl.brast.tools::StateContainer"));
    ASSERT_TRUE(childAt(archer, "mcCenter"));
    ASSERT_TRUE(childAt(archer, "mcUpgrade"));

    auto content = container(childAt(archer, "mcContent"));
    ASSERT_TRUE(content);
    EXPECT_EQ(platform::getQualifiedClassName(*content), "com.quorl.brast.parseid.monster::Archer1_content");
    EXPECT_EQ(namesTopmostFirst(*content), (std::vector<std::string>{"right", "left"}));

    // The same value sets the least length of the attack clips and the frames sampled further
    // down.
    const int hit = SymbolCatalogue::gI().hitFrame("Archer1");
    EXPECT_EQ(hit, 35);
    for (const std::string facing : {"right", "left"}) {
        // The facings and their states are shown the way a state switcher shows them: made again from
        // their classes with the placement of the authored child.
        auto authoredSide = container(content->getChildByName(facing));
        ASSERT_TRUE(authoredSide) << facing;
        EXPECT_EQ(authoredSide->numChildren(), 0);  // an outline: only its class and placement are read
        auto side = container(genState(authoredSide));
        ASSERT_TRUE(side);
        // The name ends in _right for both facings: the left one is the same class, placed with a
        // horizontal scale of -1.
        EXPECT_EQ(platform::getQualifiedClassName(*side),
                  "com.quorl.brast.parseid.monster::Archer1_content_right");
        EXPECT_DOUBLE_EQ(side->matrix().a, facing == "left" ? -1.0 : 1.0);  // mirrored: horizontal scale -1
        // Fifteen is five states for each of the three actions below. The count has to come before
        // the loop, which adds the remade states to this same container.
        ASSERT_EQ(side->numChildren(), 15);
        for (int i = 0; i < side->numChildren(); ++i) side->getChildAt(i)->setVisible(false);
        for (const std::string action : {"attack", "idle", "fear"}) {
            for (const auto& dir : SymbolRules::directions()) {
                const std::string stateName = SymbolRules::unitState(action, dir);
                SCOPED_TRACE(facing + " " + stateName);
                auto authored = side->getChildByName(stateName);
                ASSERT_TRUE(authored);
                auto state = container(genState(authored));
                // The state must hang under its side before the shot angle is measured: the
                // mirroring belongs to the side, and the marker's concatenated matrix picks it up
                // through its parents.
                side->addChild(state);
                EXPECT_EQ(platform::getQualifiedClassName(*state),
                          SymbolRules::runtimeName(SymbolRules::unitClip("Archer1", action, dir)));
                auto clip = std::dynamic_pointer_cast<MovieClip>(state->getChildByName("mcContent"));
                ASSERT_TRUE(clip);
                EXPECT_EQ(platform::getQualifiedClassName(*clip),
                          "platform::MovieClip");  // no class of its own
                auto marker = state->getChildByName("mcRepShoot");
                // The shot marker exists in attack states alone, so idle and fear end here, before
                // the frame and angle checks.
                if (action != "attack") {
                    EXPECT_FALSE(marker);
                    continue;
                }
                ASSERT_GE(clip->totalFrames(), hit);
                // The drawing moves toward the hit frame.
                clip->gotoAndStop(1);
                // Children are ordered from back to front, so the last index is the topmost part.
                // The matrix is copied, which keeps the values of frame 1 after the clip moves on.
                const auto before = clip->getChildAt(clip->numChildren() - 1)->matrix();
                // With a hit frame of 35 this is frame 25, in the middle of the movement.
                clip->gotoAndStop(hit - 10);
                const auto during = clip->getChildAt(clip->numChildren() - 1)->matrix();
                // A change in horizontal position or in the matrix term a is enough; a purely
                // vertical move would not count.
                EXPECT_FALSE(before.tx == during.tx && before.a == during.a);
                // The shot angle: the marker's rotation, or 180 degrees minus it in the left facing.
                ASSERT_TRUE(marker);
                // The marker's own rotation is the same in both facings, because the mirroring
                // sits on a parent.
                EXPECT_NEAR(marker->rotation(), directionAngle(dir), 1e-6);
                const auto m = marker->concatenatedMatrix();
                // The direction of the marker's x axis after all its parents. A mirrored parent
                // flips the sign of a: for RightUp, a and b become about -0.71 and -0.71, which
                // gives -135 degrees.
                const double seen = std::atan2(m.b, m.a) * 180 / M_PI;
                const double expected = facing == "right" ? directionAngle(dir) : 180 - directionAngle(dir);
                EXPECT_NEAR(normalise(seen - expected), 0, 1e-6);
            }
        }
    }
}

TEST_F(UnitClips, TowersOfLevelTwoShareTheContentOfLevelOne) {
    for (const std::string unit : {"Archer2", "Fantassin2", "Mage2"}) {
        auto clip = lib.create(SymbolRules::monster(unit));
        auto content = childAt(clip, "mcContent");
        ASSERT_TRUE(content) << unit;
        // Swaps the last character for 1, so Archer2 gives Archer1. This works for level numbers
        // of one digit.
        const std::string base = unit.substr(0, unit.size() - 1) + "1";
        EXPECT_EQ(platform::getQualifiedClassName(*content),
                  SymbolRules::runtimeName(SymbolRules::monster(base + "_content")));
    }
}

TEST_F(UnitClips, SkeletonWalksStrikesDiesAndRisesFacingDown) {
    auto skel = lib.create(SymbolRules::monster("Skeleton"));
    // A dot in a path steps down into a nested child.
    for (const char* path :
         {"mcHp", "mcHp.mcMask", "mcStun", "mcCenter", "mcContent.right", "mcContent.left"})
        EXPECT_TRUE(childAt(skel, path)) << path;
    auto right = container(genState(childAt(skel, "mcContent.right")));
    // Built in display order, by action and then by direction. The last two states exist facing
    // down only.
    std::vector<std::string> expected;
    for (const std::string a : {"walk", "attack", "die"})
        for (const auto& d : SymbolRules::directions()) expected.push_back(SymbolRules::unitState(a, d));
    expected.push_back("reborn_Down");
    expected.push_back("invoc_Down");
    // Comparing the ordered lists catches a missing state, an extra one and a changed order alike.
    EXPECT_EQ(namesTopmostFirst(*right), expected);
    auto attack = std::dynamic_pointer_cast<MovieClip>(
        childAt(genState(right->getChildByName("attack_Down")), "mcContent"));
    ASSERT_TRUE(attack);
    EXPECT_GE(attack->totalFrames(), 20);  // monsters strike walls on frame 20
    // The stun stars play by themselves; a die clip can be played to its last frame.
    auto stun = std::dynamic_pointer_cast<MovieClip>(childAt(skel, "mcStun"));
    ASSERT_TRUE(stun);
    EXPECT_GT(stun->totalFrames(), 1);
    auto left = container(genState(childAt(skel, "mcContent.left")));
    auto die = std::dynamic_pointer_cast<MovieClip>(
        childAt(genState(left->getChildByName("die_RightUp")), "mcContent"));
    ASSERT_TRUE(die);
    // Frames count from 1, so the last frame's number equals the total.
    die->gotoAndStop(die->totalFrames());
    EXPECT_EQ(die->currentFrame(), die->totalFrames());
}

TEST_F(UnitClips, EveryWallStateCanBeCreated) {
    // The outer symbol, the prefix of its content classes, and whether a strike clip is expected;
    // of the six walls, only the two b variants have one.
    struct Wall {
        const char* symbol;
        const char* content;
        bool strike;
    };
    for (const Wall w : {Wall{"Wall_wall1", "Wall1", false}, Wall{"Wall_wall2", "Wall2", false},
                         Wall{"Wall_wall3a", "Wall3a", false}, Wall{"Wall_wall4a", "Wall4a", false},
                         Wall{"Wall_wall3b", "Wall3b", true}, Wall{"Wall_wall4b", "Wall4b", true}}) {
        SCOPED_TRACE(w.symbol);
        auto wall = lib.create(SymbolRules::world(w.symbol));
        EXPECT_TRUE(
            ClassRegistry::instance().isSubclassOf(SymbolRules::runtimeName(SymbolRules::world(w.symbol)),
                                                   "com.quorl.brast.lvld.sprites::MCWithStates"));
        auto content = container(childAt(wall, "mcContent"));
        ASSERT_TRUE(content);
        // Topmost first: the lone wall n0000 is the first state, "destroyed" the last.
        EXPECT_EQ(namesTopmostFirst(*content), SymbolRules::wallStates());
        EXPECT_TRUE(childAt(wall, "mcHp.mcMask"));
        EXPECT_TRUE(childAt(wall, "mcCenter"));
        auto strike = std::dynamic_pointer_cast<MovieClip>(childAt(wall, "mcStrike"));
        // Checked both ways: a missing strike clip fails for the b walls, and an unexpected one
        // fails for the others.
        EXPECT_EQ(strike != nullptr, w.strike);
        if (strike) {
            EXPECT_GE(strike->totalFrames(), 11);
        }
        for (const auto& st : SymbolRules::wallStates()) {
            // For Wall_wall1 and n0000 this names the world symbol Wall1_content_n0000.
            const std::string name = SymbolRules::world(std::string(w.content) + "_content_" + st);
            auto state = container(lib.create(name));
            ASSERT_TRUE(state) << st;
            EXPECT_EQ(platform::getQualifiedClassName(*state), SymbolRules::runtimeName(name));
            if (st == "destroyed") {
                // The destroyed state has no named child, yet the width check below applies to it
                // too, so its drawing must belong to the state itself.
                EXPECT_TRUE(namesTopmostFirst(*state).empty());
            } else {
                EXPECT_TRUE(state->getChildByName("mcContent")) << st;
            }
            EXPECT_GT(state->getBounds(nullptr).width, 0) << st;  // drawn, not blank
        }
    }
    // The key of a wall: up, right, down, left.
    EXPECT_EQ(SymbolRules::wallState(true, false, false, true), "n1001");
}

TEST_F(UnitClips, ChildrenOfAStateContainerKeepThePlacementOfEachInstance) {
    // A state made again from its class gets the transform of the placed child each time.
    auto content = container(lib.create(SymbolRules::monster("Archer1_content")));
    auto left = content->getChildByName("left");
    // Repeated creation must neither lose nor accumulate the placement, so each new instance is
    // compared with the first.
    for (int i = 0; i < 3; ++i) {
        auto again = container(lib.create(SymbolRules::monster("Archer1_content")));
        EXPECT_DOUBLE_EQ(again->getChildByName("left")->matrix().a, left->matrix().a);
    }
}

}  // namespace
