#pragma once

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/AuthoredMapReader.hpp"
#include "brast/lvld/CellStartDesc.hpp"
#include "brast/lvld/GridPoint.hpp"
#include "brast/lvld/WeightedPathFinder.hpp"

#include "platform/events/Listener.hpp"
#include "platform/runtime/Random.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brast::lvld {
class APlayer;
}

namespace brast::lvld {

// The playable map built from an authored map symbol (Map_<n>): every cell gets the kind, base cost and
// build bans of its clip, the monster starts and goals are collected in reading order (column by column,
// each column from the top), the two weighted path finders of the walking monsters are made, the wave
// layout is kept for the level manager, and at level start the player receives the start gold.
//
// The map is read as data by AuthoredMapReader; its authoring faults are developer assertions and the
// map is built as far as the data allows (an unknown kind is impassable and reported with its cell).
class MapContainer : public AMapContainer {
  public:
    static constexpr int DEFAULT_START_GOLD = 350;
    static constexpr double MULTI_START_GOLD_FACTOR = 1.7;

    // What the map being played tells the container before the level starts.
    struct PlaySettings {
        bool multiplayer = false;
        bool hardcore = false;
    };

    // Later parts of the level plug in here; each is optional. The base ballistae (one per goal, or
    // one on the authored place), the pre-placed buildings of the cell kinds (called for every cell,
    // column by column, unless a saved game is resumed), a replacement of the decor move into the
    // sprites layer, the tutorial's cells and the match's start gold.
    struct Hooks {
        std::function<void(MapContainer&, const std::vector<GridPoint>& ballistaCells, bool authoredPlace)>
            placeBaseShooters;
        std::function<void(const std::string& kind, int column, int row,
                           const std::shared_ptr<lvld::APlayer>& player)>
            createFromCellKind;
        std::function<void(MapContainer&)> moveDecorToSpritesLayer;
        std::function<void(int column, int row, int stepIndex)> addTutorialCell;
        std::function<void(int startGold)> tellMatchStartGold;
        // Run first on a click of the map: a tower being moved goes back where it started.
        std::function<void()> onMapClickStart;
        // Run after a building's click action (the tutorial's step that waits for it).
        std::function<void()> onPlaceableClicked;
    };
    static constexpr const char* LISTENER_GROUP = "MapContainer";
    static inline Hooks hooks;

    // The map's path finders; made by init, dropped by destroyContent.
    static inline std::unique_ptr<WeightedPathFinder> cellFinder;
    static inline std::unique_ptr<WeightedPathFinder> windowFinder;

    MapContainer() = default;
    ~MapContainer() override = default;

    static MapContainer* getCurrent();

    void init(std::shared_ptr<platform::DisplayObject> mapSymbol, bool fullSetUp = true) override;
    void onGameReady(bool resumingSavedGame) override;

    PlaySettings settings;
    // The battle's random stream (random starts); the game injects its seeded one.
    std::shared_ptr<platform::Random> random = std::make_shared<platform::Random>(1);

    int getMonsterStartsLength() const { return static_cast<int>(monsterStarts_.size()); }
    // The start of that index; -1 picks one uniformly at random. Throws std::out_of_range for an index
    // outside the list (or any index on a map without starts).
    const CellStartDesc& getMonsterStart(int index = -1) const;
    const std::vector<CellStartDesc>& monsterStarts() const { return monsterStarts_; }
    int getGoalsLength() const { return static_cast<int>(goals_.size()); }
    const GridPoint& getGoal(int index) const;
    const std::vector<GridPoint>& goals() const { return goals_; }
    bool hasFlyingStart() const { return hasFlyingStart_; }

    // The authored wave layout: whether the map has one, and wave k of every start, each sorted by tick.
    bool hasAuthoredWaves() const { return authored_.hasWaves; }
    const std::vector<std::vector<AuthoredWaveSpawn>>& authoredWaves() const { return waves_; }
    // The map's value fields as authored ("txtGold" -> "400").
    const std::map<std::string, std::string>& values() const { return authored_.values; }
    // Authoring faults met while reading.
    const std::vector<std::string>& problems() const { return authored_.problems; }

    // The start gold of the player (see onGameReady), from txtGold or 350, the match factor, the
    // start-gold skill and the hardcore factor.
    int computeStartGold(const lvld::APlayer* player) const;

    void placeBaseShooters();
    // The containers of the background mcBG move into the sprites layer where they stand, each sorted by
    // its anchor (its mcRepere, else the bottom centre of its bounds): depth = -(anchor y), truncated.
    void moveDecorToSpritesLayer();
    // Developer text: the starts and the goals.
    std::string toString_Desc() const;
    void destroyContent() override;
    // The click action of the placeable on the cell under the pointer (a third of a cell lower, so that a
    // tap on the upper part of a building's picture finds its cell).
    void onMapClick();

  protected:
    std::optional<Grid2D<AuthoredCell>> readAuthoredCells(
        const std::shared_ptr<platform::DisplayObject>& map) override;
    int initCell(MapCell& cell, const AuthoredCell& authored, int i, int j) override;

  private:
    AuthoredMap authored_;
    std::vector<std::vector<AuthoredWaveSpawn>> waves_;
    std::vector<CellStartDesc> monsterStarts_;
    std::vector<GridPoint> goals_;
    bool hasFlyingStart_ = false;
    platform::Listener clickListener_;
};

}  // namespace brast::lvld
