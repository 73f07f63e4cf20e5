#pragma once

#include "brast/lvld/BattleHost.hpp"

#include <string>

namespace brast::game {

// The host the game hands to the battle of a campaign map: the player's record of the monsters met and
// killed is the human player's of the players manager; the tutorial is the one of the battle's links.
class CampaignHost : public lvld::BattleHost {
  public:
    // The battle's named sounds go to the sound manager once it is up; a map that is not ready yet
    // (being set up or restored) stays silent.
    bool playSound(const std::string& name) override;
    bool firstSight(const std::string& kind) override;
    void countKill(const std::string& kind) override;
    // The battle's tutorial (its links) takes the tutorial cells and the taps on buildings.
    void tutorialCell(int column, int row, int index) override;
    void buildingTapped() override;
};

}  // namespace brast::game
