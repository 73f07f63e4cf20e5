#pragma once

#include "brast/lvld/BattleHost.hpp"

#include <string>

namespace brast::game {

// The host the game hands to the battle of a campaign map: the player's record of the monsters met and
// killed is the human player's of the players manager.
class CampaignHost : public lvld::BattleHost {
  public:
    bool firstSight(const std::string& kind) override;
    void countKill(const std::string& kind) override;
};

}  // namespace brast::game
