/*
 * Turns a random number into a list index and lays out columns of integers as tab-separated rows.
 */
#include "utils/ArrayTools.hpp"

namespace utils {

std::size_t ArrayTools::pick(std::size_t count, double r) {
    if (count == 0) return 0;
    if (!(r > 0.0)) return 0;  // also NaN
    const double scaled = std::floor(r * static_cast<double>(count));
    // Compared as doubles before the cast, so an r of 1 or more gives the last index.
    if (scaled >= static_cast<double>(count)) return count - 1;
    return static_cast<std::size_t>(scaled);
}

std::string ArrayTools::vvIntToString(const std::vector<std::vector<int>>& columns) {
    std::string out;
    if (columns.empty()) return out;
    for (std::size_t i = 0; i < columns[0].size(); ++i) {
        for (const auto& column : columns) {
            out += "\t";
            // A column shorter than the first leaves an empty cell, which keeps later columns
            // aligned.
            if (i < column.size()) out += std::to_string(column[i]);
        }
        out += "\n";
    }
    return out;
}

}  // namespace utils
