/*
 * Joins a replay record into text, without the "$" that ReplayData::write puts after its records.
 */
#include "brast/lvld/replay/ReplayAction.hpp"

namespace brast::lvld::replay {

std::string ReplayAction::toText() const {
    return action + " " + std::to_string(frame) + " " + std::to_string(i) + " " + std::to_string(j) + " " +
           std::to_string(id);
}

}  // namespace brast::lvld::replay
