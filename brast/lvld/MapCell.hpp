#pragma once

#include "brast/lvld/CellOccupant.hpp"

#include "platform/events/EventDispatcher.hpp"
#include "platform/geom/Rectangle.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brast::lvld {

class MapSubCell;

// One cell of the battle map: its kind, base path cost, buildability flags and the sprites standing
// on it or walking through it. Dispatches MOBILE_ENTERED when a ground mobile registers.
class MapCell : public platform::EventDispatcher {
  public:
    static constexpr int COST_GROUND = 10;
    static constexpr int COST_ROAD = 10;
    static constexpr int COST_ROAD_BORDER = 20;
    static constexpr int COST_BLOCKED = -300;
    static constexpr int COST_BLOCKED_SHORE = -250;
    static constexpr int DEFAULT_WALL_PATH_WEIGHT = 35;
    // The wall weight of pathCost when none is given: the running battle's, read and set as an int (the
    // developer panel may change it during a map; every battle starts at DEFAULT_WALL_PATH_WEIGHT).
    class WallPathWeight {
      public:
        operator int() const;
        const WallPathWeight& operator=(int weight) const;
    };
    static constexpr WallPathWeight wallPathWeight{};
    static constexpr const char* MOBILE_ENTERED = "MapCell.MOBILE_ENTERED";

    MapCell() = default;
    ~MapCell() override = default;

    std::string kind;
    bool unitForbidden = false;
    bool wallForbidden = false;
    bool isStart = false;

    virtual void init(int i, int j, int cost = -1);
    int i() const { return i_; }
    int j() const { return j_; }
    int xPix() const { return xPix_; }
    int yPix() const { return yPix_; }
    int baseCost() const { return baseCost_; }

    // The cost of walking into the cell: with a wall, 10 + w x (hit points of the first wall) / 100
    // truncated, w being `weight` when it is 0 or more, else wallPathWeight; otherwise baseCost.
    virtual int pathCost(int weight = -1) const;

    bool isBuildableAll() const;
    bool isBuildableUnit() const;
    bool isBuildableWall() const;

    virtual void addSprite(CellOccupant* sprite);
    virtual void removeSprite(CellOccupant* sprite, bool propagate = true, bool keepPlaceable = false);

    virtual bool hasMobile() const { return !mobiles_.empty(); }
    bool hasGroundMobile() const;
    virtual bool hasPlaceable() const { return !placeables_.empty(); }
    virtual bool hasWall() const { return !walls_.empty(); }
    virtual CellOccupant* getPlaceable() const { return placeables_.empty() ? nullptr : placeables_.front(); }
    virtual CellOccupant* getWall() const { return walls_.empty() ? nullptr : walls_.front(); }
    CellOccupant* firstFlyer() const;
    // The live list: callers read it and never change it.
    const std::vector<CellOccupant*>& getMobiles() const { return mobiles_; }
    const std::vector<CellOccupant*>& placeables() const { return placeables_; }
    const std::vector<CellOccupant*>& walls() const { return walls_; }

    // The rectangle in map coordinates; raised: 1 pixel right, a third of a cell minus 1 up, 2 pixels
    // smaller each way.
    platform::Rectangle getMapRect(bool raised) const;

    virtual void addSubCell(const std::shared_ptr<MapSubCell>& subCell);
    const std::vector<std::shared_ptr<MapSubCell>>& subCells() const { return subCells_; }

    virtual void destroy(bool withSubCells);

  protected:
    void setIJ(int i, int j);
    void updatePixelPos();
    // The wall rule over `walls` with `base` as the cost without a wall.
    static int costWithWalls(const std::vector<CellOccupant*>& walls, int base, int weight);
    std::string describe(const CellOccupant* sprite) const;

    int i_ = 0;
    int j_ = 0;
    int xPix_ = 0;
    int yPix_ = 0;
    int baseCost_ = -1;
    std::vector<std::shared_ptr<MapSubCell>> subCells_;
    std::vector<CellOccupant*> mobiles_;
    std::vector<CellOccupant*> placeables_;
    std::vector<CellOccupant*> walls_;
};

}  // namespace brast::lvld
