#pragma once
// The battle host of the tests: it answers as the test tells it and records what the battle asked, so a
// test sees the calls a battle makes on the game without any hook outliving it.
#include "brast/lvld/BattleHost.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class TestBattleHost : public brast::lvld::BattleHost {
  public:
    // The answer to a first sighting of a kind; none: never a first one.
    std::function<bool(const std::string& kind)> firstSightAnswer;
    int monsterBonus = 0;
    // The player of the map; none: the players manager's.
    std::shared_ptr<brast::lvld::APlayer> mapPlayer;

    std::vector<std::string> sightings;
    std::vector<std::string> kills;
    std::vector<std::string> matchLosses;

    std::shared_ptr<brast::lvld::APlayer> player() override { return mapPlayer; }
    bool firstSight(const std::string& kind) override {
        sightings.push_back(kind);
        return firstSightAnswer ? firstSightAnswer(kind) : false;
    }
    void countKill(const std::string& kind) override { kills.push_back(kind); }
    int matchMonsterBonus() override { return monsterBonus; }
    void tellMatchLost(const std::string& reason) override { matchLosses.push_back(reason); }
};

}  // namespace test_support
