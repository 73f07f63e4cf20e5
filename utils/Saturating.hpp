#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

namespace utils {

// Integer sums that stop at the limits of their type instead of wrapping around: resources, experience,
// points and counts of the game that a long run or a hostile input could push past them.
class Saturating {
  public:
    Saturating() = delete;

    // v kept within the range of T.
    template <class T>
    static constexpr T clampTo(std::int64_t v) {
        static_assert(std::is_integral_v<T> && std::is_signed_v<T>, "a signed integer type");
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()))
            return std::numeric_limits<T>::min();
        if (v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        return static_cast<T>(v);
    }

    // a + b kept within the range of T.
    template <class T>
    static constexpr T add(T a, std::int64_t b) {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(static_cast<std::int64_t>(a), b, &sum))
            return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
        return clampTo<T>(sum);
    }
};

}  // namespace utils
