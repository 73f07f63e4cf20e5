#pragma once

#include "platform/geom/Point.hpp"

#include <string>

namespace platform {

// An axis-aligned rectangle; width or height <= 0 is empty.
struct Rectangle {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    constexpr Rectangle() = default;
    constexpr Rectangle(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {right(), bottom()}; }
    Point size() const { return {width, height}; }

    bool isEmpty() const { return !(width > 0.0) || !(height > 0.0); }
    void setEmpty() { x = y = width = height = 0.0; }

    // Left and top edges inside, right and bottom edges outside.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const;
    bool intersects(const Rectangle& r) const;
    // Empty (all zero) when they do not overlap.
    Rectangle intersection(const Rectangle& r) const;
    // The smallest rectangle holding both; an empty one does not count.
    Rectangle unionWith(const Rectangle& r) const;

    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    void inflate(double dx, double dy) {
        x -= dx;
        y -= dy;
        width += 2 * dx;
        height += 2 * dy;
    }
    bool equals(const Rectangle& r) const {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    friend bool operator==(const Rectangle& a, const Rectangle& b) { return a.equals(b); }

    std::string toString() const;
};

}  // namespace platform
