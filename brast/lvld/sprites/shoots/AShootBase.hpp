#pragma once

#include "brast/lvld/GridPoint.hpp"
#include "brast/lvld/sprites/shoots/AShootMoving.hpp"

#include <optional>

namespace brast::lvld::sprites::shoots {

// A ballista bolt: it flies in a straight line by a fixed step, from its origin's direction, and hurts
// the first monster it meets (the one under it or up to two sub-cells above, flyers drawn one cell
// higher included). With a pierce share it goes on through its first victim and hurts the next one with
// that share, then ends; a bolt never hurts the same monster twice. It does not stop at its target
// point: it flies on until it hits or leaves the screen rectangle by a clip's size (REASON_ESCAPED).
class AShootBase : public AShootMoving {
  public:
    // origin: the point the direction is taken from (the ballista's centre); none: the start point.
    AShootBase(const std::string& art, double startX, double startY, double targetX, double targetY,
               const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
               bool fake = false, double startRotation = NO_ROTATION,
               std::optional<platform::Point> fromOrigin = std::nullopt);

    void init() override;
    void stateDefault() override;
    void hitAndFinish() override;
    void destroy(DestroyReason reason) override;

    // The sub-cell under the bolt's tip (two sub-cell heights below its position), none outside the
    // sub-grid.
    std::optional<GridPoint> probeSubCell() const;

    std::optional<platform::Point> origin;
    platform::Point velocity;
    std::optional<GridPoint> currentSubCell;
    double pierceFactor = 0;
    double slowFactor = 1;
    int slowFrames = 0;
    int boundsOffsetX = 0;
    int boundsOffsetY = 0;
    int widthTest = 0;
    int heightTest = 0;

    // The first monster hurt by a piercing bolt; none before.
    std::shared_ptr<ASprite> firstVictim() const { return firstVictim_.lock(); }

  protected:
    void moveStep() override;
    // The victim test: the first shoot target of the current sub-cell's column, rows j, j - 1 and j - 2,
    // that is not the first victim becomes the target.
    bool hasArrived() const override;

  private:
    bool findVictim();

    std::weak_ptr<ASprite> firstVictim_;
    bool pierced_ = false;
    bool escaped_ = false;
};

}  // namespace brast::lvld::sprites::shoots
