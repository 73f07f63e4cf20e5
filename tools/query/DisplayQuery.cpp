/*
 * Resolves a dotted path one child name at a time, first through live display objects and then,
 * where a subtree was turned into a bitmap, through the RasterNode description the bitmap keeps.
 * info does this walk and fills one result from either source; text and shown are read from that
 * result. find follows live objects only. A path that leads nowhere gives an empty result, not an
 * exception.
 */
#include "tools/query/DisplayQuery.hpp"

#include <vector>

#include "platform/display/MovieClip.hpp"
#include "platform/text/TextField.hpp"

namespace tools::query {

namespace {

// Empty pieces are dropped, so "a..b" gives a and b, and an empty path gives no parts, which
// callers resolve to the root itself.
std::vector<std::string> split(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? path.size() : dot;
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Looks at direct children only. The visit cannot stop early, so the test on found keeps the first
// of several children with one name.
platform::DisplayObject* childNamed(const platform::DisplayObject& parent, const std::string& name) {
    platform::DisplayObject* found = nullptr;
    parent.forEachChild([&](platform::DisplayObject& c) {
        if (!found && c.name() == name) found = &c;
    });
    return found;
}

// Starts with the object itself and climbs until there is no parent, which may be above the root
// the query started from.
bool ancestorsShown(const platform::DisplayObject& o) {
    for (const platform::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

}  // namespace

std::shared_ptr<platform::DisplayObject> DisplayQuery::find(const platform::DisplayObject& root,
                                                            std::string_view path) {
    const platform::DisplayObject* node = &root;
    for (const auto& part : split(path)) {
        node = childNamed(*node, part);
        if (!node) return nullptr;
    }
    return std::const_pointer_cast<platform::DisplayObject>(node->sharedFromThis());
}

std::optional<DisplayQuery::Info> DisplayQuery::info(const platform::DisplayObject& root,
                                                     std::string_view path) {
    const auto parts = split(path);
    const platform::DisplayObject* node = &root;
    std::size_t i = 0;
    for (; i < parts.size(); ++i) {
        // A bitmap's remaining names are looked up in its description, not among live children.
        if (dynamic_cast<const RasterBitmap*>(node)) break;
        platform::DisplayObject* next = childNamed(*node, parts[i]);
        if (!next) {
            // A flattened container holds one bitmap whose description has the children.
            const RasterBitmap* raster = nullptr;
            node->forEachChild([&](platform::DisplayObject& c) {
                if (!raster) raster = dynamic_cast<const RasterBitmap*>(&c);
            });
            // With neither a live child of that name nor a bitmap child, the path is wrong.
            if (!raster) return std::nullopt;
            // i is not advanced, so the name that failed here is the first one tried in the
            // description. For "a.b.c" with a flattened, the walk stops at i = 1, and b and c are
            // looked up there.
            node = raster;
            break;
        }
        node = next;
    }
    Info out;
    if (i == parts.size()) {  // a live object (the bitmap itself, when the path names one)
        out.name = node->name();
        out.visible = node->visible();
        out.shown = ancestorsShown(*node);
        out.alpha = node->alpha();
        out.x = node->x();
        out.y = node->y();
        if (const auto* tf = dynamic_cast<const platform::TextField*>(node)) out.text = tf->text();
        if (const auto* mc = dynamic_cast<const platform::MovieClip*>(node)) out.frame = mc->currentFrame();
        return out;
    }
    // The cast holds because both early exits from the walk leave node on a RasterBitmap.
    const auto* raster = static_cast<const RasterBitmap*>(node);
    // Visibility carries on across the border: the live chain above the bitmap counts first, then
    // each described node along the path.
    bool shownSoFar = ancestorsShown(*raster);
    const RasterNode* rn = &raster->source();
    for (; i < parts.size(); ++i) {
        rn = rn->child(parts[i]);
        if (!rn) return std::nullopt;
        shownSoFar = shownSoFar && rn->visible;
    }
    out.name = rn->name;
    out.text = rn->text;
    out.visible = rn->visible;
    out.shown = shownSoFar;
    out.alpha = rn->alpha;
    out.frame = rn->frame;
    out.x = rn->x;
    out.y = rn->y;
    out.rasterised = true;
    return out;
}

// Empty both when nothing is at the path and when the object there has no text; exists tells the
// two apart.
std::optional<std::string> DisplayQuery::text(const platform::DisplayObject& root, std::string_view path) {
    const auto i = info(root, path);
    return i ? i->text : std::nullopt;
}

// A path that finds nothing counts as not shown.
bool DisplayQuery::shown(const platform::DisplayObject& root, std::string_view path) {
    const auto i = info(root, path);
    return i && i->shown;
}

}  // namespace tools::query
