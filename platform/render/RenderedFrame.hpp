#pragma once

#include <cstdint>

namespace platform {

// A view of the image a renderer produced for a frame: 32-bit pixels, 0xAARRGGBB in native
// byte order with premultiplied alpha (cairo's ARGB32), rows `stride` bytes apart. The pixels
// belong to the renderer and stay valid until its next frame.
struct RenderedFrame {
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint8_t* pixels = nullptr;

    bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};

}  // namespace platform
