#pragma once
// The asset base kinds that the symbol catalogue names, registered once at start-up
// (app/RegisterClasses.hpp).
namespace platform {
class AssetLibrary;
}

namespace brast::parseid {

// The clips of map objects (a facing per direction or a state per look, each also with a repeated
// shooting animation) and the inventory's empty icon and stat lines.
void registerClasses(platform::AssetLibrary& assets);

}  // namespace brast::parseid
