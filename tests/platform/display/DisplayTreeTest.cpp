// ctest-label: core
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Pins down the rules of the display tree: which events are sent when children come and go, how
// child order, coordinates, bounds and hit tests behave, and what setters do to a matrix. Each
// test builds its own small tree, on a stage where stage events or pointer targets matter, and
// shares no objects with the others. `box` supplies a filled rectangle to measure or hit, and
// `expectRect` allows for the rounding that rotation brings. The last test runs a long seeded mix
// of list changes and compares the container with a plain vector after each step.
std::shared_ptr<Shape> box(double x, double y, double w, double h, double alpha = 1.0) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x336699, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

}  // namespace

TEST(DisplayTree, AddRemoveEventsAndStageEventsReachTheWholeSubtree) {
    Stage stage;
    auto branch = std::make_shared<Sprite>();
    auto leaf = branch->addChild(std::make_shared<Sprite>());
    std::vector<std::string> log;
    // `who` is captured by value because the listener outlives this call; the log is shared by
    // reference, so entries from different objects show their order.
    auto rec = [&](std::string who) {
        return makeListener([&log, who](Event& e) { log.push_back(who + ":" + e.type()); });
    };
    auto b1 = rec("branch"), l1 = rec("leaf");
    for (const char* t : {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
        branch->addEventListener(t, b1);
        leaf->addEventListener(t, l1);
    }
    // Only the branch itself was added, so it alone hears ADDED. ADDED_TO_STAGE goes to each
    // object of the subtree, parent before child.
    stage.addChild(branch);
    EXPECT_EQ(log, (std::vector<std::string>{"branch:added", "branch:addedToStage", "leaf:addedToStage"}));
    EXPECT_EQ(leaf->stage(), &stage);
    // The root is the topmost object below the stage, not the stage itself.
    EXPECT_EQ(leaf->root(), branch.get());

    log.clear();
    stage.removeChild(branch);
    EXPECT_EQ(log, (std::vector<std::string>{"branch:removed", "branch:removedFromStage",
                                             "leaf:removedFromStage"}));
    EXPECT_EQ(leaf->stage(), nullptr);
    EXPECT_EQ(branch->parent(), nullptr);
    // Off the stage the root is the topmost ancestor, so the answer stays the branch.
    EXPECT_EQ(leaf->root(), branch.get());

    // ADDED bubbles: the branch hears it when the leaf is added off stage, no stage events then.
    log.clear();
    auto other = std::make_shared<Sprite>();
    // REMOVED must be sent while the leaf can still bubble to its old parent, so the branch hears
    // it before the leaf hears ADDED. `other` has no listener and leaves no entry.
    other->addChild(leaf);  // moves it
    EXPECT_EQ(branch->numChildren(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:removed", "branch:removed", "leaf:added"}));
}

TEST(DisplayTree, StageEventsNobodyHearsStillLeaveTheSubtreeKnowingItIsOnTheStage) {
    Stage stage;
    auto branch = std::make_shared<Sprite>();
    auto leaf = branch->addChild(std::make_shared<Sprite>());
    std::vector<std::string> log;
    auto rec = [&](std::string who) {
        return makeListener([&log, who](Event& e) { log.push_back(who + ":" + e.type()); });
    };
    // Sending events can be skipped when nobody listens, but the on-stage state must still be
    // kept; otherwise the later removal would tell the leaf nothing.
    stage.addChild(branch);  // nobody listens
    auto l1 = rec("leaf");
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, l1);
    stage.removeChild(branch);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:removedFromStage"}));
    // Heard by a capture listener above the subtree only.
    log.clear();
    auto s1 = rec("stage");
    // The `true` makes this a capture listener. It hears one event on its way to the branch and
    // one on its way to the leaf, hence two entries, although neither target listens for
    // ADDED_TO_STAGE.
    stage.addEventListener(Event::ADDED_TO_STAGE, s1, true);
    stage.addChild(branch);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:addedToStage", "stage:addedToStage"}));
    log.clear();
    stage.removeChild(branch);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:removedFromStage"}));
}

// A REMOVED listener that moves the child into another container on the stage: the child ends
// there, on stage, having heard each stage event once, and leaving that container later still
// tells it.
TEST(DisplayTree, ChildMovedByItsRemovedListenerKeepsItsStageState) {
    auto stage = std::make_shared<Stage>();
    auto from = stage->addChild(std::make_shared<Sprite>());
    auto to = stage->addChild(std::make_shared<Sprite>());
    auto child = from->addChild(std::make_shared<Sprite>());
    std::vector<std::string> log;
    // Lets the listener act once. Without it, the final `to->removeChild` would set it off again
    // and the child would be added back while it is being removed.
    bool moved = false;
    auto onRemoved = makeListener([&](Event&) {
        if (moved) return;
        moved = true;
        to->addChild(child);
    });
    auto onStageEvent = makeListener([&](Event& e) { log.push_back(e.type()); });
    child->addEventListener(Event::REMOVED, onRemoved);
    child->addEventListener(Event::ADDED_TO_STAGE, onStageEvent);
    child->addEventListener(Event::REMOVED_FROM_STAGE, onStageEvent);

    // The listener runs inside this call, so by the time control comes back the child already sits
    // in `to`. The rest of the removal must notice that and neither take it out again nor repeat a
    // stage event.
    from->removeChild(child);
    EXPECT_EQ(child->parent(), to.get());
    EXPECT_EQ(from->numChildren(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage", "addedToStage"}));

    log.clear();
    // The stage state must have survived the move, or this ordinary removal would stay silent.
    to->removeChild(child);
    EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage"}));
}

TEST(DisplayTree, ChildIndexOperations) {
    auto c = std::make_shared<Sprite>();
    auto a = c->addChild(std::make_shared<Sprite>());
    auto b = c->addChild(std::make_shared<Shape>());
    // Inserting at 0 pushes the others up, so the order is now d, a, b.
    auto d = c->addChildAt(std::make_shared<Sprite>(), 0);
    a->setName("a");
    b->setName("b");
    d->setName("d");
    EXPECT_EQ(c->getChildIndex(d), 0);
    EXPECT_EQ(c->getChildAt(1), a);
    EXPECT_EQ(c->getChildByName("b"), b);
    EXPECT_EQ(c->getChildByName("zz"), nullptr);
    EXPECT_EQ(c->getChildByNameAs<Shape>("b"), b);
    // The name matches but the object is a Shape, so the typed lookup gives null and not a wrong
    // cast.
    EXPECT_EQ(c->getChildByNameAs<Sprite>("b"), nullptr);

    // The order goes from d, a, b to b, a, d, and setting b to index 2 then makes it a, d, b.
    c->swapChildren(d, b);
    EXPECT_EQ(c->getChildAt(0), b);
    c->setChildIndex(b, 2);
    EXPECT_EQ(c->getChildAt(2), b);
    c->addChild(a);  // already a child: moves to the top
    EXPECT_EQ(c->getChildAt(2), a);
    EXPECT_TRUE(c->contains(a.get()));
    // A container counts as containing itself.
    EXPECT_TRUE(c->contains(c.get()));

    // With three children, reading allows 0 to 2 and inserting allows 0 to 3, one past the last.
    EXPECT_THROW(c->getChildAt(3), std::out_of_range);
    EXPECT_THROW(c->addChildAt(std::make_shared<Sprite>(), 5), std::out_of_range);
    EXPECT_THROW(c->removeChild(std::make_shared<Sprite>()), std::invalid_argument);
    // `a` is a child of `c`, so this would close the tree into a ring.
    EXPECT_THROW(a->addChild(c), std::invalid_argument);  // its own ancestor
    EXPECT_THROW(c->addChild(c), std::invalid_argument);
    // A new order of places names each place of its run once, inside the list.
    c->permuteChildren(1, {2, 1});
    // The list was d, b, a. The order {2, 1} starting at place 1 fills place 1 from place 2 and
    // place 2 from place 1, giving d, a, b.
    EXPECT_EQ(c->getChildAt(1), a);
    EXPECT_EQ(c->getChildIndex(b), 2);
    // Refused in turn: a place named twice, place 0 outside a run that starts at 1, place 3 past
    // the end of the list, and a negative start even with nothing to move.
    for (const auto& [first, from] :
         {std::pair{1, std::vector<int>{1, 1}}, {1, {0, 1}}, {2, {2, 3}}, {-1, {}}})
        EXPECT_THROW(c->permuteChildren(first, from), std::invalid_argument) << first;
    // A refused order must leave the list as it was, with no part of it applied.
    EXPECT_EQ(c->getChildAt(1), a);

    c->removeChildren();
    EXPECT_EQ(c->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayTree, LocalToGlobalWithRotationAndScale) {
    Stage stage;
    auto outer = stage.addChild(std::make_shared<Sprite>());
    outer->setX(100);
    outer->setY(50);
    outer->setRotation(90);
    auto inner = outer->addChild(std::make_shared<Sprite>());
    inner->setScaleX(2);
    inner->setScaleY(3);
    inner->setX(10);

    // (1, 1) in inner: scaled to (2, 3), moved to (12, 3), turned 90° to (-3, 12), then +(100, 50).
    Point g = inner->localToGlobal({1, 1});
    EXPECT_NEAR(g.x, 97, 1e-9);
    EXPECT_NEAR(g.y, 62, 1e-9);
    // The way back has to undo rotation, unequal scales and both moves.
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 1, 1e-9);

    outer->setX(std::nan(""));  // ignored
    EXPECT_EQ(outer->x(), 100);
    // 450 less one full turn is 90, and -270 plus one full turn is 90 too.
    outer->setRotation(450);  // normalised
    EXPECT_DOUBLE_EQ(outer->rotation(), 90);
    outer->setRotation(-270);
    EXPECT_DOUBLE_EQ(outer->rotation(), 90);
}

TEST(DisplayTree, BoundsInEverySpaceAndWidthScales) {
    Stage stage;
    auto holder = stage.addChild(std::make_shared<Sprite>());
    holder->setX(10);
    holder->setY(20);
    auto shape = holder->addChild(box(0, 0, 40, 20));
    shape->setX(5);
    shape->setRotation(90);

    expectRect(shape->getBounds(shape.get()), 0, 0, 40, 20);
    // A quarter turn sends (x, y) to (-y, x), so the 40 by 20 box covers x -20 to 0 and y 0 to 40;
    // the shape's x of 5 shifts that to -15. On the stage, the holder adds (10, 20).
    expectRect(shape->getBounds(holder.get()), -15, 0, 20, 40);
    expectRect(shape->getBounds(&stage), -5, 20, 20, 40);
    expectRect(holder->getBounds(&stage), -5, 20, 20, 40);
    // Width and height are measured in the parent's space, after rotation, so the two sides of the
    // box change places.
    EXPECT_NEAR(shape->width(), 20, 1e-9);
    EXPECT_NEAR(shape->height(), 40, 1e-9);

    auto flat = holder->addChild(box(0, 0, 40, 20));
    // Setting a size works through the scale: 100 / 40 gives 2.5, and below 10 / 20 gives 0.5.
    flat->setWidth(100);
    EXPECT_NEAR(flat->scaleX(), 2.5, 1e-12);
    EXPECT_NEAR(flat->width(), 100, 1e-9);
    flat->setHeight(10);
    EXPECT_NEAR(flat->scaleY(), 0.5, 1e-12);

    // Lines count half their thickness in getBounds, not in getRect.
    auto line = std::make_shared<Shape>();
    line->graphics().lineStyle(4, 0);
    line->graphics().moveTo(0, 0);
    line->graphics().lineTo(10, 0);
    // Thickness 4 adds 2 on every side of the line from 0 to 10, so x runs from -2 to 12. Without
    // the thickness the height is 0, and the rectangle counts as empty.
    expectRect(line->getBounds(line.get()), -2, -2, 14, 4);
    EXPECT_TRUE(line->getRect(line.get()).isEmpty());

    // An empty object has empty bounds; an empty child does not widen its parent.
    auto empty = holder->addChild(std::make_shared<Sprite>());
    // Far to the left on purpose: if the empty sprite counted even as a point, the holder's left
    // edge would be -1000 and not -15.
    empty->setX(-1000);
    EXPECT_TRUE(empty->getBounds(&stage).isEmpty());
    EXPECT_NEAR(holder->getBounds(holder.get()).left(), -15, 1e-9);
}

TEST(DisplayTree, HitTestsByBoundsAndByShape) {
    Stage stage;
    auto s = stage.addChild(std::make_shared<Sprite>());
    s->setX(100);
    // A ring: even-odd fill leaves the middle empty. An invisible (alpha 0) fill still hits.
    s->graphics().beginFill(0xFF0000, 0.0);
    s->graphics().drawRect(0, 0, 100, 100);
    // Both rectangles belong to one fill, so a point in the inner one is covered twice, and
    // even-odd counts that as outside.
    s->graphics().drawRect(25, 25, 50, 50);
    s->graphics().endFill();
    EXPECT_TRUE(s->hitTestPoint(110, 10, true));
    // Hit points are in stage coordinates: 150 less the sprite's x of 100 is 50, the middle of the
    // hole.
    EXPECT_FALSE(s->hitTestPoint(150, 50, true));  // the hole
    EXPECT_TRUE(s->hitTestPoint(150, 50, false));  // inside the bounds
    EXPECT_FALSE(s->hitTestPoint(50, 50, false));

    auto circle = std::make_shared<Shape>();
    circle->graphics().beginFill(0);
    circle->graphics().drawCircle(0, 0, 10);
    EXPECT_TRUE(circle->hitTestPoint(0, 9, true));
    // (8, 8) lies about 11.3 from the centre, outside the radius of 10 but inside the square
    // bounds.
    EXPECT_FALSE(circle->hitTestPoint(8, 8, true));  // in the corner of the bounds
    EXPECT_TRUE(circle->hitTestPoint(8, 8, false));

    auto other = stage.addChild(box(190, 0, 20, 20));
    EXPECT_TRUE(s->hitTestObject(*other));
    // The box is drawn from 190, so x = 20 puts it at 210 to 230, clear of the ring that ends at
    // 200.
    other->setX(20);
    EXPECT_FALSE(s->hitTestObject(*other));
}

TEST(DisplayTree, PointerTargetFollowsMouseEnabledAndMouseChildren) {
    auto stagePtr = std::make_shared<Stage>();  // the stage answers for itself when shared-owned
    Stage& stage = *stagePtr;
    auto panel = stage.addChild(std::make_shared<Sprite>());
    panel->addChild(box(0, 0, 100, 100));  // a Shape: its hits belong to the panel
    auto button = panel->addChild(std::make_shared<Sprite>());
    button->graphics().beginFill(0);
    button->graphics().drawRect(10, 10, 20, 20);

    EXPECT_EQ(stage.pointerTargetAt({15, 15}), button);
    EXPECT_EQ(stage.pointerTargetAt({50, 50}), panel);
    // A point that hits nothing falls to the stage.
    EXPECT_EQ(stage.pointerTargetAt({500, 500}).get(), &stage);

    panel->setMouseChildren(false);
    // With its children shut off, the panel itself takes the hit that would have gone to the
    // button.
    EXPECT_EQ(stage.pointerTargetAt({15, 15}), panel);
    panel->setMouseChildren(true);
    button->setMouseEnabled(false);
    // A disabled button does not swallow the pointer; the panel behind it is found.
    EXPECT_EQ(stage.pointerTargetAt({15, 15}), panel);
    button->setMouseEnabled(true);
    panel->setMouseEnabled(false);  // the panel lets the pointer through, its button still takes it
    EXPECT_EQ(stage.pointerTargetAt({15, 15}), button);
    EXPECT_EQ(stage.pointerTargetAt({50, 50}).get(), &stage);
    button->setVisible(false);
    // The hidden button cannot be hit and the panel is still disabled, so only the stage is left.
    EXPECT_EQ(stage.pointerTargetAt({15, 15}).get(), &stage);

    // A button answers with its hit area, whatever state it shows.
    auto sb = stage.addChild(
        std::make_shared<SimpleButton>(box(0, 0, 10, 10), box(0, 0, 30, 30), nullptr, box(200, 200, 10, 10)));
    EXPECT_EQ(stage.pointerTargetAt({205, 205}), sb);
    // (5, 5) lies on the up state that is being shown, but the hit area covers only 200 to 210.
    EXPECT_NE(stage.pointerTargetAt({5, 5}), sb);
    sb->setPointerState(ButtonState::Over);
    EXPECT_EQ(sb->currentState(), sb->overState().get());
    sb->setPointerState(ButtonState::Down);  // no down state: shows over
    EXPECT_EQ(sb->currentState(), sb->overState().get());
    sb->setEnabled(false);
    // Disabling drops the button back to its up state, although the pointer state was last set to
    // Down.
    EXPECT_EQ(sb->currentState(), sb->upState().get());
}

TEST(DisplayTree, FiltersAreCopiedOnReadAndWrite) {
    auto s = std::make_shared<Sprite>();
    FilterList list{GlowFilter{}};
    s->setFilters(list);
    // Changes the caller's list after it was handed over; the sprite must still hold the default
    // colour, 0xFF0000.
    std::get<GlowFilter>(list[0]).color = 0x00FF00;
    EXPECT_EQ(std::get<GlowFilter>(s->filters()[0]).color, 0xFF0000u);
    FilterList read = s->filters();
    read.push_back(BlurFilter{});
    EXPECT_EQ(s->filters().size(), 1u);
}

TEST(DisplayTree, MatrixRoundTripKeepsSkewAndFlip) {
    auto s = std::make_shared<Sprite>();
    Matrix skewed(1, 0.5, 0.25, 1, 3, 4);
    s->setMatrix(skewed);
    EXPECT_EQ(s->matrix(), skewed);  // stored as given
    s->setX(7);                      // moving keeps the rest
    EXPECT_DOUBLE_EQ(s->matrix().a, 1);
    EXPECT_DOUBLE_EQ(s->matrix().c, 0.25);
    // Writing back the same scale changes no value but forces a rebuild from scales and angles.
    // Rounding enters there, so the checks below use a tolerance where the stored matrix was
    // compared exactly.
    s->setScaleX(s->scaleX());  // rebuilt from the decomposition
    EXPECT_NEAR(s->matrix().a, 1, 1e-12);
    EXPECT_NEAR(s->matrix().b, 0.5, 1e-12);
    EXPECT_NEAR(s->matrix().c, 0.25, 1e-12);
    EXPECT_NEAR(s->matrix().d, 1, 1e-12);
    s->setMatrix(Matrix(-1, 0, 0, 1, 0, 0));
    // The mirroring must survive the rebuild: `a` has to stay -1 and not come back as a plain
    // scale of 1.
    s->setScaleY(1);
    EXPECT_NEAR(s->matrix().a, -1, 1e-12);
    EXPECT_NEAR(s->matrix().d, 1, 1e-12);
}

TEST(DisplayTree, TransformSettersAfterAMatrixActAsIfItsValuesHadBeenRead) {
    // The scales and rotation of a matrix are worked out when first needed: a setter used straight after
    // the matrix gives what it gives once they have been read.
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(DisplayObject&);
    };
    const Case cases[] = {
        {"nothing", [](DisplayObject&) {}},
        {"x", [](DisplayObject& o) { o.setX(7); }},
        {"y", [](DisplayObject& o) { o.setY(-2); }},
        {"scaleX", [](DisplayObject& o) { o.setScaleX(2); }},
        {"scaleY", [](DisplayObject& o) { o.setScaleY(-0.5); }},
        {"rotation", [](DisplayObject& o) { o.setRotation(33); }},
        {"x then scaleY", [](DisplayObject& o) { o.setX(5), o.setScaleY(3); }},
    };
    // A skewed matrix, one with negative scales and skew, one that flattens everything to a point
    // and so has no direction to read a rotation from, and an exact quarter turn.
    const Matrix matrices[] = {Matrix(1, 0.5, 0.25, 1, 3, 4), Matrix(-1.5, 0.2, -0.7, -2, 1, 1),
                               Matrix(0, 0, 0, 0, 9, 9), Matrix(0, 2, -3, 0, 0, 0)};
    for (const Matrix& m : matrices)
        for (const Case& c : cases) {
            // Two sprites get the same matrix and the same change; only `read` has its scales and
            // rotation asked for in between.
            Sprite lazy, read;
            lazy.setMatrix(m);
            read.setMatrix(m);
            (void)read.scaleX(), (void)read.scaleY(), (void)read.rotation();
            c.change(lazy);
            c.change(read);
            const std::string at = std::string(c.what) + " after " + m.toString();
            // Compared exactly, without a tolerance: an earlier read must not alter even the last
            // bit of the result.
            EXPECT_EQ(lazy.matrix(), read.matrix()) << at;
            EXPECT_EQ(lazy.scaleX(), read.scaleX()) << at;
            EXPECT_EQ(lazy.scaleY(), read.scaleY()) << at;
            EXPECT_EQ(lazy.rotation(), read.rotation()) << at;
            EXPECT_EQ(lazy.x(), read.x()) << at;
            EXPECT_EQ(lazy.y(), read.y()) << at;
        }
    Sprite turned;
    turned.setMatrix(Matrix(0, 2, -3, 0, 4, 5));
    // The first column (0, 2) has length 2 and points at 90 degrees, which gives rotation and
    // scaleX. The second, (-3, 0), has length 3 and is the y axis turned by the same 90, so scaleY
    // is 3 with no skew.
    EXPECT_DOUBLE_EQ(turned.rotation(), 90);
    EXPECT_DOUBLE_EQ(turned.scaleX(), 2);
    EXPECT_DOUBLE_EQ(turned.scaleY(), 3);
}

TEST(DisplayTree, ZeroScaleObjectsAreNeverHitByShape) {
    auto stage = std::make_shared<Stage>();
    auto holder = stage->addChild(std::make_shared<Sprite>());
    auto s = holder->addChild(box(0, 0, 100, 100));
    // Shows that the corner (0, 0) does hit at normal scale, so the misses below come from the
    // scale alone.
    EXPECT_TRUE(holder->hitTestPoint(0, 0, true));
    // The box collapses onto the line x = 0. The tested point lies on that line, but a matrix with
    // zero scale has no inverse to bring the point into the shape's own space, so it must count as
    // a miss.
    s->setScaleX(0);
    EXPECT_FALSE(s->hitTestPoint(0, 0, true));
    EXPECT_FALSE(holder->hitTestPoint(0, 0, true));
    EXPECT_EQ(stage->pointerTargetAt({0, 0}), stage);
}

// Children know their places: after a seeded mix of every change to the list, each child's index is its
// place, and a child of another container or of none has no index here.
TEST(DisplayTree, EveryChildKnowsItsPlaceThroughAnyChangeOfTheList) {
    // The list is mirrored in a plain vector; places are asked only now and then, so the children
    // passed by moves in between are looked up (and removed, moved) from stale places.
    auto parent = std::make_shared<Sprite>();
    // Takes children away without a removal call on `parent`, so the list also changes from
    // outside.
    auto other = std::make_shared<Sprite>();
    // Owns the shapes for the whole test, which keeps the raw pointers in `model` valid after a
    // child has left both containers.
    std::vector<std::shared_ptr<Shape>> pool;
    for (int i = 0; i < 12; ++i) pool.push_back(box(i, 0, 1, 1));
    std::vector<const DisplayObject*> model;
    auto drop = [&](const DisplayObject* c) {
        if (auto it = std::find(model.begin(), model.end(), c); it != model.end()) model.erase(it);
    };
    // The fixed seed makes each run the same, so the step printed by a failure can be reached
    // again.
    std::uint32_t seed = 12345;
    auto next = [&](int n) {
        // Unsigned arithmetic wraps without undefined behaviour. The shift drops the low bits,
        // which repeat after short cycles in a generator of this kind. `n` must be above 0, and
        // the callers see to that.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int step = 0; step < 1200; ++step) {
        auto& s = pool[static_cast<std::size_t>(next(12))];
        const int n = parent->numChildren();
        switch (next(9)) {
            case 0: {
                // Allows `n` as well, the place just past the last child.
                const int at = next(n + 1);
                // Must be asked before the insertion, which makes `parent` the shape's parent in
                // either case.
                const bool moved = s->parent() == parent.get();
                parent->addChildAt(s, at);
                drop(s.get());
                // A child that was already here leaves its old place first, so the list is one
                // shorter when it goes back in: with n = 4 and at = 4 it lands at index 3. A new
                // child uses `at` as it stands.
                model.insert(model.begin() + std::min<int>(moved ? std::min(at, n - 1) : at,
                                                           static_cast<int>(model.size())),
                             s.get());
                break;
            }
            case 1:
                if (s->parent() == parent.get()) {
                    parent->removeChild(s);
                    drop(s.get());
                }
                break;
            // Three of the nine choices share this move because it shifts every child between the
            // old and new place, which is what makes remembered places stale.
            case 2:
            case 6:
            case 7:
                if (s->parent() == parent.get()) {
                    // The shape is a child here, so `n` is at least 1. The target counts places in
                    // the finished list, which is why the model erases first and then inserts at
                    // the same index.
                    const int to = next(n);
                    parent->setChildIndex(s, to);
                    drop(s.get());
                    model.insert(model.begin() + to, s.get());
                }
                break;
            case 3:
                if (n > 1) {
                    const int a = next(n), b = next(n);
                    parent->swapChildrenAt(a, b);
                    std::swap(model[static_cast<std::size_t>(a)], model[static_cast<std::size_t>(b)]);
                }
                break;
            case 4:
                // Adding to another container must take the shape out of `parent` by itself;
                // `drop` does nothing if it was not there.
                other->addChild(s);
                drop(s.get());
                break;
            case 5:
                if (n > 2) {
                    // The start comes from the lower half and the end from the upper, so `from` is
                    // below `to`: with n = 5, from is 0 or 1 and to is 2, 3 or 4.
                    const int from = next(n / 2), to = n / 2 + next(n - n / 2);
                    parent->removeChildren(from, to);
                    // `to` is included in the removal, while the end of an erase is not, hence the
                    // + 1.
                    model.erase(model.begin() + from, model.begin() + to + 1);
                }
                break;
            case 8:
                if (n > 1) {
                    // A new order of a run of places.
                    const int first = next(n - 1), size = 2 + next(n - first - 1);
                    // The run stays inside the list: with n = 6 and first = 3, size is 2 +
                    // next(2), so 2 or 3, and the last place is at most 5.
                    std::vector<int> from;
                    for (int k = 0; k < size; ++k) from.push_back(first + k);
                    // A Fisher-Yates shuffle: swapping keeps each place in the run exactly once,
                    // which is what `permuteChildren` demands.
                    for (int k = size - 1; k > 0; --k) std::swap(from[k], from[next(k + 1)]);
                    parent->permuteChildren(first, from);
                    // The new order is gathered in a separate vector, because writing straight
                    // into `model` would overwrite entries still to be read.
                    std::vector<const DisplayObject*> run;
                    for (const int at : from) run.push_back(model[static_cast<std::size_t>(at)]);
                    std::copy(run.begin(), run.end(), model.begin() + first);
                }
                break;
        }
        // Sizes are asserted first, which stops the test before the loop below could index past
        // the end of `model`.
        ASSERT_EQ(parent->numChildren(), static_cast<int>(model.size())) << "step " << step;
        for (int i = 0; i < parent->numChildren(); ++i)
            ASSERT_EQ(parent->getChildAt(i).get(), model[static_cast<std::size_t>(i)]) << "step " << step;
        // Indexes are asked for at steps 15, 31 and so on. Step 1199 is one of them, so the final
        // list is checked too.
        if (step % 16 != 15) continue;
        for (int i = 0; i < parent->numChildren(); ++i)
            ASSERT_EQ(parent->getChildIndex(parent->getChildAt(i)), i) << "step " << step;
        // Shapes now in `other` or in no container must be refused, even if they once had a place
        // here.
        for (const auto& c : pool) {
            if (c->parent() != parent.get()) {
                EXPECT_THROW(parent->getChildIndex(c), std::invalid_argument);
            }
        }
    }
}
