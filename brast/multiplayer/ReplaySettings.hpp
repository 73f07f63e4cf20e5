#pragma once
// The replay speed the player chose, kept by whoever runs the replays (the game's multiplayer side) for
// as long as it lives, so that the next replay starts at the same speed.
namespace brast::multiplayer {

struct ReplaySettings {
    // Index in MultiReplayMgr::SPEED_STEPS.
    int speedIndex = 1;
};

}  // namespace brast::multiplayer
