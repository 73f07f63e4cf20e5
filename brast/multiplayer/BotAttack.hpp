#pragma once
// The bot's attack of a wave in a bot match: from its gold and the share it spends on attack, an
// unlock now and then and monsters bought at random among those it can pay for.
#include "brast/multiplayer/AttackData.hpp"
#include "platform/runtime/Random.hpp"

#include <string>

namespace brast::multiplayer {

class BotAttack {
  public:
    BotAttack() = delete;

    // Fills `attack` for the coming wave and takes what it costs from `gold`; returns the compressed
    // text of the monsters sent.
    static std::string compose(AttackData& attack, int& gold, double share, int bonusLevel,
                               platform::Random& random);
};

}  // namespace brast::multiplayer
