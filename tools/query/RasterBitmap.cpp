/*
 * Draws a container's children into one bitmap while keeping a readable description of what was
 * drawn. flatten() takes the description first, lets BitmapTools make the pixels, then puts a
 * RasterBitmap with both in the container. RasterNode::of() builds the description recursively,
 * and child() looks up one level of it by name.
 */
#include "tools/query/RasterBitmap.hpp"

#include "platform/display/BitmapData.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/text/TextField.hpp"
#include "tools/BitmapTools.hpp"

namespace tools::query {

RasterNode RasterNode::of(const platform::DisplayObject& object) {
    RasterNode node;
    node.name = object.name();
    node.visible = object.visible();
    node.alpha = object.alpha();
    node.x = object.x();
    node.y = object.y();
    if (const auto* tf = dynamic_cast<const platform::TextField*>(&object)) node.text = tf->text();
    if (const auto* mc = dynamic_cast<const platform::MovieClip*>(&object)) node.frame = mc->currentFrame();
    if (const auto* raster = dynamic_cast<const RasterBitmap*>(&object)) {
        // Flattened before: its children live on in its description.
        node.children = raster->source().children;
        return node;
    }
    object.forEachChild([&](platform::DisplayObject& child) { node.children.push_back(of(child)); });
    return node;
}

// Looks at direct children only and returns the first of that name. The pointer aims into this
// node's vector, so it lasts only as long as that vector is unchanged.
const RasterNode* RasterNode::child(const std::string& childName) const {
    for (const auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

std::shared_ptr<RasterBitmap> RasterBitmap::flatten(platform::DisplayObjectContainer& container,
                                                    bool transparent, bool smoothing, std::uint32_t fill,
                                                    double marginX, double marginY) {
    // Must come before the flattening, which removes the children described here.
    RasterNode source = RasterNode::of(container);
    // The toolkit draws and places the bitmap; this one takes its place with the same pixels.
    auto plain = BitmapTools::flattenContainer(container, transparent, smoothing, fill, marginX, marginY);
    // With no plain bitmap the result has no pixels, but it is still added and still carries the
    // description.
    auto bitmap =
        std::make_shared<RasterBitmap>(plain ? plain->bitmapData() : nullptr, smoothing, std::move(source));
    if (plain) {
        bitmap->setX(plain->x());
        bitmap->setY(plain->y());
        container.removeChild(plain);
    }
    container.addChild(bitmap);
    return bitmap;
}

}  // namespace tools::query
