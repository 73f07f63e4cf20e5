#pragma once
// Turns authored maps (MapSource) into symbols of the art model:
//   Map_<n> (package maps_lvld, reference pixels): the cell layer mcCases, the wave layout mcWaves, the
//     ballista place mcBaliste and the value fields txtGold, txtMapLvl, txtMonstersLvl, txtCoeffGold and
//     txtCoeffGoldMin;
//   MapContainer_content<n> (package map_<n>_gfx, drawn at every width): the ground picture and the decor,
//     which the map being played puts into the map as its background mcBG;
//   the wave markers wave.MonsterFake_<Kind> that the wave layout places.
#include <string>

#include "gen/assetgen/ArtModel.hpp"
#include "gen/assetgen/Families.hpp"
#include "gen/assetgen/MapSource.hpp"

namespace tools::assetgen {

class MapWriter {
  public:
    static constexpr double kCellWidth = 106, kCellHeight = 96;
    // Wave k of a start (from 1) lies this far above wave k - 1: the bottom-most is wave 1.
    static constexpr double kWaveStep = 60;
    // A marker this far left of its wave's origin enters 1.5 ticks later.
    static constexpr double kTicksPerPixel = 1.5;
    static constexpr const char* kMapPackage = "maps_lvld";

    explicit MapWriter(Library& lib) : lib_(lib), fam_(lib) {}

    // The wave markers, once before the maps.
    void writeMarkers();
    // The symbols of one map; throws std::runtime_error naming the map file on art that it misses.
    void write(const MapDef& map);

  private:
    void ensurePackage(const std::string& name, bool outside);
    std::string startGroup(const MapStart& start);

    Library& lib_;
    Families fam_;
};

}  // namespace tools::assetgen
