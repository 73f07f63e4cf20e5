#pragma once

#include <string>
#include <vector>

namespace brast::game {

// What the map being played and the level manager ask of the tutorial: the start of a map (its build
// limits and start-of-map hint), whether that hint is open, the wave that comes next, and the tutorial
// steps tied to the map's readiness (step 0) and to each wave's end (the ended wave's number).
//
// This class is the interface and, until the tutorial exists, its stand-in: it keeps each call in
// `calls` ("showStep 3"). The tutorial derives from it.
class TutorialLink {
  public:
    virtual ~TutorialLink() = default;

    virtual void onMapStart(const std::string& mapId, int level);
    virtual bool startHintOpen() const { return false; }
    virtual void onNextWave(int waveIndex);
    virtual void showStep(int step, int subStep = 0);
    // The tower menu: whether the tutorial lets the player take that upgrade (class, level index), whether
    // a guided step runs now, and the step's advance after the player acted in the menu.
    virtual bool isUpgradeAllowed(const std::string& /*buildingClass*/, int /*level*/) const { return true; }
    virtual bool stepRunning() const { return false; }
    virtual void tutorialNext() {}

    std::vector<std::string> calls;
};

}  // namespace brast::game
