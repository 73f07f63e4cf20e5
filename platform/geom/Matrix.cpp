/*
 * Composes, inverts and applies affine matrices. rotate and scale build a matrix and pass it to
 * concat, which uses multiply, so the order "first, then second" is settled in that one place.
 * Rectangles are mapped by their corners.
 */
#include "platform/geom/Matrix.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace platform {

Matrix Matrix::multiply(const Matrix& f, const Matrix& s) {
    return Matrix(f.a * s.a + f.b * s.c, f.a * s.b + f.b * s.d, f.c * s.a + f.d * s.c, f.c * s.b + f.d * s.d,
                  f.tx * s.a + f.ty * s.c + s.tx, f.tx * s.b + f.ty * s.d + s.ty);
}

void Matrix::concat(const Matrix& m) {
    *this = multiply(*this, m);
}

bool Matrix::invert() {
    double det = determinant();
    // A determinant that overflowed or is NaN is refused like 0, before anything is written.
    if (det == 0.0 || !std::isfinite(det)) return false;
    double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
    // The new linear part undoes the old translation: scale 2 with tx 10 gives na 0.5 and ntx
    // -(0.5 * 10) = -5, which takes 10 back to 0.
    double ntx = -(na * tx + nc * ty);
    double nty = -(nb * tx + nd * ty);
    *this = Matrix(na, nb, nc, nd, ntx, nty);
    return true;
}

Matrix Matrix::inverted() const {
    Matrix m = *this;
    // The result is not passed on: a singular matrix comes back as an unchanged copy.
    m.invert();
    return m;
}

void Matrix::rotate(double angle) {
    double cs = std::cos(angle), sn = std::sin(angle);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::scale(double sx, double sy) {
    concat(Matrix(sx, 0, 0, sy, 0, 0));
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double ptx, double pty) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    *this = Matrix(scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, ptx, pty);
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    return r.isEmpty() ? Rectangle{} : transformCorners(r);
}

Rectangle Matrix::transformCorners(const Rectangle& r) const {
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                  transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    // Starts from a corner, not from 0, so the bounds do not stretch to the origin.
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        rr = std::max(rr, q.x);
        t = std::min(t, q.y);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

std::string Matrix::toString() const {
    std::ostringstream s;
    s << "(a=" << a << ", b=" << b << ", c=" << c << ", d=" << d << ", tx=" << tx << ", ty=" << ty << ")";
    return s.str();
}

}  // namespace platform
