/*
 * Draws a display object into a transparent bitmap, optionally scaled down, and converts such
 * bitmaps to and from compressed pixel records. toThumbnail() chains capture() and pack();
 * fromThumbnail() undoes pack() and checks the record's size and pixel count before it fills a
 * bitmap.
 */
#include "tools/gui/ScreenThumbnail.hpp"

#include <string>

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Runtime.hpp"
#include "utils/Compression.hpp"

namespace tools::gui {

ScreenThumbnail::ScreenThumbnail() {
    throw std::logic_error("dont instanciate");
}

std::shared_ptr<platform::BitmapData> ScreenThumbnail::capture(const platform::DisplayObject& sprite,
                                                               bool shrink) {
    // Measured in the sprite's own coordinates, so its position and scale in its parent play no
    // part.
    const platform::Rectangle bounds = sprite.getBounds(&sprite);
    double ratio = 1;
    if (shrink) {
        const platform::Stage* stage = sprite.stage();
        // A sprite off the stage uses the running stage, or 800 x 600 if there is none.
        if (!stage && platform::Runtime::current()) stage = &platform::Runtime::current()->stage();
        const double sw = stage ? stage->stageWidth() : 800;
        const double sh = stage ? stage->stageHeight() : 600;
        ratio = std::min(rect.width / sw, rect.height / sh);
    }
    // At ratio 0.15 a 333 x 90 sprite gives 49.95 x 13.5, so 50 x 14. The minimum of 1 lets an
    // empty sprite yield a 1 x 1 transparent bitmap.
    const int w = std::max(1, static_cast<int>(std::ceil(bounds.width * ratio)));
    const int h = std::max(1, static_cast<int>(std::ceil(bounds.height * ratio)));
    auto bitmap = platform::BitmapData::create(w, h, true, 0);
    platform::Matrix m;
    // Moving comes before scaling: the corner of the bounds must land on 0, 0 while offsets are
    // still unscaled.
    m.translate(-bounds.x, -bounds.y);
    m.scale(ratio, ratio);
    if (!bounds.isEmpty()) bitmap->draw(sprite, m, nullptr, nullptr, true);
    return bitmap;
}

ThumbnailRecord ScreenThumbnail::toThumbnail(const platform::DisplayObject& sprite, bool shrink) {
    return pack(*capture(sprite, shrink));
}

ThumbnailRecord ScreenThumbnail::pack(const platform::BitmapData& bitmap) {
    ThumbnailRecord record;
    record.width = bitmap.width();
    record.height = bitmap.height();
    record.bytes = utils::Compression::zlibCompress(bitmap.getPixels(bitmap.rect()));
    return record;
}

std::shared_ptr<platform::BitmapData> ScreenThumbnail::fromThumbnail(const ThumbnailRecord& record) {
    // Checked first because a negative size would become huge in the cast to size_t below.
    if (record.width < 0 || record.height < 0 || record.width > platform::BitmapData::MAX_SIDE ||
        record.height > platform::BitmapData::MAX_SIDE)
        throw ThumbnailError("ScreenThumbnail::fromThumbnail size out of range: " +
                             std::to_string(record.width) + " x " + std::to_string(record.height));
    // Widened before multiplying, to avoid int overflow; 50 x 14 pixels need 2800 bytes.
    const std::size_t expected =
        static_cast<std::size_t>(record.width) * static_cast<std::size_t>(record.height) * 4;
    utils::ByteArray pixels;
    try {
        // The limit is one byte above the need, so overlong data does not pass for a full set of
        // pixels.
        pixels = utils::Compression::zlibUncompress(record.bytes, expected + 1);
    } catch (const utils::CompressionError& e) {
        throw ThumbnailError(std::string("ScreenThumbnail::fromThumbnail cannot unpack the pixels: ") +
                             e.what());
    }
    if (pixels.size() != expected)
        throw ThumbnailError("ScreenThumbnail::fromThumbnail holds " + std::to_string(pixels.size()) +
                             " pixel bytes, " + std::to_string(expected) + " expected");
    auto bitmap = platform::BitmapData::create(record.width, record.height, true, 0);
    bitmap->setPixels(bitmap->rect(), pixels);
    return bitmap;
}

}  // namespace tools::gui
