/*
 * Records three kinds of tutorial notice as lines of text, appended to calls in the order they
 * arrive.
 */
#include "brast/game/TutorialLink.hpp"

namespace brast::game {

void TutorialLink::onMapStart(const std::string& mapId, int level) {
    calls.push_back("onMapStart " + mapId + " " + std::to_string(level));
}

void TutorialLink::onNextWave(int waveIndex) {
    calls.push_back("onNextWave " + std::to_string(waveIndex));
}

void TutorialLink::showStep(int step, int subStep) {
    // Step 3 alone gives "showStep 3"; with subStep 2, "showStep 3 2".
    calls.push_back("showStep " + std::to_string(step) + (subStep ? " " + std::to_string(subStep) : ""));
}

}  // namespace brast::game
