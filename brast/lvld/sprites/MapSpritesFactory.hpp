#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace brast::lvld {
class APlayer;
}

namespace brast::lvld::sprites {

class ABuilding;

// Turns the pre-placed cell kinds of an authored map ("Wall2", "Archer3b", "Mage4b" ...) into the
// player's buildings at the start of a level: the class of the kind's family and branch, the level and
// branch indexes of its upgrade end, the content symbol of that level and, past level 1, the kind's whole
// upgrade table as description.
class MapSpritesFactory {
  public:
    static constexpr std::array<const char*, 3> ALL_TOWERS{"Fantassin", "Archer", "Mage"};
    static constexpr std::array<const char*, 4> ALL_BUILDINGS{"Fantassin", "Archer", "Mage", "Wall"};
    static constexpr std::array<const char*, 6> ALL_UPGRADE_END{"1", "2", "3a", "4a", "3b", "4b"};

    MapSpritesFactory() = delete;

    // The building of the cell kind on (column, row) for the owner, initialised; none for a kind that
    // makes no building (an unknown kind is reported).
    static std::shared_ptr<ABuilding> createFromCellKind(const std::string& kind, int column, int row,
                                                         const std::shared_ptr<lvld::APlayer>& owner,
                                                         bool sellable = false, bool countsForPrice = false);
    // The map container's pre-placed buildings, through its hook, which keeps them alive while it stands.
    static void install();
};

}  // namespace brast::lvld::sprites
