// ctest-label: flow
#include "launcher/AdsMgr.hpp"

#include <gtest/gtest.h>

#include "launcher/AdsMgrVideo.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/HeadlessRunner.hpp"
#include "tests/support/FakeVideoAdSdk.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/DeviceInfo.hpp"

using launcher::AdsMgr;
using launcher::AdsMgrVideo;
using tools::system::DeviceInfo;

namespace {

// Gives each test a headless stage, a root sprite on it and a slot for the manager under test. A
// test calls place() first, then builds the manager on root. A second manager is refused while one
// lives, so ads has to be reset before another is made.
class AdsMgrTest : public test_support::StaticStateTest {
  protected:
    // Replaces both runner and root, so a manager built on the old root should be released before
    // this is called again.
    void place(int stageHeight) {
        platform::HeadlessRunner::Options o;
        o.stageWidth = 1000;
        o.stageHeight = stageHeight;
        runner = std::make_unique<platform::HeadlessRunner>(o);
        root = std::make_shared<platform::Sprite>();
        runner->runtime().stage().addChild(root);
    }
    void TearDown() override {
        // The manager goes first, while the stage and runner it was built on still exist; the base
        // class does its own teardown last.
        ads.reset();
        runner.reset();
        StaticStateTest::TearDown();
    }
    // Runs frames until `called` is set; the frame it came on (counted from 1), or 0.
    int framesUntil(const int& called, int maxFrames, const std::function<void(int)>& atFrame = {}) {
        for (int f = 1; f <= maxFrames; ++f) {
            // The hook runs before the frame is advanced, so what it reports for frame 600 can
            // already take effect in frame 600.
            if (atFrame) atFrame(f);
            runner->runFrames(1);
            if (called) return f;
        }
        return 0;
    }

    // Members are destroyed in reverse order, so ads also goes before root and runner without
    // TearDown.
    std::unique_ptr<platform::HeadlessRunner> runner;
    std::shared_ptr<platform::Sprite> root;
    std::unique_ptr<AdsMgr> ads;
};

TEST_F(AdsMgrTest, AComputerShowsNoAdvertAndLeavesNoBannerRoom) {
    place(700);
    ads = std::make_unique<AdsMgr>(root);
    ASSERT_TRUE(DeviceInfo::isComputer());
    EXPECT_FALSE(ads->hasVideoAds());
    ads->showBanner(AdsMgr::ALIGN_TOP);
    EXPECT_EQ(ads->placeholder(), nullptr);
    EXPECT_EQ(ads->getBannerHeight(), 0);
    int watched = 0, failed = 0;
    ads->showRewardedVideo([&] { ++watched; }, [&] { ++failed; });
    // At 30 frames a second this is about 33 s, longer than the 30 s after which an unanswered
    // video counts as failed on a phone.
    runner->runFrames(1000);
    EXPECT_EQ(watched + failed, 0) << "neither function is ever called";
    // ads is still alive here, which is why a second manager is refused.
    EXPECT_THROW(AdsMgr{root}, std::logic_error);
}

TEST_F(AdsMgrTest, TheDeveloperPlaceholderGivesTheBannerRoomByStageHeight) {
    // The height is in the root's own units. At stage height 700 and scale 0.5 it is 128, which
    // the placeholder shows as 128 * 0.5 = 64.
    struct Case {
        int stageHeight;
        double rootScale;
        int height;
    } cases[] = {{700, 0.5, 128}, {590, 1, 32}, {650, 1, 64}, {800, 1, 66}, {1300, 1, 132}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageHeight);
        // The manager of the previous pass must be gone before the next one is built.
        ads.reset();
        place(c.stageHeight);
        tools::GameConfig::debugLevel = 3;
        ads = std::make_unique<AdsMgr>(root);
        ads->setRootScale(c.rootScale);
        ads->showBanner(AdsMgr::ALIGN_TOP);
        // A fatal check, because the placeholder is dereferenced below.
        ASSERT_NE(ads->placeholder(), nullptr);
        EXPECT_EQ(ads->getBannerHeight(), c.height);
        EXPECT_DOUBLE_EQ(ads->placeholder()->height(), std::round(c.height * c.rootScale));
        ads->setBannerVisible(false);
        EXPECT_EQ(ads->getBannerHeight(), 0);
    }
    // On a phone no placeholder is made.
    ads.reset();
    // debugLevel is still 3 from the loop, so the change of device alone takes the placeholder
    // away.
    DeviceInfo::setRuntimeTexts("AND 32,0", "Linux");
    place(700);
    ads = std::make_unique<AdsMgr>(root);
    ads->showBanner(AdsMgr::ALIGN_TOP);
    EXPECT_EQ(ads->getBannerHeight(), 0);
}

TEST_F(AdsMgrTest, TheInformationClipComesOverTheBannerUntilTheForcedAdvertsEnd) {
    place(700);
    tools::GameConfig::debugLevel = 3;
    ads = std::make_unique<AdsMgr>(root);
    std::shared_ptr<platform::Sprite> clip;
    // The first function makes a clip and keeps it in the test's variable; the second returns that
    // clip while it has a parent, and null otherwise.
    ads->setInfoPopupClass({[&] { return clip = std::make_shared<platform::Sprite>(); },
                            [&] { return clip && clip->parent() ? clip : nullptr; }});
    ads->infoPopupPeriod = 5;
    ads->showBanner(AdsMgr::ALIGN_TOP);
    // 660 frames are 22 s at 30 frames a second.
    runner->runFrames(660);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->y(), ads->getBannerHeight());
    ads->destroyAllForcedSystemForever();
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(ads->placeholder(), nullptr);
    // Emptied so that a clip found here later can only come from a new call of the maker function.
    clip.reset();
    ads->showBanner(AdsMgr::ALIGN_TOP);
    runner->runFrames(20);
    EXPECT_FALSE(clip) << "no information clip after the forced adverts ended";
}

TEST_F(AdsMgrTest, RewardedVideosGiveOneOutcomeAtTheirTime) {
    // Frames at 30 a second: 14 s is frame 420, 30 s frame 900.
    struct Case {
        const char* what;
        bool supported, available;
        int viewedAtFrame;
        double share;
        bool rewarded;
        int outcomeFrame;
    } cases[] = {
        {"98 % watched at 10 s", true, true, 300, 0.98, false, 421},
        {"all watched at 5 s", true, true, 150, 1.0, true, 421},
        {"all watched at 20 s", true, true, 600, 1.0, true, 600},
        {"nothing reported", true, true, 0, 0, false, 901},
        {"no advert", true, false, 0, 0, false, 3},
        {"SDK not supported", false, true, 0, 0, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ads.reset();
        DeviceInfo::setRuntimeTexts("AND 32,0", "Linux");
        place(700);
        auto sdk = std::make_shared<test_support::FakeVideoAdSdk>();
        sdk->supported = c.supported;
        sdk->available = c.available;
        auto video = std::make_unique<AdsMgrVideo>(root, sdk);
        // True in every row, also where the SDK is unsupported or has no advert; those cases end
        // in the failure function instead.
        EXPECT_TRUE(video->hasVideoAds());
        video->initVideoAds("com.quorl.brastel", "air.com.quorl.brastel");
        EXPECT_EQ(video->sdkStarted(), c.supported);
        int watched = 0, failed = 0;
        video->showRewardedVideo([&] { ++watched; }, [&] { ++failed; });
        // Waits on the counter this row expects. If the other function were called instead,
        // framesUntil would run out and return 0.
        const int& either = c.rewarded ? watched : failed;
        const int frame = framesUntil(either, 1000, [&](int f) {
            // A share of 0.98 is reported as 29.4 of 30.
            if (f == c.viewedAtFrame) sdk->viewed(c.share * 30, 30);
        });
        EXPECT_EQ(frame, c.outcomeFrame);
        // Goes on past the outcome so that a second call of either function would be counted.
        runner->runFrames(100);
        EXPECT_EQ(watched + failed, 1) << "one outcome, once";
        EXPECT_EQ(sdk->shown, c.supported && c.available ? 1 : 0);
        // Handing the manager to the fixture lets the next pass or TearDown release it before the
        // runner is replaced or destroyed.
        ads = std::move(video);
    }
}

}  // namespace
