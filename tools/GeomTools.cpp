/*
 * Works out distances, angles, bounds tests, steps along vectors and rotations. The angle methods
 * take the size of a turn from diffAngleDeg or diffAngleRad and its direction from the file-local
 * increases(), while the stepping methods scale a difference vector and add it to the start. The
 * only state is sharedMovePoint, which each stepTowardShared call overwrites.
 */
#include "tools/GeomTools.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace tools {

namespace {
constexpr double kPi = std::numbers::pi;

// Integer tests truncate their real arguments toward zero first.
inline long long ti(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<long long>(std::trunc(v));
}
}  // namespace

GeomTools::GeomTools() {
    throw std::runtime_error("dont instanciate");
}

double GeomTools::clamp(double value, double low, double high) {
    return std::max(low, std::min(high, value));
}

double GeomTools::distanceEucl(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

double GeomTools::distanceEuclDO(const platform::DisplayObject& a, const platform::DisplayObject& b) {
    return distanceEucl(a.x() - b.x(), a.y() - b.y());
}

double GeomTools::distanceManhattan(double dx, double dy) {
    return std::fabs(dx) + std::fabs(dy);
}

double GeomTools::mod0(double a, double m) {
    // fmod keeps the sign of a, so -30 with m = 360 gives -30 here, and adding m once makes it
    // 330.
    double r = std::fmod(a, m);
    if (r < 0) r += m;
    return r;
}

double GeomTools::radToDeg(double a) {
    return a * 180.0 / kPi;
}
double GeomTools::degToRad(double a) {
    return a * kPi / 180.0;
}

bool GeomTools::isInRect(double x, double y, double w, double h) {
    // Truncation widens the range at both ends: x = -0.5 becomes 0 and is inside, and with w = 10
    // so is 10.9, while 11 is outside.
    long long ix = ti(x), iy = ti(y), iw = ti(w), ih = ti(h);
    return ix >= 0 && ix <= iw && iy >= 0 && iy <= ih;
}

bool GeomTools::isInGrid(double x, double y, double w, double h) {
    long long ix = ti(x), iy = ti(y), iw = ti(w), ih = ti(h);
    return ix >= 0 && ix < iw && iy >= 0 && iy < ih;
}

bool GeomTools::isInDOSize(double x, double y, const platform::DisplayObject& d) {
    long long ix = ti(x), iy = ti(y), iw = ti(d.width()), ih = ti(d.height());
    return ix >= 0 && ix <= iw && iy >= 0 && iy <= ih;
}

bool GeomTools::isInDOBounds(double x, double y, const platform::DisplayObject& d) {
    // Position and size are truncated separately before they are added: x = 1.6 with width 2.6
    // gives the range 1 to 3, not 1 to 4.
    long long ix = ti(x), iy = ti(y), dx = ti(d.x()), dy = ti(d.y());
    long long dw = ti(d.width()), dh = ti(d.height());
    return dx <= ix && ix <= dx + dw && dy <= iy && iy <= dy + dh;
}

void GeomTools::clampPointToRect(platform::Point& p, const platform::Rectangle& r, double w, double h) {
    auto roundHalfUp = [](double v) { return std::floor(v + 0.5); };
    if (p.x < r.left())
        p.x = roundHalfUp(r.left());
    else if (p.x > r.right() - w)
        p.x = roundHalfUp(r.right() - w);
    if (p.y < r.top())
        p.y = roundHalfUp(r.top());
    else if (p.y > r.bottom() - h)
        p.y = roundHalfUp(r.bottom() - h);
}

double GeomTools::angleDeg(double dx, double dy) {
    return radToDeg(std::atan2(dy, dx));
}
double GeomTools::angleRad(double dx, double dy) {
    return std::atan2(dy, dx);
}

double GeomTools::diffAngleDeg(double a, double b) {
    // 350 and 10 differ by 340, which becomes 20. Inputs should lie within 360 of each other, as a
    // raw difference of 400 comes out as -40.
    double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

double GeomTools::diffAngleDegMod0(double a, double b) {
    return diffAngleDeg(mod0(a, 360.0), mod0(b, 360.0));
}

double GeomTools::diffAngleRad(double a, double b) {
    double d = std::fabs(a - b);
    return d > kPi ? 2 * kPi - d : d;
}

namespace {
// The direction rule shared by the turning operations, on the values as given.
bool increases(double a, double b, double half) {
    // Below b, rising is the shorter way only under half a turn; above b, only when the gap is
    // over half, because the way up then passes the wrap. From 350 to 10 the gap is 340, so the
    // angle increases. Equal angles and an exact half turn give false.
    if (a < b) return b - a < half;
    return !(a - b <= half);
}
}  // namespace

bool GeomTools::turnsPositiveDeg(double a, double b) {
    if (a < 0) a += 360.0;
    if (b < 0) b += 360.0;
    return increases(a, b, 180.0);
}

bool GeomTools::turnsPositiveRad(double a, double b) {
    if (a < 0) a += 2 * kPi;
    if (b < 0) b += 2 * kPi;
    return increases(a, b, kPi);
}

double GeomTools::moveAngleDeg(double a, double b, double step) {
    // Returning b itself ends the turn on the target without overshoot. Otherwise the result may
    // leave 0 to 360: from 358 to 10 by 5 gives 363.
    if (diffAngleDeg(a, b) <= step) return b;
    return increases(a, b, 180.0) ? a + step : a - step;
}

double GeomTools::moveAngleDegMod0(double a, double b, double step) {
    if (diffAngleDegMod0(a, b) <= step) return b;
    return increases(a, b, 180.0) ? a + step : a - step;
}

double GeomTools::moveAngleDegWithLag(double a, double b, double step, double lag) {
    double d = diffAngleDeg(a, b);
    if (d <= step) return b;
    bool up = increases(a, b, 180.0);
    // When too far behind, a jumps to lag short of b: from 0 to 90 with step 10 and lag 30 gives
    // 60. From 70 the gap is 20, so it takes the plain step to 80.
    if (d > lag) return up ? b - lag : b + lag;
    return up ? a + step : a - step;
}

platform::Point GeomTools::moveTowardCapped(double x0, double y0, double dx, double dy, double maxLen) {
    double len = distanceEucl(dx, dy);
    if (len > maxLen) {
        double k = maxLen / len;
        dx *= k;
        dy *= k;
    }
    return platform::Point{x0 + dx, y0 + dy};
}

platform::Point GeomTools::moveAlongExact(double x0, double y0, double dx, double dy, double len) {
    double l = distanceEucl(dx, dy);
    if (l == 0) return platform::Point{x0, y0};
    double k = len / l;
    return platform::Point{x0 + dx * k, y0 + dy * k};
}

namespace {
void stepInto(platform::Point& out, double x0, double y0, double dx, double dy, double step) {
    double l = std::sqrt(dx * dx + dy * dy);
    // The target is nearer than the step, so NaN in x marks arrival and y carries the unused
    // length: (3, 4) with step 7 leaves 2. Test x with isnan, since NaN equals nothing.
    if (l < step) {
        out.x = std::numeric_limits<double>::quiet_NaN();
        out.y = step - l;
        return;
    }
    // Handled apart so that a zero vector with step 0 returns the start instead of dividing zero
    // by zero.
    if (l == step) {
        out.x = x0 + dx;
        out.y = y0 + dy;
        return;
    }
    double k = step / l;
    out.x = x0 + dx * k;
    out.y = y0 + dy * k;
}
}  // namespace

platform::Point GeomTools::stepToward(double x0, double y0, double dx, double dy, double step) {
    platform::Point p{0, 0};
    stepInto(p, x0, y0, dx, dy, step);
    return p;
}

void GeomTools::stepTowardShared(double x0, double y0, double dx, double dy, double step) {
    stepInto(sharedMovePoint, x0, y0, dx, dy, step);
}

platform::Point GeomTools::getVector(double angle, double len) {
    return platform::Point{len * std::cos(angle), len * std::sin(angle)};
}

platform::Point GeomTools::moveAlongAngle(double x0, double y0, double dx, double dy, double angle,
                                          double len) {
    if (len >= distanceEucl(dx, dy)) return platform::Point{x0 + dx, y0 + dy};
    platform::Point v = getVector(angle, len);
    return platform::Point{x0 + v.x, y0 + v.y};
}

platform::Matrix GeomTools::rotatedMatrix(const platform::DisplayObject& obj, const platform::Point& local,
                                          double angleDegrees) {
    platform::Matrix m = obj.matrix();
    // The pivot in parent space has to be taken before m changes. Moving it to the origin,
    // rotating and moving it back leaves it fixed; rotating alone would swing it around the
    // parent's origin.
    platform::Point p = m.transformPoint(local);
    m.translate(-p.x, -p.y);
    m.rotate(degToRad(angleDegrees));
    m.translate(p.x, p.y);
    return m;
}

void GeomTools::rotateAroundPoint(platform::DisplayObject& obj, const platform::Point& local,
                                  double angleDegrees) {
    obj.setMatrix(rotatedMatrix(obj, local, angleDegrees));
}

platform::Point GeomTools::rotatedPosition(const platform::DisplayObject& obj, const platform::Point& local,
                                           double angleDegrees) {
    platform::Matrix m = rotatedMatrix(obj, local, angleDegrees);
    return platform::Point{m.tx, m.ty};
}

}  // namespace tools
