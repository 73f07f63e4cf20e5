// ctest-label: net
// The gateway client's protocol: form fields, session id, delivery, error pages, reports and retries.
#include <gtest/gtest.h>

#include "i18n/I18n.hpp"
#include "net/GameServerSettings.hpp"
#include "net/GatewayClient.hpp"
#include "net/GatewayResultEvent.hpp"
#include "net/ServerResult.hpp"
#include "platform/events/Listener.hpp"
#include "tests/support/FakeGatewayTransport.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/GameConfig.hpp"

using net::GatewayClient;
using net::ServerResult;
using nlohmann::json;
using test_support::FakeGatewayTransport;

namespace {

// These tests run a gateway client over a fake transport that records each request and answers
// only when told to, so replies, failures and retries happen at chosen points. Positions in
// transport->sent follow the order of sending, and the client's own reports and retries take
// places there too, which is why the indices jump. Callbacks put what they receive into `replies`,
// so its size tells how many calls have ended. The later tests check login settings, cookie
// parsing and error texts, mostly without sending anything.
const std::string k503 = "<html><head><title>503 Service Temporarily Unavailable</title></head></html>";

class GatewayClientTest : public test_support::StaticStateTest {
  protected:
    std::shared_ptr<FakeGatewayTransport> transport = std::make_shared<FakeGatewayTransport>();
    std::shared_ptr<GatewayClient> client =
        std::make_shared<GatewayClient>(transport, "http://127.0.0.1:9/gdr/game/gateway.php", true);
    std::vector<json> replies;
    GatewayClient::Callback keep = [this](const json& r) { replies.push_back(r); };
};

TEST_F(GatewayClientTest, FieldsCarryActionParamsAndTheSessionOnceSet) {
    client->call("Joueur_getStats", keep);
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].action(), "Joueur_getStats");
    // A call without parameters still sends the field, as an empty JSON array.
    EXPECT_EQ(*transport->sent[0].field("params"), "[]");
    EXPECT_FALSE(transport->sent[0].field("PHPSESSID")) << "the first call of a client has no session";
    EXPECT_EQ(transport->sent[0].request.url, "http://127.0.0.1:9/gdr/game/gateway.php");

    // The id ends at the semicolon: "PHPSESSID=ab12cd; path=/" gives "ab12cd", which the next
    // request carries.
    transport->reply(0, R"({"success":true})", {{"Set-Cookie", "PHPSESSID=ab12cd; path=/"}});
    client->call("Match_startEndWave", keep, json::array({7, "1", json::array({1, 2}), json{{"k", "v"}}}));
    EXPECT_EQ(*transport->sent[1].field("PHPSESSID"), "ab12cd");
    // Compared as parsed JSON, so spacing is free, but types must survive: 7 stays a number and
    // "1" stays a string.
    EXPECT_EQ(transport->sent[1].params(), json::parse(R"([7,"1",[1,2],{"k":"v"}])"));

    // A cookie header without PHPSESSID overwrites the known id with an empty one. The field is
    // then sent empty, unlike in the first call, where it is absent.
    transport->reply(1, R"({"success":true})", {{"Set-Cookie", "lang=fr; path=/"}});
    client->call("Test_ping", keep);
    EXPECT_EQ(*transport->sent[2].field("PHPSESSID"), "") << "another cookie leaves an empty session id";
    EXPECT_EQ(replies.size(), 2u);
}

// The last constructor argument switches session mode off, so the cookie in the reply is neither
// kept nor sent back. The test player id travels in its own field instead.
TEST_F(GatewayClientTest, OutsideSessionModeNoSessionIsReadOrSent) {
    auto plain = std::make_shared<GatewayClient>(transport, "http://h/gateway.php", false);
    plain->testPlayerId = "42";
    plain->call("A_b", keep);
    transport->reply(0, R"({"success":true})", {{"Set-Cookie", "PHPSESSID=zz"}});
    plain->call("A_b", keep);
    EXPECT_FALSE(transport->sent[1].field("PHPSESSID"));
    EXPECT_EQ(*transport->sent[1].field("jidpelu"), "42");
    EXPECT_FALSE(plain->sessionId());
}

TEST_F(GatewayClientTest, RepliesThatAreEmptyNotJsonOrHtmlEndTheCallWithAFailure) {
    // The last case is well-formed JSON, but 300 arrays deep, and must still end as notJson:
    // nesting is bounded as well as syntax.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"{\"success\":tr", "notJson"},
        {"<html><body>Not Found</body></html>", "notJson"},
        {std::string(300, '[') + std::string(300, ']'), "notJson"}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        client->call("A_b", keep);
        // One index serves both requests and cases because these replies cause no report and no
        // retry.
        transport->reply(i, cases[i].first);
        ASSERT_EQ(replies.size(), i + 1) << cases[i].first;
        EXPECT_FALSE(ServerResult::isSuccess(replies[i]));
        EXPECT_EQ(replies[i]["badReply"], cases[i].second);
    }
    EXPECT_EQ(transport->sent.size(), cases.size()) << "none of them is a server error page: no report";
    EXPECT_EQ(client->callbackCount(), 0u);
}

TEST_F(GatewayClientTest, NetworkFailureGivesNullAndCallsWithoutCallbackComeAsEvents) {
    client->call("A_b", keep);
    // A lost connection reaches the callback as JSON null, not as an object with badReply, so
    // callers have to expect both forms.
    transport->fail(0);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].is_null());

    std::vector<json> events;
    auto l = platform::makeListenerFor<net::GatewayResultEvent>(
        [&](net::GatewayResultEvent& e) { events.push_back(e.data); });
    client->addEventListener(net::GatewayResultEvent::RESULT, l);
    // execute() takes no callback, so its reply is dispatched as a RESULT event instead.
    client->execute("Findmatch_cancelSearch");
    transport->replyJson(1, {{"success", true}, {"n", 3}});
    client->execute("Findmatch_cancelSearch");
    // A lost execute() sends no event, so the event count stays at 1, yet the call must leave the
    // pending list.
    transport->fail(2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["n"], 3);
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(GatewayClientTest, ErrorPagesAreReportedAndRetriedTwiceThenDropped) {
    client->call("Match_startEndWave", keep, json::array({5, "1"}));
    std::vector<int> reportCounts;
    // Each failure of the call: the report goes out (and succeeds), then maybe the retry.
    for (int failure = 0; failure < 3; ++failure) {
        // The retry follows its report at once, without waiting for the report's answer. The
        // requests therefore run call 0, report 1, retry 2, report 3, retry 4, report 5, and the
        // newest one is always the call to fail next.
        std::size_t callIndex = transport->sent.size() - 1;
        ASSERT_EQ(transport->sent[callIndex].action(), "Match_startEndWave");
        // The middle round replies with no body at all. That counts as a server error and is
        // reported as the text "null", whereas an empty string only ends the call as "empty".
        transport->reply(callIndex,
                         failure == 1 ? std::optional<std::string>() : std::optional<std::string>(k503));
        std::size_t reportIndex = callIndex + 1;
        ASSERT_LT(reportIndex, transport->sent.size());
        auto report = transport->sent[reportIndex];
        ASSERT_EQ(report.action(), GatewayClient::REPORT_ACTION);
        json p = report.params();
        EXPECT_EQ(p[0], failure == 1 ? "null" : k503);
        EXPECT_EQ(p[2], "Match_startEndWave");
        // The failed call's own parameters are appended from index 5 on, so [5,"1"] lands in p[5]
        // and p[6].
        EXPECT_EQ(p[5], 5);
        EXPECT_EQ(p[6], "1");
        reportCounts.push_back(p[4].get<int>());
        transport->replyJson(reportIndex, {{"success", true}});
    }
    // The third report carries 3, not 2: the count it sends already stands at the bound.
    EXPECT_EQ(reportCounts, (std::vector<int>{0, 1, 3}));
    ASSERT_EQ(replies.size(), 1u) << "the call given up on ends with a failure its caller sees";
    EXPECT_EQ(replies[0]["badReply"], "serverError");
    // 1 call + 2 retries + 3 reports.
    EXPECT_EQ(transport->sent.size(), 6u);

    // Giving up does not clear the count, so this new call gets no retries of its own: one error
    // page ends it at once, and the count stays at 3.
    client->call("Other_call", keep);
    transport->reply(6, k503);
    EXPECT_EQ(transport->sent.size(), 7u) << "past the bound: neither report nor retry";
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_EQ(client->failedAttempts(), 3);

    client->call("Other_call", keep);
    transport->replyJson(7, {{"success", true}});
    EXPECT_EQ(client->failedAttempts(), 0) << "a reply reaching a callback resets the count";
}

// If the answer to a report cleared the count, a server that accepts reports but keeps failing the
// call would be sent retries without end, because the bound would never be reached.
TEST_F(GatewayClientTest, TheReportsOwnReplyDoesNotResetTheCount) {
    client->call("A_b", keep);
    transport->reply(0, k503);
    EXPECT_EQ(client->failedAttempts(), 1);
    transport->replyJson(1, {{"success", true}});  // the report
    EXPECT_EQ(client->failedAttempts(), 1);
}

TEST_F(GatewayClientTest, ReportsNeverCarryThePlayersPassword) {
    client->call("Joueur_login", keep, json::array({"Tester", "s3cret-pass", 4, 2}));
    transport->reply(0, k503);
    const auto& report = transport->sent[1];
    ASSERT_EQ(report.action(), GatewayClient::REPORT_ACTION);
    // The whole field is searched as raw text, so the password may not appear at any position,
    // while the player name at index 5 stays readable.
    EXPECT_EQ(report.field("params")->find("s3cret-pass"), std::string::npos);
    EXPECT_EQ(report.params()[5], "Tester");
    // Only the report's copy of the parameters is changed; the retry must carry the original ones.
    EXPECT_EQ(transport->sent[2].params()[1], "s3cret-pass") << "the retry itself still logs in";
}

TEST_F(GatewayClientTest, TheHttpLoginGoesOnlyWithThisClientsRequestsToItsHost) {
    auto withLogin =
        std::make_shared<GatewayClient>(transport, "http://games.example:8080/gdr/game/gateway.php", true,
                                        std::nullopt, std::string("u"), std::string("p"));
    withLogin->call("A_b", keep);
    // Both clients share one transport, so the login has to travel with each request; kept in the
    // transport, it would leak into this one.
    client->call("A_b", keep);
    ASSERT_TRUE(transport->sent[0].request.login);
    EXPECT_EQ(transport->sent[0].request.login->user, "u");
    EXPECT_FALSE(transport->sent[1].request.login);
    // This client names games.example as the login's host while its URL points elsewhere, so the
    // login is held back. The first client named no host and its login went to the host of its own
    // URL.
    auto otherHost =
        std::make_shared<GatewayClient>(transport, "http://elsewhere/gateway.php", false,
                                        std::string("games.example"), std::string("u"), std::string("p"));
    otherHost->call("A_b", keep);
    EXPECT_FALSE(transport->sent[2].request.login);
}

TEST_F(GatewayClientTest, TheServerIsASettingAndTheLoopbackOneGetsNoLogin) {
    using S = net::GameServerSettings;
    EXPECT_EQ(S::gatewayUrl(), "http://127.0.0.1:8642/gdr/game/gateway.php");
    EXPECT_FALSE(S::loginFor(S::gatewayUrl()));
    // The setting holds only the base; "/gateway.php" is appended to it. As this host is not the
    // loopback one, a login now applies, with the default user until one is set.
    tools::GameConfig::set(S::BASE_SETTING, std::string("http://games.example/gdr/game"));
    EXPECT_EQ(S::gatewayUrl(), "http://games.example/gdr/game/gateway.php");
    auto login = S::loginFor(S::gatewayUrl());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->user, S::DEFAULT_USER);
    // loginFor() picks up settings changed after the first call, so the login is not fixed at its
    // first use.
    tools::GameConfig::set(S::USER_SETTING, std::string("tester"));
    tools::GameConfig::set(S::PASSWORD_SETTING, std::string("other"));
    EXPECT_EQ(S::loginFor(S::gatewayUrl())->password, "other");
    auto made = S::makeClient();
    EXPECT_TRUE(made->sessionMode());
    EXPECT_EQ(made->url(), "http://games.example/gdr/game/gateway.php");
}

TEST_F(GatewayClientTest, SessionIdsFromSetCookieHeaders) {
    using F = net::GatewayTransport::Fields;
    struct Case {
        F headers;
        std::optional<std::string> id;
    };
    // An absent id and an empty one differ: without a Set-Cookie header there is no value, while a
    // cookie header lacking PHPSESSID gives "". The value also stops at a second equals sign, so
    // "PHPSESSID=x=y" gives "x". Header names are matched by case, so "set-cookie" counts as no
    // header.
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{{"Content-Type", "application/json"}}, std::nullopt},
        {{{"Set-Cookie", "PHPSESSID=abc; path=/"}}, "abc"},
        {{{"Set-Cookie", "a=1"}, {"Set-Cookie", "PHPSESSID=x=y; path=/"}}, "x"},
        {{{"Set-Cookie", "a=1"}}, ""},
        {{{"set-cookie", "PHPSESSID=abc"}}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(net::HttpGatewayClient::sessionIdFrom(c.headers), c.id);
}

TEST_F(GatewayClientTest, ServerResultSuccessAndErrorTexts) {
    EXPECT_FALSE(ServerResult::isSuccess(json()));
    EXPECT_FALSE(ServerResult::isSuccess(json::object()));
    EXPECT_FALSE(ServerResult::isSuccess(json{{"success", false}}));
    EXPECT_TRUE(ServerResult::isSuccess(json{{"success", true}}));
    // Besides true, the number 1 counts as success; 2 does not, so this is no general test for
    // non-zero.
    EXPECT_TRUE(ServerResult::isSuccess(json{{"success", 1}}));
    EXPECT_FALSE(ServerResult::isSuccess(json{{"success", 2}}));
    // The class offers static functions only, and constructing it throws.
    EXPECT_THROW(ServerResult(), std::logic_error);

    // errnb from the reply takes precedence over the number passed in, so $X becomes 7 and not 3;
    // otherinfo follows on a new line.
    EXPECT_EQ(ServerResult::errorText(json{{"reason", "plain $X"}, {"errnb", 7}, {"otherinfo", "more"}}, 3),
              "plain 7\nmore");
    EXPECT_EQ(ServerResult::errorText(json{{"reason", "_NO_SUCH_KEY_IN_FILES"}, {"errnb", 7}}, 3),
              i18n::I18n::replaceFirst(i18n::I18n::tr("_NO_SUCH_KEY_IN_FILES"), "$X", "7"));
    // Null data, an empty reason and a reason that is not a string all fall back to this general
    // text, filled with the passed number 5.
    const std::string unhandled =
        i18n::I18n::replaceFirst(i18n::I18n::tr("_MULTI_UNHANDLED_ERROR"), "$X", "5");
    EXPECT_EQ(ServerResult::errorText(json(), 5), unhandled);
    EXPECT_EQ(ServerResult::errorText(json{{"reason", ""}}, 5), unhandled);
    EXPECT_EQ(ServerResult::errorText(json{{"reason", 12}}, 5), unhandled);
}

}  // namespace
