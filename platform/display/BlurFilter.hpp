#pragma once

namespace platform {

// A box blur of the object's image, blurX/blurY pixels wide, repeated `quality` times.
struct BlurFilter {
    double blurX = 4.0;
    double blurY = 4.0;
    int quality = 1;

    bool operator==(const BlurFilter&) const = default;
};

}  // namespace platform
