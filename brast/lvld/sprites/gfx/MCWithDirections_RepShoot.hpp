#pragma once

#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"

#include "platform/geom/Point.hpp"

#include <memory>
#include <optional>

namespace brast::lvld::sprites::gfx {

// A unit clip whose states carry the muzzle marker "mcRepShoot": its origin is where shots leave and
// its rotation their angle (mirrored on the left side). The marker is read once per state instance,
// once the clip is on the stage, and then removed.
class MCWithDirections_RepShoot : public MCWithDirections {
  public:
    MCWithDirections_RepShoot() = default;
    ~MCWithDirections_RepShoot() override;

    // In the sprites layer's coordinates; none when the state has no marker.
    const std::optional<platform::Point>& muzzlePoint() const { return muzzlePoint_; }
    double muzzleAngle() const { return muzzleAngle_; }
    void destroy() override;

  protected:
    void onAnimState(const std::shared_ptr<platform::DisplayObject>& state) override;

  private:
    void readMuzzle(const std::shared_ptr<platform::DisplayObject>& state);
    void onAddedToStage();

    std::optional<platform::Point> muzzlePoint_;
    double muzzleAngle_ = 0;
    platform::Listener onAdded_;
    bool waitingStage_ = false;
};

}  // namespace brast::lvld::sprites::gfx
