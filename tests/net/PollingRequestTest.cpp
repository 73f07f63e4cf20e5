// ctest-label: net
// Repeated server calls: adaptive intervals, time-outs, the end of the wait, and replies after destroy.
#include <gtest/gtest.h>

#include "net/GatewayClient.hpp"
#include "net/PollingRequest.hpp"
#include "platform/runtime/FakeClock.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/FakeGatewayTransport.hpp"
#include "tests/support/StaticStateTest.hpp"

using net::PollingRequest;
using nlohmann::json;

namespace {

// Polls go through a fake transport and a fake clock, so a request leaves exactly when frame()
// moves time past its interval, and its reply comes when the test gives it. Intermediate replies
// go to onPollProgress, while the one that ends the wait goes to `finals`, whether it came from
// the server or from a time-out. The requests are also registered in a static list, so they
// outlast the local pointers that a test holds.
class PollingRequestTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        platform::Runtime::Options o;
        o.clock = clock;
        runtime = std::make_unique<platform::Runtime>(o);
    }
    void TearDown() override {
        // Requests still in the static list are bound to this runtime's stage, so they are
        // destroyed before the runtime; otherwise they would also carry over into the next test.
        PollingRequest::destroyAllInstances(true);
        runtime.reset();
        StaticStateTest::TearDown();
    }
    // Moves the clock on by `ms` and runs one frame.
    void frame(double ms) {
        clock->advance(ms);
        runtime->runFrame();
    }
    std::shared_ptr<PollingRequest> make(PollingRequest::Options o = {}) {
        return PollingRequest::create(
            client, runtime->stagePtr(), "Match_checkCronLikeEndWave",
            [this](const json& r) { finals.push_back(r); }, o, json::array({9, "1"}));
    }

    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
    std::unique_ptr<platform::Runtime> runtime;
    std::shared_ptr<test_support::FakeGatewayTransport> transport =
        std::make_shared<test_support::FakeGatewayTransport>();
    std::shared_ptr<net::GatewayClient> client =
        std::make_shared<net::GatewayClient>(transport, "http://h/gateway.php");
    std::vector<json> finals;
};

TEST_F(PollingRequestTest, IntervalsAdaptToTheAnswerTime) {
    // `from` is the current interval, `answer` the time the reply took and `to` the expected next
    // interval, all in milliseconds; the base is 500 throughout.
    struct Step {
        int from;
        std::int64_t answer;
        int to;
    };
    // A step is 500 and growth stops once the interval has reached 2500. From 2250, an answer
    // after 9000 ms adds one step to 2750 and then no more, though a slow answer can earn three. A
    // fast answer takes off 250, but 500 - 250 is held at the base of 500.
    const std::vector<Step> steps = {
        {500, 700, 1000},     // slow: one step
        {500, 5000, 2000},    // very slow: three steps in one reply
        {2000, 100, 1750},    // fast: half a step back
        {500, 100, 500},      // never below the base
        {2250, 9000, 2750},   // one step up to the cap
        {2500, 9000, 2500},   // at the cap: no further growth
        {2400, 99999, 2900},  // a step started below the cap ends above it
    };
    for (const auto& s : steps)
        EXPECT_EQ(PollingRequest::adaptedInterval(s.from, 500, s.answer), s.to) << s.from;
}

TEST_F(PollingRequestTest, SendsAfterItsIntervalAndAdaptsFromTheReply) {
    auto r = make();
    frame(400);
    EXPECT_TRUE(transport->sent.empty());
    // The interval has to be exceeded: 400 + 101 = 501 ms is the first moment past 500.
    frame(101);
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].params(), json::array({9, "1"}));
    // The clock moves without a frame, so the reply below has taken 700 ms, which raises the
    // interval from 500 to 1000.
    clock->advance(700);
    std::vector<json> progress;
    r->onPollProgress = [&](const json& p) { progress.push_back(p); };
    transport->replyJson(0, {{"success", true}});
    EXPECT_EQ(progress.size(), 1u);
    EXPECT_EQ(r->interval(), 1000);
    // The new interval counts from the reply, not from the send. Counted from the send, 700 + 1000
    // ms would already be enough here.
    frame(1000);
    EXPECT_EQ(transport->sent.size(), 1u);
    frame(1);
    EXPECT_EQ(transport->sent.size(), 2u);
    // `ended` makes this reply the final one: it goes to the callback and the request destroys
    // itself, so the later 5000 ms bring no further poll.
    transport->replyJson(1, {{"success", true}, {"ended", true}, {"match", 3}});
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0]["match"], 3);
    EXPECT_TRUE(r->isDestroyed());
    frame(5000);
    EXPECT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(finals.size(), 1u);
}

TEST_F(PollingRequestTest, TimeOutsAndHurry) {
    PollingRequest::Options zero;
    zero.timeoutS = 0;
    make(zero);
    frame(1);
    ASSERT_EQ(finals.size(), 1u) << "time-out 0 ends on the first frame with no send due";
    EXPECT_EQ(finals[0], (json{{"success", false}, {"reason", "_MULTI_PHPLIKECRON_TIMEDOUT"}}));

    PollingRequest::Options never;
    // A negative time-out means that the wait has no limit, whereas 0 ends it on the first frame.
    never.timeoutS = -1;
    never.pingMode = true;
    auto ping = PollingRequest::create(
        client, runtime->stagePtr(), "Ping_pingInMenu", [this](const json& r) { finals.push_back(r); },
        never);
    // The timed-out request has already left the list, and firstInstance() passes over requests in
    // ping mode.
    EXPECT_EQ(PollingRequest::firstInstance(), nullptr) << "only the ping lives";
    // A tenth of the 500 ms interval is 50, so the frame of 51 ms is just past it.
    ping->hurry(0.1);
    frame(51);
    EXPECT_EQ(transport->sent.size(), 1u) << "hurried: sent after a tenth of the interval";
    // Each round answers the newest poll and then lets 100 s pass, which adds up to 2000 s of
    // waiting.
    for (int i = 0; i < 20; ++i) {
        transport->replyJson(transport->sent.size() - 1, {{"success", true}});
        frame(100000);
    }
    EXPECT_EQ(finals.size(), 1u) << "a ping never times out";
}

TEST_F(PollingRequestTest, AFailedReplyEndsTheWaitAndALostOneIsRetried) {
    PollingRequest::Options o;
    o.timeoutS = 1;
    auto r = make(o);
    frame(501);
    transport->fail(0);
    EXPECT_EQ(PollingRequest::gotoMultiReceptionErrors, 1u);
    EXPECT_TRUE(finals.empty());
    // At 1002 ms the 1 s time-out has passed as well, but a send that is due goes first. The
    // time-out therefore shows only in the later frame of 1 ms, where nothing is due.
    frame(501);
    ASSERT_EQ(transport->sent.size(), 2u) << "sent again after its interval";
    transport->fail(1);
    frame(1);
    ASSERT_EQ(finals.size(), 1u) << "its time-out is still watched";
    EXPECT_EQ(finals[0]["reason"], "_MULTI_PHPLIKECRON_TIMEDOUT");

    auto failing = make();
    frame(501);
    // A reply without success ends the wait at once, and the server's own reason is handed on
    // unchanged.
    transport->replyJson(2, {{"success", false}, {"reason", "_MATCH_GONE"}});
    ASSERT_EQ(finals.size(), 2u);
    EXPECT_EQ(finals[1]["reason"], "_MATCH_GONE");
    EXPECT_TRUE(failing->isDestroyed());
}

TEST_F(PollingRequestTest, AReplyAfterDestroyIsIgnored) {
    auto r = make();
    int progress = 0;
    r->onPollProgress = [&](const json&) { ++progress; };
    frame(501);
    ASSERT_EQ(transport->sent.size(), 1u);
    r->destroy();
    r->destroy();
    // The client still holds the callback of the destroyed request, so this reply does reach it.
    // It must have no effect, even though it says `ended`.
    transport->replyJson(0, {{"success", true}, {"ended", true}});
    EXPECT_EQ(progress, 0);
    EXPECT_TRUE(finals.empty());
    frame(5000);
    EXPECT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(PollingRequest::instanceCount(), 0u);
}

}  // namespace
