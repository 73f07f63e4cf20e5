#pragma once

#include <optional>
#include <string>

#include "brast/lvld/GridPoint.hpp"

namespace brast::game {

// What the map being played, its level manager, the map container and the HUD ask of the tutorial. The
// game hands its tutorial (brast/gui/TutorialMgr) to each battle in the battle's links; this base is the
// quiet answer of a battle played without one (headless runs and tests): every building and level is
// allowed, no map is guided and no hint is ever open.
class TutorialLink {
  public:
    virtual ~TutorialLink() = default;

    // The map starts (made, not yet loaded): its build limits and its start-of-map hint.
    virtual void onMapStart(const std::string& mapId, int level) {
        (void)mapId;
        (void)level;
    }
    // Whether the start-of-map hint is open (the monster level notice waits for it).
    virtual bool startHintOpen() const { return false; }
    // The next-wave button was pressed; the wave with that index is about to start.
    virtual void onNextWave(int waveIndex) { (void)waveIndex; }
    // The map is ready (step 0) or the wave with that number ended (step = its number).
    virtual void showStep(int step, int subStep = 0) {
        (void)step;
        (void)subStep;
    }
    // A cell of kind "Tuto" read while the map is parsed, with the index its name gives.
    virtual void registerTutorialCell(int column, int row, int index) {
        (void)column;
        (void)row;
        (void)index;
    }

    // Whether the player may build (level 0) or upgrade to that 0-based level of the building class.
    virtual bool isLevelAllowed(const std::string& buildingClass, int level) const {
        (void)buildingClass;
        (void)level;
        return true;
    }
    // The guided map's state: whether the map is guided, the cell on which the step wants the next
    // building, whether the step waits for a choice in the tower menu or for a tap on a building.
    virtual bool isGuidedMap() const { return false; }
    virtual std::optional<lvld::GridPoint> targetCell() const { return std::nullopt; }
    virtual bool isTowerMenuStep() const { return false; }
    virtual bool isWaitingForBuildingTap() const { return false; }

    // What the HUD tells: a building was put on that cell; the action bar is back in place after a
    // drag; a building on the map was tapped (its menu is open); an upgrade choice of the tower menu was
    // taken.
    virtual void buildingPlaced(int column, int row) {
        (void)column;
        (void)row;
    }
    virtual void barBackIn() {}
    virtual void buildingTapped() {}
    virtual void towerMenuChoiceTaken() {}
};

}  // namespace brast::game
