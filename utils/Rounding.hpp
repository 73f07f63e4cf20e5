#pragma once

#include <cmath>

namespace utils {

/// The game's rounding rules: to the nearest whole number with halves toward plus infinity, truncation
/// toward zero when a real number is stored into an integer, and two decimals.
class Rounding {
  public:
    Rounding() = delete;

    static double round(double v) { return std::floor(v + 0.5); }
    static int roundInt(double v) { return static_cast<int>(std::floor(v + 0.5)); }
    static double trunc(double v) { return std::trunc(v); }
    static int truncInt(double v) { return static_cast<int>(std::trunc(v)); }
    static double round2(double v) { return std::floor(v * 100.0 + 0.5) / 100.0; }
};

}  // namespace utils
