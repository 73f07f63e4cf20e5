#pragma once

namespace platform {

// The volume and pan of a channel. Volume 1 plays a sound as recorded; more is louder (the mix is clipped);
// pan runs from -1 (left only) through 0 (both sides at full volume) to 1 (right only).
struct SoundTransform {
    double volume = 1;
    double pan = 0;

    // The gains of the two sides: the far side falls linearly with the pan, the near side stays.
    double leftGain() const { return volume * (pan > 0 ? 1 - pan : 1); }
    double rightGain() const { return volume * (pan < 0 ? 1 + pan : 1); }
};

}  // namespace platform
