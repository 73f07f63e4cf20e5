#pragma once

#include "brast/lvld/Grid2D.hpp"

#include <string>
#include <string_view>

namespace brast::lvld {

class AMapContainer;

// A text form of a map grid for tests and debugging: one line per row, one letter per cell kind.
//
//   B Buildable      R RoadCenter     r RoadBorder        G Goal      S Start   s StartNoFlying
//   X Blocked        x BlockedRivage  U UnbuildableOnly   W UnbuildableWallOnly T Tuto
//   w Wall1          f Fantassin1     a Archer1           m Mage1     ? any other kind
//
// Pre-placed kinds of any level write as their letter and read back as level 1.
class GridText {
  public:
    GridText() = delete;

    static char letterOfKind(std::string_view kind);
    // The kind of a letter; throws std::invalid_argument for a letter that names none.
    static std::string kindOfLetter(char letter);

    // Cell kinds [column][row] from the text: blank lines and spaces are skipped; every row must have
    // the same length (std::invalid_argument otherwise).
    static Grid2D<std::string> parseKinds(std::string_view text);
    static std::string toText(const Grid2D<std::string>& kinds);
    // The kinds of a built map, with "o" where a ground mobile holds any sub-cell of the cell and "#"
    // where a wall stands.
    static std::string toText(const AMapContainer& map, bool showOccupants = false);
    // A cost grid, one line per row, values right-aligned in 5 characters.
    static std::string costText(const CostGrid& costs);
};

}  // namespace brast::lvld
