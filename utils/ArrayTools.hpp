#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Random.hpp"

namespace utils {

/// List operations. Random choices take a source of uniform numbers in [0, 1), so that callers pass the
/// stream they draw from (the battle's, the view's, a test's seeded one).
class ArrayTools {
  public:
    ArrayTools() = delete;

    using Random01 = std::function<double()>;

    template <class T>
    static std::vector<T> copyOf(const std::vector<T>& list) {
        return list;
    }

    /// A new list with the same elements in a random order; every order is equally likely.
    template <class T>
    static std::vector<T> shuffled(const std::vector<T>& list, const Random01& random) {
        std::vector<T> rest = list;
        std::vector<T> out;
        out.reserve(list.size());
        while (!rest.empty()) {
            const std::size_t r = pick(rest.size(), random());
            out.push_back(std::move(rest[r]));
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(r));
        }
        return out;
    }

    template <class T>
    static std::vector<T> shuffled(const std::vector<T>& list, platform::Random& random) {
        return shuffled(list, Random01([&random] { return random.nextDouble(); }));
    }

    template <class T>
    static void swap(std::vector<T>& list, std::size_t i, std::size_t j) {
        std::swap(list.at(i), list.at(j));
    }

    /// A grid of integers given as a list of columns: one line per index of the first column, holding a tab
    /// and the value of every column at that index; each line ends with a line feed.
    static std::string vvIntToString(const std::vector<std::vector<int>>& columns);

    /// floor(r × count), kept inside [0, count − 1]: each index equally likely for a uniform r in [0, 1).
    static std::size_t pick(std::size_t count, double r);
};

}  // namespace utils
