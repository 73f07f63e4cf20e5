/*
 * Hands the frame-rate meter a getter and a setter for the play switch, and registers one named
 * reset that runs the sound manager's, the music manager's and the switches' in that order.
 */
#include "sound/RegisterClasses.hpp"

#include "platform/runtime/StaticStates.hpp"
#include "sound/MusicMgr.hpp"
#include "sound/QuorlSound.hpp"
#include "sound/SoundMgrGetTimer.hpp"
#include "tools/FpsMeter.hpp"

namespace sound {

void registerClasses() {
    tools::FpsMeter::setPerfSwitch(
        {[] { return QuorlSound::PERF_PLAY(); }, [](bool on) { QuorlSound::setPERF_PLAY(on); }});
    platform::StaticStates::add("sound::SoundMgrGetTimer", [] {
        SoundMgrGetTimer::resetForTests();
        MusicMgr::resetForTests();
        QuorlSound::resetSwitches();
    });
}

}  // namespace sound
