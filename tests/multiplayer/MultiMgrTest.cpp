// ctest-label: match
// The start of a match: a found match starts its map with the match's battle host, only for a
// logged-in player and a row that names a map; the host weighs an attack for the bot with the balance
// tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "brast/multiplayer/ConnectionMgr.hpp"
#include "brast/multiplayer/MatchBattleHost.hpp"
#include "brast/multiplayer/MultiMgr.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/MonsterKindTable.hpp"
#include "net/CurlGatewayTransport.hpp"
#include "net/GatewayClient.hpp"

using namespace brast::multiplayer;

namespace {

// Builds a connection on which nobody ever logs in, which is all that these tests need; no server
// is started for it.
std::shared_ptr<ConnectionMgr> offline() {
    auto gateway = std::make_shared<net::GatewayClient>(std::make_shared<net::CurlGatewayTransport>(),
                                                        "http://127.0.0.1:9/gateway", true);
    return std::make_shared<ConnectionMgr>(gateway, "0.1");
}

TEST(MultiMgr, AMatchStartsOnlyForALoggedInPlayerWithAMap) {
    MultiMgr multi(offline());
    std::vector<brast::game::AppFlowMgr::MapStart> started;
    // The hook only records what would be started, so no map has to be loaded and an empty list
    // proves that the refusal came first.
    multi.startMap = [&](brast::game::AppFlowMgr::MapStart s) { started.push_back(std::move(s)); };
    MatchClient::Found found;
    // The row names a map, so the missing login is the only reason left for the refusal.
    found.match.mapId = "Map_1";
    EXPECT_FALSE(multi.startMatch(found)) << "nobody logged in";
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(MultiMgr::currentMatch(), nullptr);
}

TEST(MultiMgr, TheMatchHostKeepsNoMatchBeforeItsMapIsReady) {
    MatchClient::Found found;
    found.match.mapId = "Map_1";
    found.sides = {7, "1", "2", 9};
    // The three null pointers stand for a host whose map is not there yet. Every call below must
    // cope with that: questions get neutral answers, and orders do nothing.
    MatchBattleHost host(nullptr, nullptr, nullptr, found, PlayerRecord(), 1);
    EXPECT_EQ(host.match(), nullptr);
    EXPECT_EQ(host.matchMonsterBonus(), 0);
    host.giveUp();  // nothing to give up yet
    host.tellMatchLost("lost_all_lives");
    EXPECT_EQ(host.livesLeft(), 0);
    // The index before any wave is -1, not 0, since 0 is already the first wave.
    EXPECT_EQ(host.currentWaveIndex(), -1);
    EXPECT_TRUE(host.levelEnded()) << "no map: nothing runs";
}

TEST(MultiMgr, TheBotWeighsAnAttackWithTheBalanceTables) {
    using brast::rules::MathGdrValues;
    MatchBattleHost host(nullptr, nullptr, nullptr, MatchClient::Found(), PlayerRecord(), 1);
    AttackData attack;
    AttackData empty;
    // A new attack already holds two free SkullRed, so every quantity must be set to 0 to get a
    // truly empty one.
    for (auto& t : empty.types()) t.qty = 0;
    const auto none = host.measure(empty, 0, 0);
    EXPECT_EQ(none.strength, 0);
    EXPECT_EQ(none.livesAtStake, 0);
    EXPECT_EQ(none.killSeconds, 0);
    EXPECT_EQ(none.maxLivesPerMonster, 0);
    // The wave's two free SkullRed and three more.
    auto& red = attack.type("SkullRed");
    for (int k = 0; k < 3; ++k) attack.addOne(red);
    const auto values = *brast::rules::MonsterKindTable::values("SkullRed");
    // The reference sees the purchases above, so qty is 5 here: two free and three bought.
    const double prices = static_cast<double>(red.unitPrice) * red.qty;
    // One sub-level of difference counts as this many steps in the coefficient tables. A
    // difference of 1 multiplies the strength by the coefficient at that step, and -1 divides by
    // the same coefficient.
    const int step = MathGdrValues::wavesPerSubLevel();
    struct Case {
        int difference;
        double strength;
    } cases[] = {{0, MathGdrValues::monsterHpCoeff(0)},
                 {1, MathGdrValues::monsterHpCoeff(step)},
                 {-1, 1 / MathGdrValues::monsterHpCoeff(step)}};
    for (const auto& c : cases) {
        const auto m = host.measure(attack, c.difference, 0);
        // The product is cut to a whole number only at the end, as the cast around it shows;
        // rounding the price or the coefficient earlier could give another result.
        EXPECT_EQ(m.strength, static_cast<int>(prices * c.strength)) << c.difference;
        EXPECT_EQ(m.livesAtStake, values.livesTaken * red.qty);
        EXPECT_EQ(m.maxLivesPerMonster, values.livesTaken);
    }
    // This holds whatever the tables contain in detail: a weaker sender's attack must weigh less
    // than a stronger one's.
    EXPECT_LT(host.measure(attack, -1, 0).strength, host.measure(attack, 1, 0).strength);
    // The bounty is rounded for one monster first, to the nearest whole number and never below 1,
    // and only then multiplied by the quantity. A value of 2.4 would give 2 for each monster and
    // so 10 for five, not 12.
    const int bounty =
        std::max(1, static_cast<int>(std::floor(MathGdrValues::monsterGoldCoeffPerLevelType(values.level) *
                                                    MathGdrValues::monsterGoldCoeff(step) * 11 *
                                                    MathGdrValues::goldCoeffPerWaveIndex(0) * 0.5 +
                                                0.5)));
    EXPECT_EQ(host.measure(attack, 0, 1).bountyGold, red.qty * bounty) << "at the sender's level bonus";
}

}  // namespace
