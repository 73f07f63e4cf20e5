#pragma once

#include "brast/lvld/GridPoint.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brast::lvld {

// Boolean masks over grid cells, indexed [column][row]: rectangles, disks, rings, sectors, diamonds,
// crosses, masks stretched to a footprint, rotation and trimming.
//
// Every shape is made once per set of arguments and cached for the whole run; the makers hand out the
// cached object itself, which callers only read (copyMask gives a mask of one's own).
class GridShapeUtils {
  public:
    using BoolMask = std::vector<std::vector<bool>>;
    using MaskPtr = std::shared_ptr<const BoolMask>;

    // The shapes that scaledMask can stretch.
    enum class Maker { Rectangle, Disk, DiskNoCentre, Ring, Sector, SectorNoCentre, Diamond, Cross };

    GridShapeUtils() = delete;

    static MaskPtr getRectangleByWH(int w, int h, bool fill = true, bool rebuild = false);
    static MaskPtr disk(int d);
    static MaskPtr diskNoCentre(int d);
    // Throws "inner>=outer" unless inner < outer.
    static MaskPtr ring(int inner, int outer);
    static MaskPtr sector(int d, double angle);
    static MaskPtr sectorNoCentre(int d, double angle);
    static MaskPtr diamond(int r);
    static MaskPtr cross(int r);
    // The maker's mask for a footprint of cellsX by cellsY cells; throws ">0" below 1. Arguments as the
    // maker takes them: Rectangle (w, h, fill), Disk (d), DiskNoCentre (d), Ring (inner, outer),
    // Sector and SectorNoCentre (d, angle), Diamond (r), Cross (r).
    static MaskPtr scaledMask(Maker maker, int cellsX, int cellsY, const std::vector<double>& arguments);

    // A square mask turned by `degrees` about its centre (not cached); throws when not square.
    static BoolMask rotateMask(const BoolMask& mask, double degrees);
    // Removes the empty outer columns and rows in place; a mask with no true cell stays as it is.
    static void trimMask(BoolMask& mask);
    static BoolMask copyMask(const BoolMask& mask) { return mask; }
    static GridPoint maskCentre(const BoolMask& mask);
    static bool isInsideMask(const BoolMask& mask, int x, int y);
    static bool maskAt(const BoolMask& mask, int x, int y);
    static bool inCentredSpan(int i, int c, double r);
    static bool inMiddleSpan(int i, int n, double s);
    // Row by row: a line break, then "X" or a blank per column.
    static std::string toStringBooleanVector2D(const BoolMask& mask);
    static void traceMask(const BoolMask&) {}

  private:
    static MaskPtr make(Maker maker, const std::vector<double>& arguments);
};

}  // namespace brast::lvld
