#pragma once
// Two looks at window pictures for the window tests: how many colours a picture shows (a blank one shows
// a handful), and how many sampled pixels differ between two pictures.
#include <cstdint>
#include <set>

#include "platform/display/BitmapData.hpp"

namespace test_support {

// The colours of every eighth pixel of every eighth row.
inline std::set<std::uint32_t> pictureColours(const platform::BitmapData& b) {
    std::set<std::uint32_t> c;
    for (int y = 0; y < b.height(); y += 8)
        for (int x = 0; x < b.width(); x += 8) c.insert(b.getPixel(x, y));
    return c;
}

// Of every fourth pixel of every fourth row, those that differ.
inline int changedPixels(const platform::BitmapData& a, const platform::BitmapData& b) {
    int n = 0;
    for (int y = 0; y < a.height() && y < b.height(); y += 4)
        for (int x = 0; x < a.width() && x < b.width(); x += 4) n += a.getPixel(x, y) != b.getPixel(x, y);
    return n;
}

}  // namespace test_support
