/*
 * Computes a series term directly, without iterating, and maps a random fraction onto an integer
 * range.
 */
#include "tools/SeriesTools.hpp"

#include <cmath>
#include <stdexcept>

#include "tools/Assert.hpp"

namespace tools {

SeriesTools::SeriesTools() {
    throw std::logic_error("dont instanciate");
}

double SeriesTools::seriesTerm(int n, double u0, double a, double b) {
    if (a == 0) {
        Assert::raise("SeriesTools::seriesTerm suite constante (pA==0)", 6);
        return n == 0 ? u0 : b;
    }
    if (a == 1) return u0 + b * n;
    // The limit is the fixed point of u = a × u + b. With u0 1, a 2, b 3 it is -3, and u(2) = 4 ×
    // 4 - 3 = 13.
    const double limit = b / (1 - a);
    return std::pow(a, n) * (u0 - limit) + limit;
}

int SeriesTools::randomInt(int minimum, int maximum, const std::function<double()>& random) {
    if (maximum < minimum) return minimum;
    const double span = static_cast<double>(maximum) - minimum + 1;
    double v = std::floor(random() * span);
    // Written negated so that NaN also becomes 0.
    if (!(v >= 0)) v = 0;
    if (v > span - 1) v = span - 1;
    return static_cast<int>(minimum + v);
}

}  // namespace tools
