#pragma once

#include "brast/lvld/GridPoint.hpp"
#include "brast/lvld/sprites/ASprite.hpp"

#include "platform/events/Listener.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
}

namespace brast::lvld::sprites::monsters {

// An egg laid by a boss: a still sprite (no cell, never a target) that counts hatchDelay ticks down,
// plays its hatch clip mcContent during the last hatchAnimFrames of them, then hatches hatchCount
// monsters of hatchClass at its own sub-cell, one per tick while that sub-cell is free. The hatched
// monsters take the boss's level, speed factor and remaining path. A kill-all ends it without gold.
// Its boss lets it go: an egg that is not fake holds itself from init until it is destroyed.
class AEgg : public ASprite {
  public:
    static constexpr const char* LISTENER_GROUP = "AEgg";

    AEgg(std::string symbol, int column, int row, int offsetX = 0, int offsetY = 0,
         const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    ~AEgg() override;

    void setHatchData(int level, double speedFactor, const std::vector<GridPoint>& bossPath);
    void init() override;
    void destroy(DestroyReason reason) override;
    void setCell(int column, int row, bool reposition = true) override;
    void stateDefault() override;
    // One hatch: nothing while the sub-cell is held (with waitIfBusy); a monster when the cell is
    // walkable; the count goes down either way. False when it waited.
    bool tryHatch(bool waitIfBusy);
    // The egg's sub-cell.
    GridPoint subCell() const;

    int level_sub = 1;
    double speedInitFactor = 1;
    std::string hatchClass;
    int hatchDelay = 180;
    int hatchCount = 3;
    std::vector<GridPoint> path;
    int hatchAnimFrames = 0;
    double offsetSpawnMiniCellX = 0;
    double offsetSpawnMiniCellY = 0;

  protected:
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override;
    virtual void startFade();
    void stateFade();
    void onKillAll(platform::Event& event);
    void onShowMonsters(platform::Event& event);

  private:
    void unsubscribe();
    std::shared_ptr<platform::MovieClip> hatchClip_;
    std::shared_ptr<AEgg> self_;
    platform::Listener onKillAll_;
    platform::Listener onShowMonsters_;
};

}  // namespace brast::lvld::sprites::monsters
