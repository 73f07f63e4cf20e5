// ctest-label: match
// The start of a match: a found match starts its map with the match's battle host, only for a
// logged-in player and a row that names a map.
#include <gtest/gtest.h>

#include "brast/multiplayer/ConnectionMgr.hpp"
#include "brast/multiplayer/MatchBattleHost.hpp"
#include "brast/multiplayer/MultiMgr.hpp"
#include "net/CurlGatewayTransport.hpp"
#include "net/GatewayClient.hpp"

using namespace brast::multiplayer;

namespace {

std::shared_ptr<ConnectionMgr> offline() {
    auto gateway = std::make_shared<net::GatewayClient>(std::make_shared<net::CurlGatewayTransport>(),
                                                        "http://127.0.0.1:9/gateway", true);
    return std::make_shared<ConnectionMgr>(gateway, "0.1");
}

TEST(MultiMgr, AMatchStartsOnlyForALoggedInPlayerWithAMap) {
    MultiMgr multi(offline());
    std::vector<brast::game::AppFlowMgr::MapStart> started;
    multi.startMap = [&](brast::game::AppFlowMgr::MapStart s) { started.push_back(std::move(s)); };
    MatchClient::Found found;
    found.match.mapId = "Map_1";
    EXPECT_FALSE(multi.startMatch(found)) << "nobody logged in";
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(MultiMgr::currentMatch(), nullptr);
}

TEST(MultiMgr, TheMatchHostKeepsNoMatchBeforeItsMapIsReady) {
    MatchClient::Found found;
    found.match.mapId = "Map_1";
    found.sides = {7, "1", "2", 9};
    MatchBattleHost host(nullptr, nullptr, nullptr, found, PlayerRecord(), 1);
    EXPECT_EQ(host.match(), nullptr);
    EXPECT_EQ(host.matchMonsterBonus(), 0);
    host.giveUp();  // nothing to give up yet
    host.tellMatchLost("lost_all_lives");
    EXPECT_EQ(host.livesLeft(), 0);
    EXPECT_EQ(host.currentWaveIndex(), -1);
    EXPECT_TRUE(host.levelEnded()) << "no map: nothing runs";
}

}  // namespace
