/*
 * Holds two doubles that serve as a position or a vector. The operators and distance go through
 * add, subtract, equals and length, so a change to one of these reaches them too.
 */
#pragma once

#include <cmath>
#include <string>

namespace platform {

struct Point {
    double x = 0.0;
    double y = 0.0;

    constexpr Point() = default;
    constexpr Point(double px, double py) : x(px), y(py) {}

    double length() const { return std::sqrt(x * x + y * y); }
    Point add(const Point& o) const { return {x + o.x, y + o.y}; }
    Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    // Scales the vector to the given length (a zero vector stays zero).
    void normalize(double thickness = 1.0) {
        // Taken before x and y change: (3, 4) has length 5, and thickness 10 makes it (6, 8).
        double len = length();
        if (len > 0.0) {
            x = x / len * thickness;
            y = y / len * thickness;
        }
    }
    // Exact, with no tolerance for rounding; a NaN coordinate makes a point unequal even to
    // itself.
    bool equals(const Point& o) const { return x == o.x && y == o.y; }

    static double distance(const Point& a, const Point& b) { return a.subtract(b).length(); }
    // f = 1 gives a, f = 0 gives b.
    static Point interpolate(const Point& a, const Point& b, double f) {
        return {b.x + (a.x - b.x) * f, b.y + (a.y - b.y) * f};
    }
    // Angle in radians.
    static Point polar(double len, double angle) { return {len * std::cos(angle), len * std::sin(angle)}; }

    friend Point operator+(const Point& a, const Point& b) { return a.add(b); }
    friend Point operator-(const Point& a, const Point& b) { return a.subtract(b); }
    friend bool operator==(const Point& a, const Point& b) { return a.equals(b); }

    std::string toString() const;
};

}  // namespace platform
