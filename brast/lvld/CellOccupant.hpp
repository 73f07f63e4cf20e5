#pragma once

#include <string>

namespace brast::lvld {

// What cells need to know of the map objects that stand on them or walk through them. The map
// sprites implement it: buildings and walls are placeables, monsters and other walkers mobiles.
// Cells hold plain pointers: an object removes itself from its cells before it goes.
class CellOccupant {
  public:
    enum class Kind {
        Other,          // neither placeable nor mobile: refused by cells
        Placeable,      // a building standing on its cells
        Wall,           // a wall (also a placeable)
        Mobile,         // a ground mobile
        FlyingMonster,  // a flying monster (also a mobile)
    };

    virtual ~CellOccupant() = default;

    virtual Kind occupantKind() const = 0;
    // Placement ghosts, display-only copies, probes and replay copies: never registered anywhere.
    virtual bool isFakeOccupant() const = 0;
    // The hit points of a wall (read for path costs).
    virtual double wallHitPoints() const { return 0.0; }
    // A name for error texts.
    virtual std::string occupantName() const = 0;

    bool isPlaceable() const { return occupantKind() == Kind::Placeable || occupantKind() == Kind::Wall; }
    bool isWall() const { return occupantKind() == Kind::Wall; }
    bool isMobile() const { return occupantKind() == Kind::Mobile || occupantKind() == Kind::FlyingMonster; }
    bool isFlyingMonster() const { return occupantKind() == Kind::FlyingMonster; }
};

}  // namespace brast::lvld
