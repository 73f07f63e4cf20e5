/*
 * Passes a sound's name to the running battle's host and returns the host's answer.
 */
#include "brast/lvld/sprites/effects/BattleSound.hpp"

#include "brast/lvld/Battle.hpp"
#include "brast/lvld/BattleHost.hpp"

namespace brast::lvld::sprites::effects {

bool BattleSound::play(const std::string& name) {
    return Battle::runningHost().playSound(name);
}

}  // namespace brast::lvld::sprites::effects
