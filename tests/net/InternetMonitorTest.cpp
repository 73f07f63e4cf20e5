// ctest-label: net
// The connectivity monitor tells a change once, and a restart drops the old check.
#include <gtest/gtest.h>

#include "net/InternetMonitorAir.hpp"
#include "platform/events/Listener.hpp"
#include "platform/runtime/FakeClock.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/StaticStateTest.hpp"

using net::InternetMonitorAir;

namespace {

// The monitor gets a probe function that only stores the URL and the answer callback, so a test
// decides when each check ends and with what result. `answers` thus holds one entry for each check
// begun, and `changes` counts the CHANGED events. Time comes from a fake clock that frame()
// advances before running a single frame, so intervals pass without real waiting.
class InternetMonitorTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        platform::Runtime::Options o;
        o.clock = clock;
        runtime = std::make_unique<platform::Runtime>(o);
        monitor = std::make_shared<InternetMonitorAir>(
            [this](const std::string& url, InternetMonitorAir::Answer a) {
                urls.push_back(url);
                answers.push_back(std::move(a));
            });
        changed = platform::makeListener([this](platform::Event&) { ++changes; });
        monitor->addEventListener(net::InternetMonitor::CHANGED, changed);
    }
    void TearDown() override {
        // The monitor goes first, while the runtime whose frames drive its repeated checks still
        // exists.
        monitor.reset();
        runtime.reset();
        StaticStateTest::TearDown();
    }
    void frame(double ms) {
        clock->advance(ms);
        runtime->runFrame();
    }

    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
    std::unique_ptr<platform::Runtime> runtime;
    std::shared_ptr<InternetMonitorAir> monitor;
    std::vector<std::string> urls;
    std::vector<InternetMonitorAir::Answer> answers;
    platform::Listener changed;
    int changes = 0;
};

TEST_F(InternetMonitorTest, ChangedGoesOutOnlyOnARealChange) {
    monitor->start();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(urls[0], InternetMonitorAir::DEFAULT_PROBE_URL);
    EXPECT_FALSE(monitor->internetConnected()) << "not connected until the first answer";
    answers[0](false);
    EXPECT_EQ(changes, 0) << "still not connected: no change";
    // Reaching the interval is enough: the new check starts at exactly 2000 ms, not one frame
    // later.
    frame(2000);
    ASSERT_EQ(answers.size(), 2u) << "checked again every 2000 ms";
    answers[1](true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(monitor->internetConnected());
    frame(2000);
    answers[2](true);
    EXPECT_EQ(changes, 1) << "the same answer again sends nothing";
    frame(2000);
    answers[3](false);
    EXPECT_EQ(changes, 2);
}

TEST_F(InternetMonitorTest, StartKeepsTheRunningCheckAndARestartDropsIt) {
    monitor->start();
    // A second plain start() leaves the open check alone, while start(true) begins a new one at
    // once, even though the first was never answered.
    monitor->start();
    EXPECT_EQ(answers.size(), 1u);
    monitor->start(true);
    ASSERT_EQ(answers.size(), 2u);
    // The old callback can still be called after the restart. Were its true accepted, it would
    // count as a change and hide the one from the new check.
    answers[0](true);
    EXPECT_EQ(changes, 0) << "the answer of the replaced check is ignored";
    answers[1](true);
    EXPECT_EQ(changes, 1);
    monitor->stop();
    // 5000 ms covers more than two intervals, so a timer left running would show up as a third
    // probe.
    frame(5000);
    EXPECT_EQ(answers.size(), 2u) << "a stopped monitor checks nothing";
}

}  // namespace
