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
