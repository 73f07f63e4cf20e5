#pragma once

#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

#include <string>

namespace platform {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    constexpr Matrix() = default;
    constexpr Matrix(double pa, double pb, double pc, double pd, double ptx, double pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    void identity() { *this = Matrix(); }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

    // this = this followed by m (apply this first, then m).
    void concat(const Matrix& m);
    // The matrix that applies `first`, then `second`.
    static Matrix multiply(const Matrix& first, const Matrix& second);
    // Inverts in place; a singular matrix is left unchanged and false is returned.
    bool invert();
    Matrix inverted() const;
    double determinant() const { return a * d - b * c; }

    // These apply after the current transform. Angles in radians.
    void rotate(double angle);
    void scale(double sx, double sy);
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    // Scale, then rotate, then translate.
    void createBox(double scaleX, double scaleY, double rotation = 0.0, double ptx = 0.0, double pty = 0.0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The axis-aligned bounds of the transformed rectangle (empty stays empty).
    Rectangle transformRect(const Rectangle& r) const;
    // The axis-aligned bounds of the four transformed corners, also of a rectangle with zero width
    // or height (a line along one axis).
    Rectangle transformCorners(const Rectangle& r) const;

    bool equals(const Matrix& m) const {
        return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
    }
    friend bool operator==(const Matrix& l, const Matrix& r) { return l.equals(r); }

    std::string toString() const;
};

}  // namespace platform
