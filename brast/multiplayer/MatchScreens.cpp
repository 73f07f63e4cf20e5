/*
 * Logs the calls a match makes on its screens and keeps the wait text, wave data and errors, so a
 * match can run without a display.
 */
#include "brast/multiplayer/MatchScreens.hpp"

namespace brast::multiplayer {

void MatchScreens::showWaiting(const std::string& text) {
    waitText_ = text;
    calls.push_back(text.empty() ? "wait closed" : "wait " + text);
}

void MatchScreens::showEndOfWave(const EndOfWave& wave, std::function<void()> closed) {
    endOfWaves.push_back(wave);
    calls.push_back("end of wave " + std::to_string(wave.waveNumber));
    // Runs inside this call, after the wave is recorded; an empty function is skipped.
    if (closed) closed();
}

void MatchScreens::matchStarted(const MatchStart& start) {
    calls.push_back("match started against " + start.opponent.name);
}

void MatchScreens::leaveWithError(const std::string& text) {
    errors.push_back(text);
    calls.push_back("error " + text);
}

}  // namespace brast::multiplayer
