#pragma once

#include "brast/lvld/sprites/gfx/MCWithStates.hpp"

#include "platform/geom/Point.hpp"

#include <memory>
#include <optional>

namespace brast::lvld::sprites::gfx {

// A state clip whose states carry the muzzle marker "mcRepShoot" (the ballistae). The angle adds the
// rotation of mcContent, which the ballista turns to aim; the marker stays (hidden) and is read
// again after every turn.
class MCWithStates_RepShoot : public MCWithStates {
  public:
    MCWithStates_RepShoot() = default;
    ~MCWithStates_RepShoot() override;

    const std::optional<platform::Point>& muzzlePoint() const { return muzzlePoint_; }
    double muzzleAngle() const { return muzzleAngle_; }
    // Reads the muzzle of the state (the current one when none is given); waits for the stage first.
    void updateMuzzle(std::shared_ptr<platform::DisplayObject> state = nullptr);
    void destroy() override;

  protected:
    void onNewState(const std::shared_ptr<platform::DisplayObject>& state) override;

  private:
    void onAddedToStage();

    std::optional<platform::Point> muzzlePoint_;
    double muzzleAngle_ = 0;
    platform::Listener onAdded_;
    bool waitingStage_ = false;
};

}  // namespace brast::lvld::sprites::gfx
