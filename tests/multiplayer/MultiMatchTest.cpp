// ctest-label: match
// Whole matches against the built galdrun-server, each side a scripted map: the reports and pollings
// of every wave, the wave made of what the opponent bought, the result both sides and the server
// agree on; giving up, a side gone silent, the wait for a result that never comes, and a bot match
// that plays the same way for the same seed.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "brast/lvld/MultiWaveText.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/multiplayer/AttackData.hpp"
#include "brast/multiplayer/BotAttack.hpp"
#include "brast/multiplayer/ConnectionMgr.hpp"
#include "brast/multiplayer/MatchClient.hpp"
#include "brast/multiplayer/MatchHost.hpp"
#include "brast/multiplayer/MultiMatch.hpp"
#include "brast/multiplayer/PingMgr.hpp"
#include "net/CurlGatewayTransport.hpp"
#include "net/GatewayClient.hpp"
#include "net/PollingRequest.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/ShippedTexts.hpp"
#include "tools/GameConfig.hpp"
#include "utils/ToolsFP11.hpp"

using namespace brast::multiplayer;
using nlohmann::json;

namespace {

// A map played by script: lives and gold as the test sets them, the waves it is sent kept.
class ScriptedMap : public MatchHost {
  public:
    // The wave index starts at -1 and launchWave raises it before keeping the text, so the first
    // wave has index 0. The clock stands still unless a test moves clockMs, which makes time
    // limits exact to the millisecond.
    int lives = 20, goldLeft = 300, wave = -1;
    bool ended = false;
    std::int64_t clockMs = 0;
    std::vector<std::string> wavesLaunched, waits, errors;
    std::vector<std::pair<int, int>> endOfWaves;
    std::optional<std::string> result, extra;
    std::optional<MatchRecord> resultRow;

    int livesLeft() const override { return lives; }
    int gold() const override { return goldLeft; }
    void giveGold(int amount) override { goldLeft += amount; }
    int currentWaveIndex() const override { return wave; }
    void launchWave(const std::string& text) override {
        ++wave;
        wavesLaunched.push_back(text);
    }
    std::string gameStateText() const override { return "lives=" + std::to_string(lives); }
    bool levelEnded() const override { return ended; }
    void showWaiting(const std::string& key) override { waits.push_back(key); }
    void showEndOfWave(const MatchRecord&, int lostYou, int lostOpp) override {
        endOfWaves.emplace_back(lostYou, lostOpp);
    }
    // Setting ended here makes levelEnded() true from the moment the result is shown. The result
    // and extra texts are optional so that a test can tell "no result yet" from an empty text.
    void showResult(const MatchRecord& m, const std::string& r, const std::string& e) override {
        ended = true;
        result = r;
        extra = e;
        resultRow = m;
    }
    void leaveWithError(const std::string& text) override { errors.push_back(text); }
    std::int64_t nowMs() const override { return clockMs; }
    AttackMeasures measure(const AttackData& attack, int, int) const override {
        AttackMeasures m;
        for (const auto& t : attack.types()) {
            m.strength += t.unitPrice * t.qty;
            m.livesAtStake += t.qty;
            if (t.qty > 0) m.maxLivesPerMonster = 1;
        }
        m.killSeconds = 20;
        m.bountyGold = 40;
        return m;
    }
    // This is integer division, so a budget of 600 gives 150 and a budget below 4 gives 0.
    int defenceValue(int budget) const override { return budget / 4; }
};

// One player with everything it needs to play. The order of the members matters: connection is
// built from gateway, so gateway must be declared first, and match, built on client and map, is
// declared last so that it is destroyed before them.
struct Side {
    Side(const std::string& url, std::string n)
        : name(std::move(n)),
          gateway(
              std::make_shared<net::GatewayClient>(std::make_shared<net::CurlGatewayTransport>(), url, true)),
          host(std::make_shared<platform::EventDispatcher>()),
          connection(gateway, "0.1") {}
    std::string name;
    std::shared_ptr<net::GatewayClient> gateway;
    std::shared_ptr<platform::EventDispatcher> host;
    ConnectionMgr connection;
    std::unique_ptr<MatchClient> client;
    std::optional<MatchClient::Found> found;
    ScriptedMap map;
    std::unique_ptr<MultiMatch> match;
};

class MultiMatchTest : public ::testing::Test {
  protected:
    // The runtime must exist before any side is created, because runUntil drives the replies
    // through its frames. The English texts are loaded because some tests compare whole error
    // sentences.
    void SetUp() override {
        tools::GameConfig::set("gatewayTimeoutMs", 5000);
        net::PollingRequest::resetForTests();
        runtime = std::make_unique<platform::Runtime>();
        test_support::loadShippedTexts("en");
    }
    // The sides go first, so that their matches, clients and gateways are destroyed while the
    // runtime still exists.
    void TearDown() override {
        sides.clear();
        net::PollingRequest::resetForTests();
        runtime.reset();
    }
    // Runs frames until the condition holds or the real-time limit passes. The condition is tested
    // before the first frame, so one that already holds costs no frame, and it is tested again at
    // the end, so one met by the very last frame still counts. Every side's match gets its onFrame
    // here; without that only the network side would move on.
    template <class F>
    bool runUntil(F done, int seconds = 15) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            runtime->runFrame();
            for (auto& s : sides)
                if (s->match) s->match->onFrame();
            // The pause leaves the server process time to answer instead of spinning through
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Registers a new player, logs it in and only then builds its client, which takes the periods
    // from the connection. The sides are held by pointer, so the reference returned stays valid
    // when a later call makes the vector grow.
    Side& connected(const std::string& name) {
        sides.push_back(std::make_unique<Side>(server->gatewayUrl(), name));
        Side& s = *sides.back();
        bool registered = false;
        s.gateway->call(
            "Register_registerNewPlayer", [&](const json&) { registered = true; },
            json::array({name, "pass1234", ""}));
        EXPECT_TRUE(runUntil([&] { return registered; }));
        // Three states are needed: empty while the login is under way, then true or false once it
        // is answered. Waiting on has_value() ends on a refusal too, which the next check reports.
        std::optional<bool> ok;
        s.connection.connectPlayer([&](bool r, const std::string&) { ok = r; }, name, "pass1234", 5, 3);
        EXPECT_TRUE(runUntil([&] { return ok.has_value(); }));
        EXPECT_TRUE(ok.value_or(false));
        s.client = std::make_unique<MatchClient>(s.gateway, s.host, s.connection.periods());
        return s;
    }
    // Returns at once; the callback fills s.found later, during runUntil. It writes to done by
    // reference, so the caller's flag must live until the search has been answered.
    void search(Side& s, bool& done) {
        s.client->findMatch("", false, false, false, [&s, &done](const auto& f, const std::string& e) {
            s.found = f;
            done = true;
            EXPECT_TRUE(f) << e;
        });
    }
    void startMatch(Side& s, std::uint64_t seed = 1) {
        ASSERT_TRUE(s.found);
        s.match = std::make_unique<MultiMatch>(*s.client, s.map, *s.found, 5, seed);
    }
    // The searches are put in order: b starts only when a's gateway has no callback left to wait
    // for, meaning that a's first call was answered. That makes a the first in the queue and so
    // side "1", which the whole-match test relies on.
    void meet(Side& a, Side& b) {
        bool doneA = false, doneB = false;
        search(a, doneA);
        ASSERT_TRUE(runUntil([&] { return a.gateway->callbackCount() == 0; }));
        search(b, doneB);
        ASSERT_TRUE(runUntil([&] { return doneA && doneB; }));
        startMatch(a);
        startMatch(b);
    }
    // Both sides confirm their purchases and run until both waves are launched.
    void bothReady(Side& a, Side& b) {
        // The counts are taken before either side confirms, so the wait is for one more wave than
        // before and works in any wave of the match.
        const auto wa = a.map.wavesLaunched.size(), wb = b.map.wavesLaunched.size();
        a.match->onReadyForNextWave();
        b.match->onReadyForNextWave();
        ASSERT_TRUE(
            runUntil([&] { return a.map.wavesLaunched.size() > wa && b.map.wavesLaunched.size() > wb; }));
    }
    // The null value of out marks that no answer has come yet. If the time runs out, that null is
    // returned and the caller's checks on the rows fail.
    json history(Side& s) {
        json out;
        s.gateway->call(
            "Stats_getHistory", [&](const json& r) { out = r; }, json::array({0, 50}));
        runUntil([&] { return !out.is_null(); });
        return out;
    }

    // Each test gets a new fixture and so a server process of its own, with no players or matches
    // left from another test. Being declared before runtime and sides, it also outlives them.
    std::unique_ptr<test_support::GameServerProcess> server =
        std::make_unique<test_support::GameServerProcess>();
    std::unique_ptr<platform::Runtime> runtime;
    std::vector<std::unique_ptr<Side>> sides;
};

TEST(MatchRules, CountdownsTimeOutsAndTheBalanceOfSpending) {
    EXPECT_EQ(MultiMatch::constructionSeconds(0), 90);
    EXPECT_EQ(MultiMatch::constructionSeconds(1), 50);
    EXPECT_EQ(MultiMatch::endWaveTimeoutS(0), 190);
    EXPECT_EQ(MultiMatch::endWaveTimeoutS(2), 111);
    EXPECT_EQ(MultiMatch::waveKilledTimeoutS(2, true), 282);
    EXPECT_EQ(MultiMatch::waveKilledTimeoutS(2, false), 390);
    EXPECT_EQ(MultiMatch::bonusGoldFromWave(-1), 60);

    AttackData a;
    EXPECT_EQ(a.sentNames(), (std::vector<std::string>{"SkullRed", "SkullRed"}));
    auto& red = a.type("SkullRed");
    EXPECT_EQ(red.currentUnitPrice(), 15);
    // The price depends on how many are already in the attack: 15 for the next SkullRed on top of
    // the two free ones, 17 after that. Removing it again brings the attack back to two, which the
    // wave text below counts on.
    a.addOne(red);
    EXPECT_EQ(red.currentUnitPrice(), 17);
    a.removeOne(red);
    a.unlock(a.type("Skeleton1Leg"));
    // An unlock price is not fixed: other unlocks lower it, here from 230 to 80 with the Minotaur.
    // It must be read again after each unlock.
    EXPECT_EQ(a.type("SkullVelo").unlockPrice, 230);
    a.unlock(a.type("Minotaur"));
    EXPECT_EQ(a.type("SkullVelo").unlockPrice, 80);
    EXPECT_EQ(a.waveText(2), "SkullRed$l2$d50,SkullRed$l2$d50");

    // The rows of the send-monsters popup, with 300 gold.
    AttackData rows;
    auto& leg = rows.type("Skeleton1Leg");
    EXPECT_EQ(rows.buyOne(leg, 300, true), 0) << "locked";
    // The buying calls return the gold to take off, and 0 when they refuse. The price is 200, so
    // 199 is the largest sum that must fail.
    EXPECT_EQ(rows.buyUnlock(leg, 199), 0);
    EXPECT_EQ(rows.buyUnlock(leg, 300), 200);
    EXPECT_EQ(rows.buyUnlock(leg, 300), 0) << "once";
    EXPECT_EQ(rows.buyOne(leg, 100, true), 25);
    EXPECT_EQ(rows.buyOne(leg, 100, true), 28);
    // Monsters are given back last bought first, at the price each one cost: 25 and 28 paid, then
    // -28 and -25 returned, so buying and giving back gains nothing.
    EXPECT_EQ(rows.giveBackOne(leg), -28);
    EXPECT_EQ(rows.giveBackOne(leg), -25);
    EXPECT_EQ(rows.giveBackOne(leg), 0) << "none left";
    EXPECT_EQ(rows.giveBackOne(rows.type("SkullRed")), 0) << "the free ones stay";
    EXPECT_EQ(rows.buyOne(rows.type("SkullRed"), 14, true), 0) << "too dear";
    auto& bat = rows.type("FlyingBat");
    // The kind is unlocked by hand so that the refusal below can only come from the flying rule,
    // not from the lock or the gold.
    bat.unlocked = true;
    EXPECT_EQ(rows.buyOne(bat, 1000, false), 0) << "no flying monsters on this map";
    EXPECT_EQ(rows.buyOne(bat, 1000, true), 120);
    // The list also shows that refused purchases leave no trace and that the Skeleton1Leg given
    // back are gone.
    EXPECT_EQ(rows.sentNames(), (std::vector<std::string>{"SkullRed", "SkullRed", "FlyingBat"}));

    // A bot with 600 gold and half of it for attack buys SkullRed only.
    AttackData bot;
    // Twenty seeds are tried because the composition is random; the checks state what must hold
    // for any draw, not one exact attack.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        platform::Random random(seed);
        int gold = 600;
        const std::string text = BotAttack::compose(bot, gold, 0.5, 1, random);
        EXPECT_EQ(gold, 600);
        for (const auto& n : bot.sentNames()) EXPECT_EQ(n, "SkullRed");
        EXPECT_GT(bot.sentNames().size(), 2u);
        // The composed text is compressed, so it is unpacked first. Calling rfind with position 0
        // tests only the start of the text, so the check means "begins with".
        EXPECT_EQ(utils::ToolsFP11::uncompressStringFromString64(text).rfind("SkullRed$l1$d50,", 0), 0u);
    }
}

TEST(MatchRules, EveryKindOnSaleIsOneTheWavesCanSendAndItsTextParses) {
    AttackData a;
    for (auto& t : a.types()) {
        t.unlocked = true;
        a.addOne(t);
    }
    const auto entries =
        brast::lvld::MultiWaveText::parse(a.waveText(14), brast::lvld::Wave::sendableKinds());
    // The text has one entry for each monster, not for each kind: three SkullRed, two free and one
    // added, plus one of each of the 15 other kinds make 18.
    ASSERT_EQ(entries.size(), 18u);
    EXPECT_EQ(entries[0].kind, "SkullRed");
    EXPECT_EQ(entries[17].kind, "BossSkeleton");
    // The 14 given to waveText is written into every entry as its level and must come back
    // unchanged from the parser.
    EXPECT_EQ(entries[17].levelSteps, 14);
    EXPECT_EQ(entries[17].distance, 50);
}

TEST_F(MultiMatchTest, TwoSidesPlayAWholeMatchAndAgreeWithTheServer) {
    auto& alice = connected("alice");
    auto& bob = connected("bob");
    meet(alice, bob);
    // The checks on "win1", endEloChange1 and sides[0] further down are about alice only because
    // she is side "1".
    ASSERT_EQ(alice.match->sides().you, "1");
    // Bob loses 7 of his 20 lives in each wave: 13, then 6, then -1, which is set to 0, so the
    // match ends in the third wave. The limit of 10 stops the loop if that ever fails.
    for (int wave = 1; bob.map.lives > 0; ++wave) {
        ASSERT_LT(wave, 10);
        // Alice buys a third SkullRed each wave; it walks Bob's map.
        auto& red = alice.match->attackData().type("SkullRed");
        const int price = alice.match->attackData().buyOne(red, alice.map.goldLeft, true);
        ASSERT_GT(price, 0);
        // buyOne only tells the price; the gold is taken off here, and the match hears of it as a
        // negative change marked "atk", the kind that atkSpent adds up.
        alice.map.goldLeft -= price;
        alice.match->onGoldChange(-price, "atk");
        EXPECT_EQ(alice.match->atkSpent(), price);
        bothReady(alice, bob);
        // The attacks cross over: Bob's map gets what Alice bought, hers gets only the two free
        // ones from Bob. It is three in every wave and not one more each time, because purchases
        // start afresh after a launch.
        EXPECT_EQ(bob.map.wavesLaunched.back(), "SkullRed$l1$d50,SkullRed$l1$d50,SkullRed$l1$d50");
        EXPECT_EQ(alice.map.wavesLaunched.back(), "SkullRed$l1$d50,SkullRed$l1$d50");
        EXPECT_EQ(alice.match->atkSpent(), 0);
        bob.map.lives -= 7;
        // In the last wave Bob reports the lost match instead of a killed wave, while Alice still
        // reports hers. The loop is left here because no end-of-wave screen is expected any more,
        // only the result.
        if (bob.map.lives <= 0) {
            bob.map.lives = 0;
            bob.match->askMatchLost("lost_all_lives");
            alice.match->onWaveKilled();
            break;
        }
        alice.match->onWaveKilled();
        bob.match->onWaveKilled();
        ASSERT_TRUE(runUntil([&] {
            return alice.map.endOfWaves.size() == static_cast<std::size_t>(wave) &&
                   bob.map.endOfWaves.size() == static_cast<std::size_t>(wave);
        }));
        // Each pair reads (lost by you, lost by the opponent), so the same wave must appear
        // mirrored on the two maps.
        EXPECT_EQ(alice.map.endOfWaves.back(), std::make_pair(0, 7));
        EXPECT_EQ(bob.map.endOfWaves.back(), std::make_pair(7, 0));
    }
    ASSERT_TRUE(runUntil([&] { return alice.map.result && bob.map.result; }));
    EXPECT_EQ(*alice.map.result, "won");
    EXPECT_EQ(*bob.map.result, "lost");
    EXPECT_TRUE(alice.map.errors.empty());
    EXPECT_TRUE(bob.map.errors.empty());
    EXPECT_EQ(alice.map.resultRow->endResult, "win1");
    EXPECT_EQ(bob.map.resultRow->endResult, "win1");
    auto rows = history(alice)["matchs"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["endResult"], "win1");
    EXPECT_EQ(rows[0]["endReason2"], "lost_all_lives");
    // The rating change shown to the player is compared with the server's own row, so the two
    // cannot drift apart unnoticed.
    EXPECT_EQ(rows[0]["endEloChange1"], alice.map.resultRow->sides[0].endEloChange);
    EXPECT_GT(alice.map.resultRow->sides[0].endEloChange, 0);
}

TEST_F(MultiMatchTest, GivingUpGivesTheOpponentTheWinThroughItsPing) {
    auto& alice = connected("alice");
    auto& bob = connected("bob");
    meet(alice, bob);
    // Alice makes no call of her own about the end; the ping is her only way to hear of it. It is
    // a local object and is gone before TearDown destroys the side its callback uses.
    PingMgr ping(alice.gateway, alice.host, alice.connection.periods());
    ping.onMatchEnded = [&](const PingMgr::MatchEnd& e) { alice.match->endFromPing(e); };
    ping.startInGame(alice.match->sides(), false, "bob");
    bob.match->askMatchLost("abandon_game");
    ASSERT_TRUE(runUntil([&] { return alice.map.result && bob.map.result; }));
    EXPECT_EQ(*bob.map.result, "lost");
    EXPECT_EQ(*alice.map.result, "won");
    // When the opponent gives up there is no extra line; the line saying that he left belongs to
    // the time-out case.
    EXPECT_EQ(*alice.map.extra, "");
    EXPECT_EQ(history(bob)["matchs"][0]["endReason2"], "abandon_game");
}

TEST_F(MultiMatchTest, ASideThatGoesSilentLosesByTimeOut) {
    auto& alice = connected("alice");
    auto& bob = connected("bob");
    meet(alice, bob);
    // Bob's game is gone: no further call of his reaches the server.
    bob.match.reset();
    // The client goes after the match that was built on it, then cancelAll drops the calls still
    // pending, so that no late polling keeps Bob alive on the server.
    bob.client.reset();
    bob.gateway->cancelAll();
    PingMgr ping(alice.gateway, alice.host, alice.connection.periods());
    ping.onMatchEnded = [&](const PingMgr::MatchEnd& e) { alice.match->endFromPing(e); };
    ping.startInGame(alice.match->sides(), false, "bob");
    // Only the server's clock jumps. Alice's pings go on in real time, so after the jump Bob alone
    // has been silent for too long.
    server->advanceClock(45);
    ASSERT_TRUE(runUntil([&] { return alice.map.result.has_value(); }));
    EXPECT_EQ(*alice.map.result, "won");
    EXPECT_EQ(*alice.map.extra, "\n(bob left the match)");
    EXPECT_EQ(history(alice)["matchs"][0]["endReason2"], "timeout");
}

TEST_F(MultiMatchTest, AResultThatNeverComesLeavesForTheMainMenuOnce) {
    auto& alice = connected("alice");
    auto& bob = connected("bob");
    meet(alice, bob);
    bob.match->askMatchLost("abandon_game");
    ASSERT_TRUE(runUntil([&] { return bob.map.result.has_value(); }));
    // Alice hears of it only as "match over" (no ping runs): she waits for a result.
    alice.match->onReadyForNextWave();
    ASSERT_TRUE(runUntil([&] { return alice.match->state() == MultiMatch::State::WaitingResult; }));
    EXPECT_EQ(alice.map.waits.back(), "_MULTI_MATCH_WAITMATCHRESULT");
    // The limit itself still counts as waiting: exactly RESULT_WAIT_MS after the start nothing
    // happens, and one millisecond later the match gives up. This can be tested exactly because
    // the scripted clock has not moved since the wait began.
    alice.map.clockMs += MultiMatch::RESULT_WAIT_MS;
    alice.match->onFrame();
    EXPECT_TRUE(alice.map.errors.empty()) << "not yet";
    alice.map.clockMs += 1;
    alice.match->onFrame();
    // A second frame past the limit must not leave again, hence exactly one error below.
    alice.match->onFrame();
    ASSERT_EQ(alice.map.errors.size(), 1u);
    EXPECT_EQ(alice.map.errors[0], "Unexpected server error (code 330).");
    // The empty key takes the wait popup down, so it does not stay over the main menu.
    EXPECT_EQ(alice.map.waits.back(), "");
    EXPECT_EQ(alice.match->state(), MultiMatch::State::Over);
}

// A bot match played to its end: the bot's attacks, reports and the result.
struct BotRun {
    std::vector<std::string> botWaves;
    std::string result;
    int waves = 0;
};

TEST_F(MultiMatchTest, ABotMatchWithASeedPlaysTheSameEveryTime) {
    // Each run registers a player of its own, while the seed is the same. The lambda returns a
    // BotRun, so it uses EXPECT checks: the ASSERT macros return without a value and would not
    // compile here.
    auto play = [&](const std::string& name, std::uint64_t seed) {
        BotRun run;
        auto& alice = connected(name);
        bool done = false;
        search(alice, done);
        EXPECT_TRUE(runUntil([&] { return alice.gateway->callbackCount() == 0; }));
        // With nobody else searching, moving the server's clock forward by 25 seconds brings the
        // bot match without the real wait.
        server->advanceClock(25);
        EXPECT_TRUE(runUntil([&] { return done; }));
        // The failed check above does not stop the run, so this return keeps the code below from
        // reading an empty match.
        if (!alice.found) return run;
        EXPECT_TRUE(alice.found->match.isBotMatch());
        startMatch(alice, seed);
        PingMgr ping(alice.gateway, alice.host, alice.connection.periods());
        ping.onMatchEnded = [&](const PingMgr::MatchEnd& e) { alice.match->endFromPing(e); };
        ping.startInGame(alice.match->sides(), true, alice.found->opponent.name);
        for (int wave = 0; wave < 30 && !alice.map.result; ++wave) {
            // The attack grows by four each wave, 3, then 7, then 11 monsters, so that the bot
            // falls before the limit of 30 waves. addOne asks for no gold, and Alice's own lives
            // are never lowered.
            for (int i = 0; i < 3 + 4 * wave; ++i)
                alice.match->attackData().addOne(alice.match->attackData().type("SkullRed"));
            const auto launched = alice.map.wavesLaunched.size();
            alice.match->onReadyForNextWave();
            EXPECT_TRUE(runUntil([&] {
                // The bot may already be beaten when the next wave is asked for. Waiting for the
                // launch alone would then run into the time limit.
                return alice.map.wavesLaunched.size() > launched || alice.map.result ||
                       alice.match->state() == MultiMatch::State::WaitingResult;
            }));
            if (alice.map.wavesLaunched.size() > launched)
                run.botWaves.push_back(alice.map.wavesLaunched.back());
            // Only a running wave can be reported as killed; in any other state the match is
            // ending and the wait after the loop takes over.
            if (alice.match->state() != MultiMatch::State::WaveRunning) break;
            alice.match->onWaveKilled();
            EXPECT_TRUE(runUntil([&] {
                return alice.match->state() == MultiMatch::State::Construction ||
                       alice.match->state() == MultiMatch::State::WaitingResult || alice.map.result;
            }));
        }
        EXPECT_TRUE(runUntil([&] { return alice.map.result.has_value(); }));
        // front() is safe to write here because the message is built only when the check fails,
        // which means that the list has an entry.
        EXPECT_TRUE(alice.map.errors.empty()) << alice.map.errors.front();
        run.result = alice.map.result.value_or("none");
        // The map holds the index of the last wave, starting at 0, so the number of waves is one
        // more; with no wave launched it is -1 + 1 = 0.
        run.waves = alice.map.wave + 1;
        ping.stopPing();
        return run;
    };
    const BotRun first = play("alice", 42);
    const BotRun second = play("carol", 42);
    EXPECT_EQ(first.result, "won");
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(first.waves, second.waves);
    // The texts are compared wave by wave, so two runs that merely end alike after different
    // attacks would fail.
    EXPECT_EQ(first.botWaves, second.botWaves);
    EXPECT_GE(first.waves, 1);
}

}  // namespace
