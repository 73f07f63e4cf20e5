#pragma once

#include <memory>
#include <stdexcept>

#include "platform/geom/Rectangle.hpp"
#include "utils/ByteArray.hpp"

namespace platform {
class BitmapData;
class DisplayObject;
}  // namespace platform

namespace tools::gui {

/// A packed thumbnail: ARGB bytes (not premultiplied), row by row from the top left, zlib-compressed.
struct ThumbnailRecord {
    utils::ByteArray bytes;
    int width = 0;
    int height = 0;
};

class ThumbnailError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Snapshots of a sprite as a small bitmap, packed as compressed pixel bytes, and back.
class ScreenThumbnail {
  public:
    /// Class-level operations only: making an instance throws "dont instanciate".
    ScreenThumbnail();

    /// The thumbnail frame.
    static inline const platform::Rectangle rect{0, 0, 120, 90};

    /// A transparent, smoothed bitmap of `sprite` (left unchanged). With `shrink` the drawing is scaled by
    /// min(120 / stage width, 90 / stage height) and the bitmap measures the sprite's bounds times that
    /// ratio, rounded up; without it, the sprite's own bounds.
    static std::shared_ptr<platform::BitmapData> capture(const platform::DisplayObject& sprite,
                                                         bool shrink = true);
    static ThumbnailRecord toThumbnail(const platform::DisplayObject& sprite, bool shrink = true);

    static ThumbnailRecord pack(const platform::BitmapData& bitmap);
    /// The bitmap of a record; the record is not changed. A record whose sizes are out of range, whose
    /// bytes do not uncompress, or whose pixel bytes are not exactly width × height × 4 is refused with
    /// ThumbnailError.
    static std::shared_ptr<platform::BitmapData> fromThumbnail(const ThumbnailRecord& record);
};

}  // namespace tools::gui
