#pragma once
// The sound layer's start-up step: the frame-rate meter's hold on the performance switch and the resets
// of the sound manager, the music manager and the play switches (platform::StaticStates). Running it
// again changes nothing.
namespace sound {

void registerClasses();

}  // namespace sound
