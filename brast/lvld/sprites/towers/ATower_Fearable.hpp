#pragma once

#include "brast/lvld/sprites/towers/ATower.hpp"

#include "platform/events/Listener.hpp"

namespace brast::lvld::sprites::towers {

// A tower that a ground monster frightens when it enters the tower's cell or an orthogonal neighbour:
// it stops attacking for fearFrames ticks, renewed by a share while a ground monster stays. Rage cures
// fear; flyers never frighten.
class ATower_Fearable : public ATower {
  public:
    ATower_Fearable(std::string contentClassString, int startCaseX, int startCaseY,
                    const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    ~ATower_Fearable() override;

    void occupyCells(int column, int row) override;
    void releaseCells(bool forget = false) override;
    void startFear();
    void stateFear();
    void endFear();
    bool isAfraid() const { return isStateFunction(static_cast<StateFn>(&ATower_Fearable::stateFear)); }
    void startEnrage(int ticks, bool extend = false) override;
    void endEnrage() override;
    // Its cell and the orthogonal neighbours inside the grid (cells that are gone are left out).
    std::vector<std::shared_ptr<MapCell>> fearCells() const;

    int fearFrames = 45;
    double fearRepeatFactor = 0.3;
    int fearFramesLeft = 0;

  protected:
    void unfreeze() override;
    bool groundMobileNear() const;

  private:
    void unsubscribeFearCells();
    std::vector<std::weak_ptr<MapCell>> fearCells_;
    platform::Listener onMobileEntered_;
};

}  // namespace brast::lvld::sprites::towers
