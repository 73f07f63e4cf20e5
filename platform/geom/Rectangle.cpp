/*
 * Compares and combines rectangles by their edges: an overlap runs from the larger left edge to
 * the smaller right one, a union the other way round. intersects relies on intersection, so the
 * two agree.
 */
#include "platform/geom/Rectangle.hpp"

#include <algorithm>
#include <sstream>

namespace platform {

bool Rectangle::containsRect(const Rectangle& r) const {
    // An empty rectangle is contained nowhere, even when its position lies inside.
    if (r.isEmpty()) return false;
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
}

bool Rectangle::intersects(const Rectangle& r) const {
    return !intersection(r).isEmpty();
}

Rectangle Rectangle::intersection(const Rectangle& r) const {
    if (isEmpty() || r.isEmpty()) return {};
    double l = std::max(x, r.x), t = std::max(y, r.y);
    double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
    // Touching edges are no overlap: 0..10 and 10..20 give l = rr = 10.
    if (rr <= l || b <= t) return {};
    return {l, t, rr - l, b - t};
}

Rectangle Rectangle::unionWith(const Rectangle& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double l = std::min(x, r.x), t = std::min(y, r.y);
    double rr = std::max(right(), r.right()), b = std::max(bottom(), r.bottom());
    return {l, t, rr - l, b - t};
}

std::string Rectangle::toString() const {
    std::ostringstream s;
    s << "(x=" << x << ", y=" << y << ", w=" << width << ", h=" << height << ")";
    return s.str();
}

}  // namespace platform
