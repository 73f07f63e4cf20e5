/*
 * Answers bounds and hit queries from the shape's own Graphics; while that is empty, the
 * accumulated bounds stay as they were and no point hits.
 */
#include "platform/display/Shape.hpp"

namespace platform {

Shape::Shape() = default;
Shape::~Shape() = default;

void Shape::collectBounds(const Matrix& toSpace, bool withStroke, Rectangle& acc) const {
    if (!graphics_.empty()) acc = acc.unionWith(graphics_.boundsUnder(toSpace, withStroke));
}

bool Shape::hitTestLocal(const Point& local, bool shapeFlag) const {
    if (graphics_.empty()) return false;
    return shapeFlag ? graphics_.hitTest(local.x, local.y)
                     : graphics_.bounds(true).contains(local.x, local.y);
}

}  // namespace platform
