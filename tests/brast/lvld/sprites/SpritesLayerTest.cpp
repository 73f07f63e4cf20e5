// ctest-label: battle
// The sprites layer: one at a time, and what stands lower on the screen is drawn in front, also after
// sprites move.
#include "tests/support/BattleScene.hpp"

#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"

#include "platform/display/Sprite.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using brast::lvld::sprites::ASprite;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::SpritesLayer;

namespace {

// A sprite whose content is a plain sprite standing at a given height, moved by hand.
class FreeSprite : public ASprite {
  public:
    FreeSprite(double y, bool fake) : ASprite("platform::Sprite", 0, 0, nullptr, fake), startY_(y) {}
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override {
        clip->setY(startY_);  // registered with the layer at that height
        ASprite::setContent(std::move(clip));
    }
    void moveTo(double y) {
        content()->setY(y);
        updateDepth();
    }

  private:
    double startY_;
};

std::shared_ptr<FreeSprite> at(double y, bool fake = false) {
    auto s = ASprite::make<FreeSprite>(y, fake);
    s->init();
    return s;
}

int place(const SpritesLayer& layer, const ASprite& s) {
    return layer.getChildIndex(s.displayClip().get());
}

}  // namespace

TEST(SpritesLayer, OneLayerAtATime) {
    BattleScene scene("BBB\nBBB\n");
    EXPECT_EQ(SpritesLayer::getCurrent(), scene.layer.get());
    EXPECT_FALSE(scene.layer->mouseEnabled());
    try {
        SpritesLayer second;
        FAIL() << "a second layer was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "singleton");
    }
    EXPECT_EQ(SpritesLayer::getCurrent(), scene.layer.get());
    scene.layer->destroy();
    EXPECT_EQ(SpritesLayer::getCurrent(), nullptr);
    EXPECT_EQ(scene.layer->parent(), nullptr);
    EXPECT_THROW(scene.layer->destroy(), std::logic_error);
}

TEST(SpritesLayer, LowerOnTheScreenIsInFrontAndStaysSoAfterMoves) {
    BattleScene scene("BBBBB\nBBBBB\nBBBBB\nBBBBB\nBBBBB\nBBBBB\nBBBBB\n");
    SpritesLayer& layer = *scene.layer;
    // A decor tree anchored at y 250, registered once with minus its anchor line.
    auto tree = std::make_shared<platform::Sprite>();
    layer.addChild(tree);
    layer.depthMgr()->addDepth(tree, -250);
    auto tower = at(300);
    auto monster = at(320);
    const int treeAt = layer.getChildIndex(tree.get());
    EXPECT_GT(place(layer, *tower), treeAt);                  // the tower is in front of the tree
    EXPECT_GT(place(layer, *monster), place(layer, *tower));  // and behind the monster

    // The monster walks up past both, then down between them.
    monster->moveTo(200);
    EXPECT_LT(place(layer, *monster), layer.getChildIndex(tree.get()));
    EXPECT_LT(place(layer, *monster), place(layer, *tower));
    monster->moveTo(280);
    EXPECT_GT(place(layer, *monster), layer.getChildIndex(tree.get()));
    EXPECT_LT(place(layer, *monster), place(layer, *tower));

    // A fake sprite at the same height sorts in front of the real one.
    auto ghost = at(300, true);
    EXPECT_DOUBLE_EQ(ghost->depthKey(), tower->depthKey() - 100);
    EXPECT_GT(place(layer, *ghost), place(layer, *tower));

    // A destroyed sprite leaves the sorter and the layer.
    monster->destroy(DestroyReason::Died);
    EXPECT_EQ(monster->displayClip(), nullptr);
    EXPECT_TRUE(layer.depthMgr()->isManaged(*tree));
    EXPECT_EQ(layer.depthMgr()->items().size(), 3u);  // the tree, the tower and the ghost
    ghost->destroy(DestroyReason::Cleared);
    tower->destroy(DestroyReason::Cleared);
}

TEST(SpritesLayer, EqualHeightsKeepTheOrderOfRegistrationUntilOneMovesPast) {
    BattleScene scene("BBB\nBBB\n");
    SpritesLayer& layer = *scene.layer;
    auto first = at(100);
    auto second = at(100);
    EXPECT_GT(place(layer, *second), place(layer, *first));  // registered later: in front
    first->moveTo(100);                                      // no move: no change
    EXPECT_GT(place(layer, *second), place(layer, *first));
    first->moveTo(101);
    EXPECT_GT(place(layer, *first), place(layer, *second));
    first->moveTo(100);  // back to the same height: it does not pass its equal neighbour
    EXPECT_GT(place(layer, *first), place(layer, *second));
    first->destroy(DestroyReason::Cleared);
    second->destroy(DestroyReason::Cleared);
}

TEST(SpritesLayer, ScreenTestsAndShifts) {
    BattleScene scene("BBB\nBBB\n");
    SpritesLayer& layer = *scene.layer;
    tools::system::ScreenInfo::screenWidth = 1000;
    tools::system::ScreenInfo::screenHeight = 700;
    layer.setX(-50);
    layer.setY(20);
    struct Case {
        double x, a, b, margin;
        bool onScreen;
        double shift;
    };
    const Case xs[] = {
        {500, 0, 0, 0, true, 0},      // well inside
        {50, 0, 0, 0, true, 0},       // on the left edge: 50 - 50 = 0
        {40, 0, 0, 0, false, 10},     // 10 left of it: shifted right by 10
        {40, 0, 0, 10, true, 0},      // inside the margin
        {1060, 0, 0, 0, false, -10},  // 10 right of the screen: shifted left
        {1040, -10, 30, 0, true, 0},  // bounds overlapping the right edge
    };
    for (const Case& c : xs) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(layer.isOnScreenX(c.x, c.a, c.b, c.margin), c.onScreen);
        EXPECT_DOUBLE_EQ(layer.offScreenShiftX(c.x, c.a, c.b, c.margin), c.shift);
    }
    // Whole bounds: the right side must be inside on the right, the left side on the left.
    const platform::Rectangle bounds{-20, -10, 40, 20};
    EXPECT_TRUE(layer.isOnScreen({1040, 300}, bounds, 0, false));
    EXPECT_FALSE(layer.isOnScreen({1040, 300}, bounds, 0, true));
    EXPECT_TRUE(layer.isOnScreen({1020, 300}, bounds, 0, true));
    const auto shift = layer.offScreenShift({1040, 690}, bounds, 0, true);
    EXPECT_DOUBLE_EQ(shift.x, -10);
    EXPECT_DOUBLE_EQ(shift.y, -20);
    EXPECT_TRUE(layer.isOnScreen({500, 300}, std::nullopt, 0));
}
