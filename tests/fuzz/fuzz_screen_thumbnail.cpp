// ctest-label: fuzz
// A saved screen thumbnail: two little-endian 16-bit signed sizes (width, height), then the compressed
// pixel bytes. A record is refused with a ThumbnailError or gives a bitmap of its sizes whose pixels are
// the record's bytes exactly, and packs back to a record that reads the same.
#include "platform/display/BitmapData.hpp"
#include "tests/fuzz/FuzzCheck.hpp"
#include "tools/gui/ScreenThumbnail.hpp"
#include "utils/Compression.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tools::gui::ScreenThumbnail;
    if (size < 4) return 0;
    tools::gui::ThumbnailRecord record;
    record.width = static_cast<std::int16_t>(data[0] | (data[1] << 8));
    record.height = static_cast<std::int16_t>(data[2] | (data[3] << 8));
    record.bytes.assign(data + 4, data + size);
    const tools::gui::ThumbnailRecord before = record;
    std::shared_ptr<platform::BitmapData> bitmap;
    try {
        bitmap = ScreenThumbnail::fromThumbnail(record);
    } catch (const tools::gui::ThumbnailError&) {
        return 0;
    }
    fuzz::check(record.bytes == before.bytes, "reading a record changes it");
    fuzz::check(bitmap && bitmap->width() == record.width && bitmap->height() == record.height,
                "a bitmap of other sizes than its record");
    const auto pixels = utils::Compression::zlibUncompress(record.bytes);
    fuzz::check(bitmap->getPixels(bitmap->rect()) == pixels, "pixels do not come back exactly");
    const auto packed = ScreenThumbnail::pack(*bitmap);
    const auto again = ScreenThumbnail::fromThumbnail(packed);
    fuzz::check(again->getPixels(again->rect()) == pixels, "a packed thumbnail does not read back");
    return 0;
}
