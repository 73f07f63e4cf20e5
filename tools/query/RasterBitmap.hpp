#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace tools::query {

/// What a subtree looked like when it was drawn into a bitmap: the names, texts, visibility, opacity,
/// clip frames and positions of every object in it. Kept so that tests and tools can still read the
/// texts of a screen after its parts were flattened.
struct RasterNode {
    std::string name;
    std::optional<std::string> text;
    bool visible = true;
    double alpha = 1;
    int frame = 0;  // 0: not a clip
    double x = 0, y = 0;
    std::vector<RasterNode> children;

    static RasterNode of(const platform::DisplayObject& object);
    const RasterNode* child(const std::string& name) const;
};

/// A bitmap display object made from a subtree, which keeps the subtree's description as data.
class RasterBitmap : public platform::Bitmap {
  public:
    RasterBitmap(std::shared_ptr<platform::BitmapData> data, bool smoothing, RasterNode source)
        : platform::Bitmap(std::move(data), platform::PixelSnapping::AUTO, smoothing),
          source_(std::move(source)) {}

    /// The description of the subtree it was drawn from (the flattened container itself at the top).
    const RasterNode& source() const { return source_; }

    /// BitmapTools::flattenContainer (all children replaced by one bitmap of them, the children removed,
    /// not destroyed), with the bitmap keeping the description of what it was drawn from.
    static std::shared_ptr<RasterBitmap> flatten(platform::DisplayObjectContainer& container,
                                                 bool transparent = true, bool smoothing = true,
                                                 std::uint32_t fill = 0, double marginX = 0,
                                                 double marginY = 0);

  private:
    RasterNode source_;
};

}  // namespace tools::query
