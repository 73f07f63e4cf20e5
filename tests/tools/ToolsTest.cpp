// ctest-label: render
#include "tools/Tools.hpp"

#include <gtest/gtest.h>

#include "platform/display/Shape.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Timeline.hpp"
#include "platform/runtime/HeadlessRunner.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"

using platform::DisplayObject;
using platform::MovieClip;
using platform::Sprite;
using tools::Tools;

namespace {

// Each call makes its own timeline, so moving one clip's playhead cannot disturb another clip.
std::shared_ptr<MovieClip> clipOf(int frames) {
    return std::make_shared<MovieClip>(std::make_shared<platform::Timeline>(frames));
}

}  // namespace

TEST(Tools, NumberAndTimeTexts) {
    EXPECT_EQ(Tools::intToString(-1234567), "-1,234,567");
    EXPECT_EQ(Tools::intToString(12, "", 5), "00012");
    // The minimum length counts digits only: 12 is padded to five digits, and the separator comes
    // on top of them.
    EXPECT_EQ(Tools::intToString(12, ",", 5), "00,012");
    EXPECT_EQ(Tools::intToString(123), "123");
    // 3723450 ms is 1 h (3600000), 2 min (120000), 3 s (3000) and 450 ms, and the last field shows
    // the 450 ms as 45 hundredths.
    EXPECT_EQ(Tools::formatTime(3723450), "1:02:03'45");
    // With the hours switched off, their 60 minutes are carried into the minutes field, giving 62.
    EXPECT_EQ(Tools::formatTime(3723450, true, true, true, false), "62:03'45");
    // Dropping the minutes as well carries nothing further: the seconds stay 03 and the 62 minutes
    // are not shown.
    EXPECT_EQ(Tools::formatTime(3723450, true, true, false, false), "03'45");
    EXPECT_EQ(Tools::formatTime(3723450, false, true, true, true), "1:02:03");
    // The extra text goes between the plus sign and the number, and only for positive values; -3
    // and 0 ignore it.
    EXPECT_EQ(Tools::signedText(3, "x"), "+x3");
    EXPECT_EQ(Tools::signedText(-3, "x"), "-3");
    EXPECT_EQ(Tools::signedText(0, "x"), "0");
    EXPECT_EQ(Tools::signedText(2.5), "+2.5");
    // The whole day does not show in the text, and the trailing 499 ms are cut off rather than
    // rounded up to a fourth second.
    EXPECT_EQ(Tools::msToStringDays_Sec(Tools::DAY_MS + 3723499), "01:02:03");
    // Only complete days count, so 2.5 gives 2, and swapping the two dates gives the same positive
    // result.
    EXPECT_EQ(Tools::daysBetween(0, 2.5 * Tools::DAY_MS), 2);
    EXPECT_EQ(Tools::daysBetween(2.5 * Tools::DAY_MS, 0), 2);
    EXPECT_EQ(Tools::hoursBetween(0, 5.9 * Tools::HOUR_MS), 5);
    EXPECT_EQ(Tools::byteToBinary256(5), "00000101");
    // 256 needs a ninth binary digit, one more than the eight that the 256 variant pads to.
    EXPECT_EQ(Tools::byteToBinary512(256), "100000000");
    EXPECT_TRUE(Tools::xor_(true, false));
    EXPECT_FALSE(Tools::xor_(true, true));
    EXPECT_EQ(Tools::colorByRarete(7), 0xED0000u);
    EXPECT_EQ(Tools::colorByRarete(2), 0x357AB7u);
    EXPECT_TRUE(Tools::isRuntimeVersionAtLeast("11,2", "LNX 11,2,202"));
    // Fields are compared as numbers from the left: 10 against 11 settles it, so the larger 9 and
    // 999 behind it do not matter.
    EXPECT_TRUE(Tools::isRuntimeVersionAtLeast("10,9,999", "LNX 11,2,202"));
    EXPECT_FALSE(Tools::isRuntimeVersionAtLeast("11,3", "LNX 11,2,202"));
    // The required version has a fourth field that the runtime version lacks, and that is enough
    // to fail.
    EXPECT_FALSE(Tools::isRuntimeVersionAtLeast("11,2,202,1", "LNX 11,2,202"));
    // The entry holds a float value widened to double; comparing with the plain double 0.6094
    // would fail.
    EXPECT_DOUBLE_EQ(Tools::GREYSCALE_MATRIX[1], static_cast<double>(0.6094f));
    EXPECT_EQ(Tools::GREYSCALE_FILTER.matrix[18], 1);
}

TEST(Tools, VisitsAndDestroying) {
    auto root = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<DisplayObject>> kids;
    // kids shares ownership of the sprites, so the raw pointers collected in seen stay valid after
    // the visitor has removed them from root.
    for (int i = 0; i < 4; ++i) kids.push_back(root->addChild(std::make_shared<Sprite>()));
    // The function removes the node it is given: every sibling is still visited once.
    std::vector<DisplayObject*> seen;
    Tools::visitTreeSafe(*root, {}, [&](DisplayObject& d, std::any&) {
        seen.push_back(&d);
        if (d.parent()) d.parent()->removeChild(&d);
    });
    // Four children plus the root make five visits. The assertion must stop the test on a shorter
    // list, because the next lines index into it. The root comes last, so children are handled
    // before their parent.
    ASSERT_EQ(seen.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[i], kids[i].get());
    EXPECT_EQ(seen[4], root.get());

    auto parent = std::make_shared<Sprite>();
    auto victim = std::make_shared<Sprite>();
    victim->setName("panel");
    auto clip = clipOf(3);
    victim->addChild(clip);
    auto button = std::make_shared<platform::SimpleButton>();
    button->setName("btnOk");
    victim->addChild(button);
    parent->addChild(victim);
    // The local pointer keeps victim alive after it has left parent, which lets the following
    // lines inspect what happened inside it.
    Tools::destroyDO(victim);
    EXPECT_EQ(parent->getChildByName("panel"), nullptr);
    EXPECT_EQ(victim->getChildByName("btnOk"), nullptr);  // the button leaves its container
    EXPECT_EQ(clip->parent(), victim.get());              // other children stay, stopped
    EXPECT_FALSE(clip->isPlaying());

    auto box = std::make_shared<Sprite>();
    for (int i = 0; i < 3; ++i) box->addChild(std::make_shared<Sprite>());
    Tools::destroyContent(*box);
    EXPECT_EQ(box->numChildren(), 0);

    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    Tools::showIn(a, box.get(), true);
    // Index 0 puts b below a, which was already in the box.
    Tools::showIn(b, box.get(), true, 0);
    EXPECT_EQ(box->getChildIndex(b.get()), 0);
    // Hiding needs no container: a is taken out of whatever parent it has.
    Tools::showIn(a, nullptr, false);
    EXPECT_EQ(a->parent(), nullptr);
    // The climb ends at the topmost ancestor, so a tree that is not on a stage still has a root.
    EXPECT_EQ(Tools::rootOf(*b), box.get());

    Tools::disableMouseTree(*box);
    EXPECT_FALSE(box->mouseEnabled());
    EXPECT_FALSE(box->mouseChildren());
    EXPECT_FALSE(b->mouseEnabled());
    Tools::enableMouseTree(*box);
    EXPECT_TRUE(b->mouseEnabled());
    // This starts above the given node: box is switched off, while b keeps the enabled state it
    // got from enableMouseTree.
    Tools::disableParentsMouse(*b);
    EXPECT_FALSE(box->mouseEnabled());
    EXPECT_TRUE(b->mouseEnabled());
}

TEST(Tools, ClipsFrames) {
    auto clip = clipOf(10);
    clip->gotoAndStop(9);
    // 9 + 2.5 = 11.5 runs past the 10 frames and wraps to 1.5; the clip shows the whole part,
    // frame 1.
    double pos = Tools::advanceFrames(*clip, 9, 2.5);
    EXPECT_DOUBLE_EQ(pos, 1.5);
    EXPECT_EQ(clip->currentFrame(), 1);
    // The returned position is passed back in so that the fraction is not lost: 1.5 + 2.5 = 4,
    // where starting from the shown frame 1 would give 3.5.
    pos = Tools::advanceFrames(*clip, pos, 2.5);
    EXPECT_DOUBLE_EQ(pos, 4);
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndStop(10);
    Tools::nextFrameLoop(*clip);
    EXPECT_EQ(clip->currentFrame(), 1);
    Tools::nextFrameLoop(*clip);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    auto tree = std::make_shared<Sprite>();
    auto inner = clipOf(5);
    // Starting off frame 1 and playing lets the checks below see both the rewind and the stop.
    inner->gotoAndPlay(3);
    tree->addChild(inner);
    Tools::recursiveGotoAndStop1(*tree);
    EXPECT_EQ(inner->currentFrame(), 1);
    EXPECT_FALSE(inner->isPlaying());
    Tools::playTree(*tree);
    EXPECT_TRUE(inner->isPlaying());
    Tools::stopTree(*tree);
    EXPECT_FALSE(inner->isPlaying());
}

TEST(Tools, ClassesByName) {
    const test_support::StaticStateReset clean;  // puts the debug level back at the end
    {
        // At level 0 a missing class does not assert. The flags decide the outcome: null when
        // quiet, MovieClip when a fallback is also asked for, and UnknownClassError with neither.
        tools::GameConfig::debugLevel = 0;
        EXPECT_EQ(Tools::getClassDefinition("com.quorl.Missing", true), nullptr);
        auto fallback = Tools::getClassDefinition("com.quorl.Missing", true, true);
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->name, "platform::MovieClip");
        EXPECT_THROW(Tools::getClassDefinition("com.quorl.Missing"), platform::UnknownClassError);
        // Dots are accepted as separators too, so this name finds a class registered in the
        // platform namespace.
        ASSERT_NE(Tools::getClassDefinition("platform.Sprite"), nullptr);
        EXPECT_TRUE(Tools::newSpriteByName("platform::Sprite"));
        EXPECT_FALSE(Tools::newSpriteByName("com.quorl.Missing", true));
    }
    // At level 1 the same quiet call with a fallback, which returned MovieClip above, raises an
    // assertion instead.
    tools::GameConfig::debugLevel = 1;
    // A try block is used in place of EXPECT_THROW because the message is checked as well as the
    // type.
    try {
        Tools::getClassDefinition("com.quorl.Missing", true, true);
        ADD_FAILURE() << "no assertion";
    } catch (const tools::AssertionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Tools::getClassDefinition definition not found : com.quorl.Missing");
    }
}

TEST(Tools, LayoutAndZoom) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, 100, 50);
    s->setX(200);
    s->setY(100);
    s->setScaleX(1.006);
    s->setScaleY(1.006);
    const platform::Point p(30, 20);
    const platform::Point before = s->matrix().transformPoint(p);
    // Even a zoom factor of 1 rounds the scale to two decimals: 1.006 becomes 1.01.
    Tools::changeZoomOnPoint(*s, 1, p, 0, 0.5, 3);
    EXPECT_DOUBLE_EQ(s->scaleX(), 1.01);
    // 1.01 * 1.5 = 1.515 exceeds the upper bound passed last, so the scale is held at 1.2.
    Tools::changeZoomOnPoint(*s, 1.5, p, 0, 0.5, 1.2);
    EXPECT_DOUBLE_EQ(s->scaleX(), 1.2);
    EXPECT_DOUBLE_EQ(s->scaleY(), 1.2);
    const platform::Point after = s->matrix().transformPoint(p);
    // The zoom point must stay in place in the parent's coordinates to within half a pixel; the
    // 1e-9 absorbs floating-point error.
    EXPECT_NEAR(after.x, before.x, 0.5 + 1e-9);
    EXPECT_NEAR(after.y, before.y, 0.5 + 1e-9);

    auto c = std::make_shared<Sprite>();
    c->graphics().beginFill(0);
    c->graphics().drawRect(10, 10, 200, 100);
    // The content is 200 by 100 and the target 100 by 100, so the width decides the scale: 100 /
    // 200 = 0.5.
    Tools::centerContentOnRect(*c, platform::Rectangle(0, 0, 100, 100), true);
    EXPECT_DOUBLE_EQ(c->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(c->x(), std::floor((100 - 200) / 2.0 - 10 + 0.5));

    platform::Point q(2.5, -2.5);
    // Halves round upwards, not away from zero: 2.5 gives 3 but -2.5 gives -2, where std::round
    // would give -3.
    Tools::roundPoint(q);
    EXPECT_EQ(q, platform::Point(3, -2));
    s->setX(10.4);
    // The position is multiplied and then rounded, 10.4 * 2 = 20.8 to 21, while the scale is set
    // to 2 and not multiplied onto the earlier 1.2.
    Tools::scaleAll(s.get(), 2);
    EXPECT_DOUBLE_EQ(s->x(), 21);
    EXPECT_DOUBLE_EQ(s->scaleY(), 2);
    // scaleAll ignores a null object, whereas scaleAndPlace rejects one with an exception.
    Tools::scaleAll(nullptr, 2);
    EXPECT_THROW(Tools::scaleAndPlace(nullptr, 1, 1, 1, 1, true, true, false), std::invalid_argument);

    auto stage = std::make_shared<platform::Stage>(800, 600);
    // The catcher goes on top of the stage's other children and reaches from -2000 to 4000 on both
    // axes, well beyond the 800 by 600 stage.
    auto catcher = Tools::addStageCatcher(*stage);
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), catcher);
    EXPECT_EQ(catcher->getBounds(catcher.get()), platform::Rectangle(-2000, -2000, 6000, 6000));

    // shrinkToFit: a margin of 1, optional move down.
    auto tf = platform::TextField::create();
    tf->setDefaultTextFormat(platform::TextFormat(std::string("_sans"), 20.0));
    tf->setText("A text far too wide");
    tf->setWidth(60);
    tf->setY(5);
    Tools::shrinkToFit(tf.get(), false);
    EXPECT_LE(tf->textWidth() + 1, 60 + 1e-9);
    EXPECT_DOUBLE_EQ(tf->y(), 5);
}

TEST(Tools, CallAfterFramesCountsFrameEvents) {
    auto s = std::make_shared<Sprite>();
    int calls = 0;
    // No frame count is given, and the default makes the callback run on the third frame event.
    // The pending call is a listener in the tag's group, which is empty again once it has run.
    Tools::callAfterFrames(s, [&calls] { ++calls; });
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(Tools::CALL_AFTER_FRAMES_TAG), 1u);
    platform::Event frame(platform::Event::ENTER_FRAME);
    s->dispatchEvent(frame);
    s->dispatchEvent(frame);
    EXPECT_EQ(calls, 0);
    s->dispatchEvent(frame);
    EXPECT_EQ(calls, 1);
    s->dispatchEvent(frame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(Tools::CALL_AFTER_FRAMES_TAG), 0u);

    // move: steps of the distance over duration / frame rate frames, then the end call.
    auto m = std::make_shared<Sprite>();
    bool ended = false;
    Tools::move(
        m, 100, 0, [&ended] { ended = true; }, 300);  // 10 steps of 10
    // 300 ms at 30 frames per second is 10 frames. Nine of them reach 90, and the end callback
    // waits for the tenth.
    for (int i = 0; i < 9; ++i) m->dispatchEvent(frame);
    EXPECT_NEAR(m->x(), 90, 1e-9);
    EXPECT_FALSE(ended);
    m->dispatchEvent(frame);
    EXPECT_DOUBLE_EQ(m->x(), 100);
    EXPECT_TRUE(ended);
}

TEST(Tools, DelayedCallRunsOnceOnTheRuntimeClock) {
    platform::HeadlessRunner runner(platform::HeadlessRunner::Options{});
    int calls = 0;
    Tools::delayedCall([&calls] { ++calls; }, 100);
    runner.runFrames(2);  // 66 ms at 30 frames per second
    EXPECT_EQ(calls, 0);
    // Twelve frames make about 400 ms, several times the delay, so a count of 1 also shows that
    // the call does not repeat.
    runner.runFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(tools::ListenerMgr::DEFAULT_GROUP), 0u);
}
