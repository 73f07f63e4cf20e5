#pragma once

#include <functional>

#include "platform/runtime/Random.hpp"

namespace tools {

/// The term of an arithmetic-geometric series, and a random integer.
class SeriesTools {
  public:
    /// Class-level operations only: making an instance throws "dont instanciate".
    SeriesTools();

    /// u(n) of u(0) = u0, u(k + 1) = a × u(k) + b.
    static double seriesTerm(int n, double u0, double a, double b);
    /// An integer from minimum to maximum, both included, each equally likely, for r uniform in [0, 1).
    static int randomInt(int minimum, int maximum, const std::function<double()>& random);
    static int randomInt(int minimum, int maximum, platform::Random& random) {
        return randomInt(minimum, maximum, [&random] { return random.nextDouble(); });
    }
};

}  // namespace tools
