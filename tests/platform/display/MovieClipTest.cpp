// ctest-label: core
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/runtime/HeadlessRunner.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

ChildPlacement placed(std::string name, double x, int depth = -1) {
    ChildPlacement p;
    p.instanceName = std::move(name);
    p.symbol = "platform::Sprite";
    p.depth = depth;
    p.matrix = Matrix(1, 0, 0, 1, x, 0);
    return p;
}

// Frames 1-4: "body" everywhere (moving), "hat" on 2-3, "shadow" behind on 3-4.
// Labels "walk" on 1, "jump" on 3.
std::shared_ptr<Timeline> walkTimeline() {
    auto tl = std::make_shared<Timeline>(4);
    for (int f = 1; f <= 4; ++f) tl->place(f, placed("body", f * 10.0, 5));
    tl->placeRange(2, 3, placed("hat", 0, 6));
    tl->placeRange(3, 4, placed("shadow", 0, 1));
    tl->addLabel("walk", 1);
    tl->addLabel("jump", 3);
    return tl;
}

std::vector<std::string> childNames(const DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (const auto& ch : c.children()) out.push_back(ch->name());
    return out;
}

}  // namespace

TEST(MovieClip, ChildrenPerFrameKeepTheirInstances) {
    MovieClip clip(walkTimeline());
    EXPECT_EQ(clip.totalFrames(), 4);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(childNames(clip), (std::vector<std::string>{"body"}));
    auto body = clip.getChildByName("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->x(), 10);

    clip.gotoAndStop(2);
    EXPECT_EQ(childNames(clip), (std::vector<std::string>{"body", "hat"}));
    EXPECT_EQ(clip.getChildByName("body"), body);  // same instance
    EXPECT_EQ(body->x(), 20);
    auto hat = clip.getChildByName("hat");

    clip.gotoAndStop("jump");
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_EQ(childNames(clip), (std::vector<std::string>{"shadow", "body", "hat"}));  // by depth
    EXPECT_EQ(clip.getChildByName("hat"), hat);

    clip.nextFrame();
    EXPECT_EQ(childNames(clip), (std::vector<std::string>{"shadow", "body"}));
    EXPECT_EQ(hat->parent(), nullptr);
    clip.nextFrame();  // already last: stays
    EXPECT_EQ(clip.currentFrame(), 4);

    clip.gotoAndStop(2);
    EXPECT_NE(clip.getChildByName("hat"), hat);  // came back after a gap: a new instance
    EXPECT_EQ(clip.getChildByName("shadow"), nullptr);
    clip.prevFrame();
    EXPECT_EQ(clip.currentFrame(), 1);

    // A child moved by code keeps its position while the timeline keeps it.
    body->setX(500);
    clip.gotoAndStop(3);
    EXPECT_EQ(body->x(), 500);
    // Code-added children stay on top of timeline children.
    auto extra = clip.addChild(std::make_shared<Shape>());
    extra->setName("extra");
    clip.gotoAndStop(2);
    EXPECT_EQ(childNames(clip).back(), "extra");
}

TEST(MovieClip, LabelsAndClamping) {
    MovieClip clip(walkTimeline());
    EXPECT_EQ(clip.currentLabel(), "walk");
    EXPECT_EQ(clip.currentFrameLabel(), "walk");
    clip.gotoAndStop(2);
    EXPECT_EQ(clip.currentLabel(), "walk");
    EXPECT_EQ(clip.currentFrameLabel(), "");
    clip.gotoAndStop(4);
    EXPECT_EQ(clip.currentLabel(), "jump");
    ASSERT_EQ(clip.currentLabels().size(), 2u);
    EXPECT_EQ(clip.currentLabels()[1].frame, 3);
    EXPECT_THROW(clip.gotoAndStop("fly"), std::invalid_argument);
    clip.gotoAndStop(99);
    EXPECT_EQ(clip.currentFrame(), 4);
    clip.gotoAndStop(-3);
    EXPECT_EQ(clip.currentFrame(), 1);
}

TEST(MovieClip, PlayheadLoopsAndFrameScriptsRun) {
    HeadlessRunner runner;
    auto clip = std::make_shared<MovieClip>(walkTimeline());  // off stage: still plays
    std::vector<int> entered;
    for (int f = 1; f <= 4; ++f) clip->addFrameScript(f, [&entered, f] { entered.push_back(f); });
    runner.runFrames(6);
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    EXPECT_TRUE(clip->isPlaying());

    clip->stop();
    runner.runFrames(2);
    EXPECT_EQ(clip->currentFrame(), 2);
    entered.clear();
    clip->gotoAndPlay("jump");  // runs the script of the frame it lands on
    EXPECT_EQ(entered, (std::vector<int>{3}));
    runner.runFrames(1);
    EXPECT_EQ(clip->currentFrame(), 4);

    // A script that stops the clip on its own frame.
    clip->addFrameScript(1, [raw = clip.get()] { raw->stop(); });
    runner.runFrames(3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
}

TEST(MovieClip, ChildrenFromRegisteredSymbolsAndUnknownSymbolsAreReported) {
    auto& reg = ClassRegistry::instance();
    reg.registerClass("test.clips::Star", "platform::Shape", [] {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0xFFCC00);
        s->graphics().drawCircle(0, 0, 5);
        return s;
    });
    auto tl = std::make_shared<Timeline>(1);
    ChildPlacement star;
    star.instanceName = "star";
    star.symbol = "test.clips.Star";  // the dotted spelling works too
    tl->place(1, star);
    ChildPlacement ghost;
    ghost.instanceName = "ghost";
    ghost.symbol = "test.clips::Ghost";  // never registered
    tl->place(1, ghost);

    bool echo = ErrorLog::echoToStderr();
    ErrorLog::setEchoToStderr(false);
    const std::size_t errorsBefore = ErrorLog::count();
    MovieClip clip(tl);
    ErrorLog::setEchoToStderr(echo);
    EXPECT_EQ(ErrorLog::count(), errorsBefore + 1);
    EXPECT_NE(ErrorLog::last().message.find("test.clips::Ghost"), std::string::npos);
    auto made = clip.getChildByName("star");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(getQualifiedClassName(*made), "test.clips::Star");
    EXPECT_TRUE(isInstanceOf(*made, "platform.Shape"));
    EXPECT_EQ(clip.getChildByName("ghost"), nullptr);
    reg.unregisterClass("test.clips::Star");
}

TEST(MovieClip, ScriptsThatJumpRunTheLandingFrameAndEndlessJumpsAreCut) {
    auto tl = std::make_shared<Timeline>(4);
    MovieClip clip(tl);
    std::vector<int> ran;
    clip.addFrameScript(2, [&] {
        ran.push_back(2);
        clip.gotoAndStop(4);
    });
    clip.addFrameScript(4, [&] { ran.push_back(4); });
    clip.gotoAndStop(2);
    EXPECT_EQ(ran, (std::vector<int>{2, 4}));
    EXPECT_EQ(clip.currentFrame(), 4);

    // Two frames that send the playhead to each other stop after a bounded number of jumps.
    int jumps = 0;
    clip.addFrameScript(1, [&] {
        ++jumps;
        clip.gotoAndPlay(3);
    });
    clip.addFrameScript(3, [&] {
        ++jumps;
        clip.gotoAndPlay(1);
    });
    bool echo = ErrorLog::echoToStderr();
    ErrorLog::setEchoToStderr(false);
    const std::size_t before = ErrorLog::count();
    clip.gotoAndStop(1);
    ErrorLog::setEchoToStderr(echo);
    EXPECT_LE(jumps, 40);
    EXPECT_GT(ErrorLog::count(), before);
}

namespace {

ChildPlacement part(std::string name, int depth, Matrix m) {
    ChildPlacement p;
    p.instanceName = std::move(name);
    p.symbol = "platform::Sprite";
    p.depth = depth;
    p.matrix = m;
    return p;
}

// Frames of an animated body: 1-3 place the same children (2 and 3 with the very same transforms),
// 4 places them in another list order, 5 drops one and adds another, 6 places an unnamed child twice.
std::shared_ptr<Timeline> bodyTimeline() {
    auto tl = std::make_shared<Timeline>(6);
    const auto rotated = [](double deg, double s, double x) {
        Matrix m;
        m.createBox(s, s * 0.5, deg * 3.14159265358979 / 180, x, -x);
        return m;
    };
    for (int f = 1; f <= 3; ++f) {
        const int k = f == 3 ? 2 : f;
        auto arm = part("arm", 1, rotated(30.0 * k, 2, k));
        arm.colorTransform = ColorTransform(1, 0.5 * k, 1, 1, 10);
        tl->place(f, arm);
        auto plain = part("", 2, rotated(-100.0 * k, 1, 3 * k));
        plain.visible = k != 2;
        tl->place(f, plain);
        auto leg = part("leg", 3, rotated(170.0 + k, -1, 0));
        leg.filters = FilterList{BlurFilter{2.0 * k, 1, 1}};
        tl->place(f, leg);
    }
    tl->place(4, part("leg", 3, rotated(5, 1, 1)));
    tl->place(4, part("arm", 1, rotated(6, 1, 2)));
    tl->place(4, part("", 2, rotated(7, 1, 3)));
    tl->place(5, part("arm", 1, rotated(8, 1, 4)));
    tl->place(5, part("hand", 4, rotated(9, 1, 5)));
    tl->place(6, part("", 2, rotated(10, 1, 6)));
    tl->place(6, part("", 2, rotated(11, 1, 7)));
    return tl;
}

// The children of a clip: names in stacking order and every placed property.
std::string describe(const DisplayObjectContainer& c) {
    std::string out;
    for (const auto& ch : c.children()) {
        const Matrix& m = ch->matrix();
        out += ch->name() + " " + m.toString() + " x=" + std::to_string(ch->x()) +
               " y=" + std::to_string(ch->y()) + " sx=" + std::to_string(ch->scaleX()) +
               " sy=" + std::to_string(ch->scaleY()) + " r=" + std::to_string(ch->rotation()) +
               " ct=" + std::to_string(ch->colorTransform().greenMultiplier) + "/" +
               std::to_string(ch->colorTransform().redOffset) + " f=" + std::to_string(ch->filters().size()) +
               (ch->filters().empty() ? ""
                                      : "/" + std::to_string(std::get<BlurFilter>(ch->filters()[0]).blurX)) +
               " v=" + std::to_string(ch->visible()) + "\n";
    }
    return out;
}

// The frame as a clip builds it from nothing.
std::string freshFrame(const Timeline& tl, int frame) {
    auto one = std::make_shared<Timeline>(1);
    for (const auto& p : tl.frame(frame).children) one->place(1, p);
    MovieClip fresh(one);
    return describe(fresh);
}

}  // namespace

TEST(MovieClip, SteppingThroughFramesPlacesWhatAFreshBuildPlaces) {
    const auto tl = bodyTimeline();
    MovieClip clip(tl);
    // Frames whose placements are each other's: the instances stay and only their transforms follow.
    // Frame 6 places one key twice; it is stepped through, not compared (a fresh build makes two).
    // Frame 6 has no arm: the arm after it is a new one.
    auto arm = clip.getChildByName("arm");
    int previous = 1;
    for (int f : {2, 3, 2, 1, 3, 1, 4, 2, 5, 1, 6, 3, 4, 5, 5, 2, 6, 6, 1}) {
        clip.gotoAndStop(f);
        if (f != 6) {
            EXPECT_EQ(describe(clip), freshFrame(*tl, f)) << "frame " << f;
            if (previous == 6) arm = clip.getChildByName("arm");
            EXPECT_EQ(clip.getChildByName("arm"), arm) << "frame " << f;
        }
        previous = f;
    }
}

TEST(MovieClip, ATimelineChangedAfterItsClipsWereBuiltIsFollowed) {
    const auto tl = bodyTimeline();
    MovieClip clip(tl);
    clip.gotoAndStop(2);
    // Frame 2 gains a child: it is no longer laid out as frames 1 and 3 are.
    Matrix m;
    m.translate(4, 5);
    tl->place(2, part("hand", 4, m));
    for (int f : {3, 2, 1, 2, 3}) {
        clip.gotoAndStop(f);
        EXPECT_EQ(describe(clip), freshFrame(*tl, f)) << "frame " << f;
    }
    EXPECT_EQ(clip.numChildren(), 3);
}

TEST(MovieClip, SteppingLeavesChildrenChangedOrRemovedByCode) {
    const auto tl = bodyTimeline();
    MovieClip clip(tl);
    auto arm = clip.getChildByName("arm");
    auto leg = clip.getChildByName("leg");
    arm->setRotation(45);
    clip.removeChild(leg.get());
    for (int f : {2, 3, 1}) {
        clip.gotoAndStop(f);
        EXPECT_EQ(arm->rotation(), 45) << "frame " << f;
        EXPECT_EQ(arm->x(), 1) << "frame " << f;
        EXPECT_EQ(leg->parent(), nullptr) << "frame " << f;
        EXPECT_EQ(clip.numChildren(), 2) << "frame " << f;
    }
}

TEST(MovieClip, SteppingPastAChildRemovedAndGoneLeavesItOut) {
    // Frames 1 to 3 place the same children: the clip only moves them. A child removed by code whose
    // last owner let it go is no longer there to be moved, nor made again, while the frames keep it.
    const auto tl = bodyTimeline();
    MovieClip clip(tl);
    std::weak_ptr<DisplayObject> leg = clip.getChildByName("leg");
    clip.removeChild(leg.lock().get());
    ASSERT_TRUE(leg.expired());
    for (int f : {2, 3, 1, 2}) {
        clip.gotoAndStop(f);
        EXPECT_EQ(clip.getChildByName("leg"), nullptr) << "frame " << f;
        EXPECT_EQ(clip.numChildren(), 2) << "frame " << f;
        std::string fresh = freshFrame(*tl, f), withoutLeg;
        for (std::size_t at = 0, end; at < fresh.size(); at = end + 1) {
            end = fresh.find('\n', at);
            if (fresh.compare(at, 4, "leg ") != 0) withoutLeg += fresh.substr(at, end - at + 1);
        }
        EXPECT_EQ(describe(clip), withoutLeg) << "frame " << f;
    }
}
