#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

namespace tools {

// Stateless operations on numbers, points, angles and matrices, in screen coordinates (x to the
// right, y down). Angles are degrees unless the name ends in Rad; the angle of a vector (dx, dy) is
// atan2(dy, dx), so positive angles turn clockwise on screen, like a display object's rotation.
// Directions are always given as differences dx, dy (x first).
class GeomTools {
  public:
    // Class-level operations only: making an instance throws "dont instanciate".
    GeomTools();

    static constexpr double SQRT2 = 1.41421356;
    // The origin; never change it.
    static constexpr platform::Point ZERO_POINT{0.0, 0.0};
    // Where stepTowardShared writes its result; read it at once.
    static inline platform::Point sharedMovePoint{0.0, 0.0};

    // max(low, min(high, value)): low when low > high.
    static double clamp(double value, double low, double high);
    static double distanceEucl(double dx, double dy);
    // Between the positions of two display objects (first minus second).
    static double distanceEuclDO(const platform::DisplayObject& a, const platform::DisplayObject& b);
    static double distanceManhattan(double dx, double dy);
    // The remainder with m added when it is negative: in [0, m) for m > 0.
    static double mod0(double a, double m);
    static double radToDeg(double a);
    static double degToRad(double a);

    // Integer tests: the real arguments are truncated toward zero first.
    static bool isInRect(double x, double y, double w, double h);  // 0 <= x <= w, 0 <= y <= h
    static bool isInGrid(double x, double y, double w, double h);  // 0 <= x < w, 0 <= y < h
    static bool isInDOSize(double x, double y, const platform::DisplayObject& d);
    static bool isInDOBounds(double x, double y, const platform::DisplayObject& d);
    // Moves a point outside [left, right - w] x [top, bottom - h] onto the edge, rounded; a
    // coordinate inside is left as it is.
    static void clampPointToRect(platform::Point& p, const platform::Rectangle& r, double w = 0,
                                 double h = 0);

    static double angleDeg(double dx, double dy);
    static double angleRad(double dx, double dy);
    // |a - b|, or 360 minus it above 180 (not normalised).
    static double diffAngleDeg(double a, double b);
    // The same after bringing both into [0, 360): always in [0, 180].
    static double diffAngleDegMod0(double a, double b);
    static double diffAngleRad(double a, double b);
    // Whether the shorter turn from a to b increases the angle (180 apart or equal: false).
    static bool turnsPositiveDeg(double a, double b);
    static bool turnsPositiveRad(double a, double b);
    // a turned toward b by at most step (not normalised).
    static double moveAngleDeg(double a, double b, double step);
    static double moveAngleDegMod0(double a, double b, double step);
    // a turned toward b by step, but never left more than lag behind b.
    static double moveAngleDegWithLag(double a, double b, double step, double lag);

    // (x0, y0) plus (dx, dy) shortened to maxLen.
    static platform::Point moveTowardCapped(double x0, double y0, double dx, double dy, double maxLen);
    // (x0, y0) plus (dx, dy) scaled to exactly len (a zero vector gives the start).
    static platform::Point moveAlongExact(double x0, double y0, double dx, double dy, double len);
    // (x0, y0) plus (dx, dy) scaled to step; a vector shorter than step gives (NaN, leftover).
    static platform::Point stepToward(double x0, double y0, double dx, double dy, double step);
    // The same into sharedMovePoint, without allocating.
    static void stepTowardShared(double x0, double y0, double dx, double dy, double step);
    // (len cos angle, len sin angle), angle in radians.
    static platform::Point getVector(double angle, double len);
    // The target when len reaches it, else (x0, y0) plus getVector(angle, len).
    static platform::Point moveAlongAngle(double x0, double y0, double dx, double dy, double angle,
                                          double len);

    // The object's matrix turned by angleDegrees about `local` (a point of its own space), which
    // stays in place in the parent.
    static platform::Matrix rotatedMatrix(const platform::DisplayObject& obj, const platform::Point& local,
                                          double angleDegrees);
    static void rotateAroundPoint(platform::DisplayObject& obj, const platform::Point& local,
                                  double angleDegrees);
    // Where the object's origin would be after that turn.
    static platform::Point rotatedPosition(const platform::DisplayObject& obj, const platform::Point& local,
                                           double angleDegrees);
};

}  // namespace tools
