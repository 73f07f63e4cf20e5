#pragma once
// The toolkit's start-up step (tools/ and utils/): its asset base kinds and the resets of its class-level
// state. Run once at start-up through app/RegisterClasses.hpp; running it again changes nothing.
namespace platform {
class AssetLibrary;
}

namespace tools {

// Registers the "StateContainer" base kind (symbols whose children are the states a StateSwitcher shows
// one at a time) and the resets of the game configuration, listener manager, trace, loading screen,
// state table, date formatter, server clock and device, screen and folder settings (platform::StaticStates).
void registerClasses(platform::AssetLibrary& assets);

}  // namespace tools
