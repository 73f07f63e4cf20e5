#pragma once
// The asset base kinds that the symbol catalogue names, registered once at start-up
// (app/RegisterClasses.hpp).
namespace platform {
class AssetLibrary;
}

namespace brast::parseid {

// The inventory's empty icon and stat lines, whose screens are not written yet (the clips of map objects
// are registered by brast/lvld/sprites).
void registerClasses(platform::AssetLibrary& assets);

}  // namespace brast::parseid
