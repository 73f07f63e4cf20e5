/*
 * Records drawing calls as a command list and answers bounds and hit tests from a polygon version
 * of it. The public drawing methods normalise their arguments and hand a command to push, which
 * bumps the version and drops the cached geometry. The first bounds or hitTest call after a change
 * replays the list through Builder, which flattens curves into short segments and gathers fills,
 * lines and extents; later calls reuse that result. Copies share one command list until one of
 * them is changed, but each builds its own geometry.
 */
#include "platform/display/Graphics.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Segments per quadratic curve; a cubic takes twice as many.
constexpr int kCurveSteps = 16;
// Points on a full circle or ellipse. A rounded corner takes a quarter of them, so this must stay
// divisible by 4.
constexpr int kRoundSteps = 64;

// One run of line with a single width. When closed, the edge from the last point back to the first
// is implied and the first point is not repeated.
struct Polyline {
    std::vector<Point> points;
    // Half the line width, raised to at least 0.5 by Builder so that a thin line can still be hit.
    double halfWidth = 0.5;
    bool closed = false;
};

}  // namespace

// The drawing flattened into polygons: fills (even-odd over their subpaths) and stroked lines.
struct Graphics::Geometry {
    struct Fill {
        std::vector<std::vector<Point>> subpaths;
    };
    // One entry per begun fill. Subpaths in the same entry can cut holes in each other; separate
    // entries are tested independently.
    std::vector<Fill> fills;
    std::vector<Polyline> strokes;
    Rectangle shapeRect;   // every drawn point
    Rectangle strokeRect;  // stroked points grown by half the line width
};

namespace {

// The replay state while commands are turned into geometry: the pen, the open fill and the current
// line. A null subpath or stroke means that the next segment starts a new one at the pen.
struct Builder {
    Graphics::Geometry* g = nullptr;  // not owned
    bool fillOpen = false;
    double lineHalf = -1.0;  // < 0: no line
    Point pen;
    // This and stroke point into vectors of the geometry, so they must be reset or set again
    // whenever an append could move their target.
    std::vector<Point>* subpath = nullptr;
    Polyline* stroke = nullptr;
    bool anyShape = false, anyStroke = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double sMinX = 0, sMinY = 0, sMaxX = 0, sMaxY = 0;

    void addShapePoint(const Point& p) {
        if (!anyShape) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            anyShape = true;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // The line extent grows by the true half width, not the 0.5 minimum used for hits. With a
        // half width of 2, a point at x = 10 covers 8 to 12.
        if (lineHalf >= 0) {
            double h = lineHalf;
            if (!anyStroke) {
                sMinX = p.x - h;
                sMaxX = p.x + h;
                sMinY = p.y - h;
                sMaxY = p.y + h;
                anyStroke = true;
            } else {
                sMinX = std::min(sMinX, p.x - h);
                sMaxX = std::max(sMaxX, p.x + h);
                sMinY = std::min(sMinY, p.y - h);
                sMaxY = std::max(sMaxY, p.y + h);
            }
        }
    }

    void closeFill() {
        fillOpen = false;
        subpath = nullptr;
    }
    // Leaves the line alone, so an outline runs on unbroken when a new fill begins in the middle
    // of it.
    void openFill() {
        closeFill();
        g->fills.emplace_back();
        fillOpen = true;
    }
    void segmentTo(const Point& p) {
        // Happens when a fill begins, or a closed shape is drawn, after the pen was placed: the
        // new subpath starts at the current pen.
        if (fillOpen && !subpath) newSubpathFillOnly(pen);
        if (lineHalf >= 0 && !stroke) {
            g->strokes.push_back(Polyline{{pen}, std::max(lineHalf, 0.5), false});
            stroke = &g->strokes.back();
        }
        if (subpath) subpath->push_back(p);
        if (stroke) stroke->points.push_back(p);
        // The start is added here because moveTo does not touch the extents; a move that no
        // segment follows leaves the bounds unchanged.
        addShapePoint(pen);
        addShapePoint(p);
        pen = p;
    }
    void newSubpathFillOnly(const Point& start) {
        g->fills.back().subpaths.emplace_back();
        subpath = &g->fills.back().subpaths.back();
        subpath->push_back(start);
    }
    // A closed outline (rect, circle ...) added as its own subpath.
    void closedShape(const std::vector<Point>& pts) {
        if (pts.empty()) return;
        // Joining the open fill is what makes holes: a circle drawn inside a rectangle of the same
        // fill is crossed twice by the even-odd test and so counts as outside.
        if (fillOpen) g->fills.back().subpaths.push_back(pts);
        if (lineHalf >= 0) g->strokes.push_back(Polyline{pts, std::max(lineHalf, 0.5), true});
        for (const Point& p : pts) addShapePoint(p);
        // The pen and the open subpath are not continued by a closed shape.
        subpath = nullptr;
        // The pen itself stays put, so a following lineTo starts from where it was before the
        // shape.
        stroke = nullptr;
    }
};

// Appends the points without repeating the first; the closing edge is left to the user of the
// list.
void ellipsePoints(double cx, double cy, double rx, double ry, std::vector<Point>& out) {
    for (int i = 0; i < kRoundSteps; ++i) {
        double t = 2.0 * std::numbers::pi * i / kRoundSteps;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

// Merges the lambdas into one visitor for std::visit, with overload resolution picking the one for
// the command's type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

double distanceToSegment(const Point& p, const Point& a, const Point& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // The projection of p onto the line, as a fraction of the segment; a zero-length segment takes
    // 0 and measures to a. Clamping makes the ends round: for a = (0,0), b = (10,0), p = (13,4), t
    // goes from 1.3 to 1 and the distance is 5.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    return std::sqrt(qx * qx + qy * qy);
}

}  // namespace

Graphics::Graphics() = default;
Graphics::~Graphics() = default;
// Shares the command list and leaves the geometry unset, since the cache has a single owner.
Graphics::Graphics(const Graphics& other) : commands_(other.commands_), version_(other.version_ + 1) {}
Graphics& Graphics::operator=(const Graphics& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

const std::vector<GraphicsCommand>& Graphics::noCommands() {
    static const std::vector<GraphicsCommand> none;
    return none;
}

// Copy on write: a list that other drawings also hold is cloned before the append, so they never
// see the new command. Every change must go through here, clear or copyFrom, or the cached
// geometry and the version go stale.
void Graphics::push(GraphicsCommand c) {
    if (!commands_)
        commands_ = std::make_shared<std::vector<GraphicsCommand>>();
    else if (commands_.use_count() > 1)
        commands_ = std::make_shared<std::vector<GraphicsCommand>>(*commands_);
    commands_->push_back(std::move(c));
    ++version_;
    geometry_.reset();
}

void Graphics::clear() {
    // Only a sole owner may empty the list in place; otherwise the other holders would lose their
    // drawing, so this one just lets go of it.
    if (commands_ && commands_.use_count() == 1)
        commands_->clear();  // kept for the next drawing
    else
        commands_.reset();
    ++version_;
    geometry_.reset();
}

void Graphics::copyFrom(const Graphics& other) {
    commands_ = other.commands_;
    // Counts on from this object's own version instead of taking the other's, so the number still
    // grows for whoever caches by it.
    ++version_;
    geometry_.reset();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    push(GfxBeginFill{color & 0xFFFFFFu, alpha});
}

void Graphics::beginGradientFill(GradientType type, std::vector<std::uint32_t> colors,
                                 std::vector<double> alphas, std::vector<double> ratios,
                                 const Matrix& matrix) {
    push(GfxBeginGradientFill{type, std::move(colors), std::move(alphas), std::move(ratios), matrix});
}

void Graphics::endFill() {
    push(GfxEndFill{});
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    // Written as a negation so that NaN, which fails every comparison, also ends up as -1. A
    // thickness of 0 passes and keeps lines on.
    if (!(thickness >= 0)) thickness = -1.0;
    push(GfxLineStyle{thickness, color & 0xFFFFFFu, alpha});
}

void Graphics::moveTo(double x, double y) {
    push(GfxMoveTo{x, y});
}
void Graphics::lineTo(double x, double y) {
    push(GfxLineTo{x, y});
}
void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    push(GfxCurveTo{cx, cy, ax, ay});
}
void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    push(GfxCubicCurveTo{c1x, c1y, c2x, c2y, ax, ay});
}
void Graphics::drawRect(double x, double y, double w, double h) {
    push(GfxDrawRect{x, y, w, h});
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // A negative corner height, which is also the default, means the same as the corner width.
    if (eh < 0) eh = ew;
    push(GfxDrawRoundRect{x, y, w, h, ew, eh});
}
void Graphics::drawCircle(double x, double y, double r) {
    push(GfxDrawCircle{x, y, r});
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
    push(GfxDrawEllipse{x, y, w, h});
}

// Builds the cache on first use, even though it is const. The returned reference holds only until
// the next change to the drawing.
const Graphics::Geometry& Graphics::geometry() const {
    if (geometry_) return *geometry_;
    geometry_ = std::make_unique<Geometry>();
    Builder b;
    b.g = geometry_.get();
    // Pointers into the geometry vectors must survive push_back: reserve generously.
    const std::vector<GraphicsCommand>& list = commands();
    // Each command opens at most one fill and starts at most one line, so neither vector
    // reallocates during the replay and the pointers in Builder stay good.
    geometry_->fills.reserve(list.size() + 1);
    geometry_->strokes.reserve(list.size() * 2 + 1);
    for (const GraphicsCommand& cmd : list) {
        std::visit(
            Overloaded{
                [&](const GfxBeginFill&) { b.openFill(); },
                [&](const GfxBeginGradientFill&) { b.openFill(); },
                [&](const GfxEndFill&) { b.closeFill(); },
                [&](const GfxLineStyle& l) {
                    b.lineHalf = l.thickness >= 0 ? l.thickness / 2.0 : -1.0;
                    // Ends the current run, because a polyline has one width. The fill's subpath
                    // carries on through a style change.
                    b.stroke = nullptr;
                },
                [&](const GfxMoveTo& m) {
                    b.pen = {m.x, m.y};
                    b.subpath = nullptr;
                    b.stroke = nullptr;
                    if (b.fillOpen) b.newSubpathFillOnly(b.pen);
                },
                [&](const GfxLineTo& l) {
                    b.segmentTo({l.x, l.y});
                },
                [&](const GfxCurveTo& c) {
                    // Saved first because segmentTo moves the pen at every step, while the formula
                    // needs the original start.
                    Point p0 = b.pen;
                    for (int i = 1; i <= kCurveSteps; ++i) {
                        double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
                        b.segmentTo({u * u * p0.x + 2 * u * t * c.controlX + t * t * c.anchorX,
                                     u * u * p0.y + 2 * u * t * c.controlY + t * t * c.anchorY});
                    }
                    // The exact extremes of the curve for the bounds.
                    for (int axis = 0; axis < 2; ++axis) {
                        double a0 = axis ? p0.y : p0.x, a1 = axis ? c.controlY : c.controlX,
                               a2 = axis ? c.anchorY : c.anchorX;
                        double den = a0 - 2 * a1 + a2;
                        if (den == 0) continue;
                        // Where the derivative on this axis is zero. For start 0, control 10,
                        // anchor 5: den = -15, t = 2/3, and the peak is about 6.67, which falls
                        // between the sampled steps. A den of 0 means even progress along the
                        // axis, and a t outside 0 to 1 means the ends are the extremes.
                        double t = (a0 - a1) / den;
                        if (t <= 0 || t >= 1) continue;
                        double u = 1 - t;
                        b.addShapePoint({u * u * p0.x + 2 * u * t * c.controlX + t * t * c.anchorX,
                                         u * u * p0.y + 2 * u * t * c.controlY + t * t * c.anchorY});
                    }
                },
                [&](const GfxCubicCurveTo& c) {
                    Point p0 = b.pen;
                    for (int i = 1; i <= kCurveSteps * 2; ++i) {
                        double t = static_cast<double>(i) / (kCurveSteps * 2), u = 1 - t;
                        double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                        b.segmentTo({w0 * p0.x + w1 * c.control1X + w2 * c.control2X + w3 * c.anchorX,
                                     w0 * p0.y + w1 * c.control1Y + w2 * c.control2Y + w3 * c.anchorY});
                    }
                },
                [&](const GfxDrawRect& r) {
                    b.closedShape({{r.x, r.y},
                                   {r.x + r.width, r.y},
                                   {r.x + r.width, r.y + r.height},
                                   {r.x, r.y + r.height}});
                },
                [&](const GfxDrawRoundRect& r) {
                    // The ellipse sizes are full diameters, capped so that opposite corners cannot
                    // overlap: at width 100, an ellipse width of 20 gives a radius of 10, and 300
                    // gives 50.
                    double rx = std::min(std::abs(r.ellipseWidth) / 2, std::abs(r.width) / 2);
                    double ry = std::min(std::abs(r.ellipseHeight) / 2, std::abs(r.height) / 2);
                    std::vector<Point> pts;
                    if (rx <= 0 || ry <= 0) {
                        pts = {{r.x, r.y},
                               {r.x + r.width, r.y},
                               {r.x + r.width, r.y + r.height},
                               {r.x, r.y + r.height}};
                    } else {
                        const double l = r.x + rx, rr = r.x + r.width - rx;
                        const double t = r.y + ry, bt = r.y + r.height - ry;
                        // Corner centres in the order the angle sweeps them from 0: right and
                        // bottom, left and bottom, left and top, right and top. The order must
                        // match k below, or the outline would cross itself.
                        const double cx[4] = {rr, l, l, rr}, cy[4] = {bt, bt, t, t};
                        const int q = kRoundSteps / 4;
                        for (int k = 0; k < 4; ++k) {
                            // Includes both ends of the quarter turn, so each corner gives 17
                            // points and the straight sides are simply the joins between
                            // neighbouring corners.
                            for (int i = 0; i <= q; ++i) {
                                double a = std::numbers::pi / 2 * (k + static_cast<double>(i) / q);
                                pts.push_back({cx[k] + rx * std::cos(a), cy[k] + ry * std::sin(a)});
                            }
                        }
                    }
                    b.closedShape(pts);
                },
                [&](const GfxDrawCircle& c) {
                    std::vector<Point> pts;
                    ellipsePoints(c.x, c.y, c.radius, c.radius, pts);
                    b.closedShape(pts);
                    // Exact bounds.
                    b.addShapePoint({c.x - c.radius, c.y - c.radius});
                    b.addShapePoint({c.x + c.radius, c.y + c.radius});
                },
                [&](const GfxDrawEllipse& e) {
                    std::vector<Point> pts;
                    ellipsePoints(e.x + e.width / 2, e.y + e.height / 2, e.width / 2, e.height / 2, pts);
                    b.closedShape(pts);
                    // Two opposite corners are enough, as addShapePoint sorts them by minimum and
                    // maximum: x = 10 with width -4 still covers 6 to 10.
                    b.addShapePoint({e.x, e.y});
                    b.addShapePoint({e.x + e.width, e.y + e.height});
                },
            },
            cmd);
    }
    // Without any drawn point the rectangles keep their default value.
    if (b.anyShape) geometry_->shapeRect = Rectangle(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY);
    if (b.anyStroke)
        geometry_->strokeRect = Rectangle(b.sMinX, b.sMinY, b.sMaxX - b.sMinX, b.sMaxY - b.sMinY);
    return *geometry_;
}

Rectangle Graphics::bounds(bool withStroke) const {
    const Geometry& g = geometry();
    return withStroke ? g.shapeRect.unionWith(g.strokeRect) : g.shapeRect;
}

Rectangle Graphics::boundsUnder(const Matrix& m, bool withStroke) const {
    const Geometry& g = geometry();
    Rectangle local = withStroke ? g.shapeRect.unionWith(g.strokeRect) : g.shapeRect;
    if (local.width <= 0 && local.height <= 0) return {};
    // A line along one axis has zero width or height: its corners still count.
    return m.transformCorners(local);
}

// Tries fills first, then lines, and takes no account of colour or alpha.
bool Graphics::hitTest(double x, double y) const {
    const Geometry& g = geometry();
    for (const auto& fill : g.fills) {
        bool inside = false;
        for (const auto& path : fill.subpaths) {
            const std::size_t n = path.size();
            if (n < 3) continue;
            // Walks each edge from j to i, starting with the one from the last point to the first,
            // so an open subpath counts as closed.
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const Point& a = path[i];
                const Point& c = path[j];
                // Counts edges that cross the horizontal through y to the right of the point.
                // Treating one end as exclusive counts a shared corner once and skips level edges,
                // so the division below never has a zero divisor. In a square from 0 to 10, the
                // point (5,5) passes only the edge at x = 10 and is inside.
                if ((a.y > y) != (c.y > y)) {
                    double cross = (c.x - a.x) * (y - a.y) / (c.y - a.y) + a.x;
                    if (x < cross) inside = !inside;
                }
            }
        }
        if (inside) return true;
    }
    const Point p{x, y};
    for (const Polyline& s : g.strokes) {
        const std::size_t n = s.points.size();
        if (n == 1 && Point::distance(p, s.points[0]) <= s.halfWidth) return true;
        for (std::size_t i = 1; i < n; ++i) {
            if (distanceToSegment(p, s.points[i - 1], s.points[i]) <= s.halfWidth) return true;
        }
        // The closing edge, which the loop above does not reach.
        if (s.closed && n > 2 && distanceToSegment(p, s.points[n - 1], s.points[0]) <= s.halfWidth)
            return true;
    }
    return false;
}

}  // namespace platform
