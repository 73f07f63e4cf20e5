#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.hpp"
#include "tools/query/RasterBitmap.hpp"

namespace tools::query {

/// Finds display objects by a path of child names ("mcSlots.mcSlot1.btnSlot") and reads what a player
/// would see of them. Paths go on into bitmaps made from subtrees (RasterBitmap), whose texts are kept.
class DisplayQuery {
  public:
    DisplayQuery() = delete;

    struct Info {
        std::string name;
        std::optional<std::string> text;  // text fields only
        bool visible = true;              // the object's own flag
        bool shown = true;                // visible, and every ancestor up to the root visible
        double alpha = 1;
        int frame = 0;  // clips only
        double x = 0, y = 0;
        bool rasterised = false;  // read from the description kept by a bitmap
    };

    /// The live object at the path, or none (also when the path leads into a bitmap's description).
    static std::shared_ptr<platform::DisplayObject> find(const platform::DisplayObject& root,
                                                         std::string_view path);
    static std::optional<Info> info(const platform::DisplayObject& root, std::string_view path);

    static std::optional<std::string> text(const platform::DisplayObject& root, std::string_view path);
    static bool exists(const platform::DisplayObject& root, std::string_view path) {
        return info(root, path).has_value();
    }
    static bool shown(const platform::DisplayObject& root, std::string_view path);
};

}  // namespace tools::query
