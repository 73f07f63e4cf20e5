/*
 * Moves a shot one step per tick toward its target point and calls hitAndFinish once it is close
 * enough. stateDefault drives this: moveStep changes the clip, then hasArrived tests the new
 * position. init has to run once before the first step, because it multiplies speed by the map's
 * length scale.
 */
#include "brast/lvld/sprites/shoots/AShootMoving.hpp"

#include "brast/lvld/AMapContainer.hpp"

#include <cmath>

namespace brast::lvld::sprites::shoots {

namespace {
double degreesOf(double dx, double dy) {
    return std::atan2(dy, dx) * 180.0 / M_PI;
}
// The signed difference a - b folded into (-180, 180].
double angleDiff(double a, double b) {
    // fmod keeps the sign of a - b, so one correction is enough: 350 - 10 = 340 becomes -20.
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
}  // namespace

void AShootMoving::init() {
    speed *= AMapContainer::layout().lengthScale;
    AShoot::init();
}

void AShootMoving::stateDefault() {
    // The first tick only sets the flag, yet arrival is still tested, so a shot that starts on its
    // target hits at once.
    if (!startedMoving)
        startedMoving = true;
    else
        moveStep();
    if (destroyReason) return;
    if (hasArrived()) hitAndFinish();
}

bool AShootMoving::hasArrived() const {
    return std::abs(targetPixX - x()) < ARRIVAL_TOLERANCE && std::abs(targetPixY - y()) < ARRIVAL_TOLERANCE;
}

void AShootMoving::faceTarget() {
    if (auto clip = displayClip()) clip->setRotation(degreesOf(targetPixX - x(), targetPixY - y()));
}

void AShootMoving::moveStep() {
    auto clip = displayClip();
    if (!clip) return;
    const double dx = targetPixX - clip->x(), dy = targetPixY - clip->y();
    const double length = std::hypot(dx, dy);
    if (turnRate < 0) {
        // Landing exactly on the point prevents overshoot and keeps a zero length out of the
        // divisions below.
        if (length <= speed) {
            clip->setX(targetPixX);
            clip->setY(targetPixY);
        } else {
            clip->setX(clip->x() + dx / length * speed);
            clip->setY(clip->y() + dy / length * speed);
        }
        return;
    }
    const double a = degreesOf(dx, dy);
    const double heading = clip->rotation();
    const double diff = angleDiff(heading, a);  // where the heading stands from a
    const double g = std::abs(diff);
    double next;
    // With turnRate 11 and a = 0, heading 8 snaps to 0, heading 40 turns to 29, and heading 90 is
    // pulled straight to 55.
    if (g <= turnRate)
        next = a;
    else if (g > MAX_OFF_ANGLE)
        next = a + (diff > 0 ? MAX_OFF_ANGLE : -MAX_OFF_ANGLE);
    else
        next = heading - (diff > 0 ? turnRate : -turnRate);
    clip->setRotation(next);
    if (speed >= length) {
        clip->setX(targetPixX);
        clip->setY(targetPixY);
    } else {
        const double rad = next * M_PI / 180.0;
        clip->setX(clip->x() + std::cos(rad) * speed);
        clip->setY(clip->y() + std::sin(rad) * speed);
    }
}

}  // namespace brast::lvld::sprites::shoots
