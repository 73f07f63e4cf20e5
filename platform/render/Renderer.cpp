/*
 * Draws a display tree into a cairo image and keeps pictures of parts of it, so that unchanged
 * parts are copied instead of drawn again. renderStage and drawObject start a pass, gather the
 * masks and hand the root to renderNode, which settles placement, colour, clipping and blending
 * and then picks the masked, cached, frame-image or plain way; the plain way comes back to
 * renderNode for children. The caches share frameNo_: a picture is stamped when used and endFrame
 * drops stale ones, so a pass must raise frameNo_ first and call endFrame last.
 */
#include "platform/render/Renderer.hpp"

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/FilterRender.hpp"
#include "platform/text/TextField.hpp"

namespace platform {

namespace {

// The largest side of an image the renderer keeps for a subtree.
constexpr int MAX_LAYER_SIDE = 4096;
// The most bytes the images of large vector drawings may take together.
constexpr size_t MAX_LARGE_VECTOR_BYTES = size_t(64) << 20;

// Running 64-bit hash used for the cache signatures. Each byte is mixed in by xor and multiply, so
// the order of the calls counts and a writer must feed the same fields in the same order every
// time. Values go in as they lie in memory, so a hash has meaning only within the running program.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const unsigned char* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    void u(uint64_t v) { bytes(&v, sizeof v); }
    void d(double v) {
        if (v == 0) v = 0;  // -0 and 0 alike
        bytes(&v, sizeof v);
    }
    void matrix(const Matrix& m) { d(m.a), d(m.b), d(m.c), d(m.d), d(m.tx), d(m.ty); }
    void ct(const ColorTransform& c) {
        d(c.redMultiplier), d(c.greenMultiplier), d(c.blueMultiplier), d(c.alphaMultiplier);
        d(c.redOffset), d(c.greenOffset), d(c.blueOffset), d(c.alphaOffset);
    }
    void filter(const BitmapFilter& f) {
        // The kind goes in first, so that two kinds of filter holding the same numbers do not hash
        // alike.
        u(f.index());
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, BlurFilter>) {
                    d(x.blurX), d(x.blurY), u(x.quality);
                } else if constexpr (std::is_same_v<T, GlowFilter>) {
                    u(x.color), d(x.alpha), d(x.blurX), d(x.blurY), d(x.strength), u(x.quality), u(x.inner),
                        u(x.knockout);
                } else if constexpr (std::is_same_v<T, DropShadowFilter>) {
                    d(x.distance), d(x.angle), u(x.color), d(x.alpha), d(x.blurX), d(x.blurY), d(x.strength),
                        u(x.quality), u(x.inner), u(x.knockout), u(x.hideObject);
                } else {
                    for (double v : x.matrix) d(v);
                }
            },
            f);
    }
};

// True when painting with a plain alpha gives the whole effect. An alpha offset rules that out,
// because it adds to alpha instead of scaling it.
bool alphaOnly(const ColorTransform& c) {
    return c.redMultiplier == 1 && c.greenMultiplier == 1 && c.blueMultiplier == 1 && c.redOffset == 0 &&
           c.greenOffset == 0 && c.blueOffset == 0 && c.alphaOffset == 0;
}

ColorTransform combine(const ColorTransform& own, const ColorTransform& parent) {
    ColorTransform c = own;
    c.concat(parent);
    return c;
}

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

double channel(double v) {
    return std::clamp(v, 0.0, 255.0) / 255.0;
}

// Sets a solid colour after the colour transform. Alpha is raised to 0..255 before the offset is
// added, as the offsets are on that scale: alpha 0.5 with offset 51 gives 127.5 + 51 = 178.5,
// which is 0.7 for cairo. The colour is not premultiplied; cairo does that itself.
void sourceColor(cairo_t* cr, uint32_t rgb, double alpha, const ColorTransform& ct) {
    cairo_set_source_rgba(cr, channel(((rgb >> 16) & 255) * ct.redMultiplier + ct.redOffset),
                          channel(((rgb >> 8) & 255) * ct.greenMultiplier + ct.greenOffset),
                          channel((rgb & 255) * ct.blueMultiplier + ct.blueOffset),
                          channel(std::clamp(alpha, 0.0, 1.0) * 255 * ct.alphaMultiplier + ct.alphaOffset));
}

// A flat or non-finite matrix must be stopped before it gets to cairo: setting one that cannot be
// inverted puts the context into an error state, and everything drawn on it afterwards is lost.
bool matrixValid(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::abs(m.determinant()) > 1e-12;
}

// Maps a blend mode name to cairo's operator; a name not listed here is drawn as ordinary "over".
cairo_operator_t blendOperator(const std::string& mode) {
    if (mode == "add") return CAIRO_OPERATOR_ADD;
    if (mode == "multiply") return CAIRO_OPERATOR_MULTIPLY;
    if (mode == "screen") return CAIRO_OPERATOR_SCREEN;
    if (mode == "lighten") return CAIRO_OPERATOR_LIGHTEN;
    if (mode == "darken") return CAIRO_OPERATOR_DARKEN;
    if (mode == "difference") return CAIRO_OPERATOR_DIFFERENCE;
    if (mode == "overlay") return CAIRO_OPERATOR_OVERLAY;
    if (mode == "hardlight") return CAIRO_OPERATOR_HARD_LIGHT;
    if (mode == "erase") return CAIRO_OPERATOR_DEST_OUT;
    return CAIRO_OPERATOR_OVER;
}

// Mixes everything that decides how a subtree looks into h. For the root, its own placement,
// colours, visibility, mask, filters and blend mode are left out, because the caller deals with
// them; renderCachedLayer, for example, adds the filters and compares the matrix itself. A new
// property that changes the drawing must be added here, or cached pictures go stale.
void hashTree(Hasher& h, const DisplayObject& o, bool root) {
    h.u(o.serial());
    if (!root) {
        h.matrix(o.matrix());
        h.ct(o.colorTransform());
        h.u(o.visible());
        // 0 stands for "no mask", so setting or removing one changes the hash.
        h.u(o.mask() ? o.mask()->serial() : 0);
        h.u(o.filtersRef().size());
        for (const auto& f : o.filtersRef()) h.filter(f);
        h.u(std::hash<std::string>()(o.blendMode()));
    }
    if (const auto& sr = o.scrollRect()) h.d(sr->x), h.d(sr->y), h.d(sr->width), h.d(sr->height);
    if (const Graphics* g = o.graphicsOrNull()) h.u(g->version());
    if (const auto* t = dynamic_cast<const TextField*>(&o))
        h.u(t->drawVersion()), h.d(t->fieldWidth()), h.d(t->fieldHeight()), h.u(t->hasFocus());
    if (const auto* b = dynamic_cast<const Bitmap*>(&o)) {
        h.u(b->bitmapData() ? b->bitmapData()->serial() : 0);
        h.u(b->bitmapData() ? b->bitmapData()->version() : 0);
        h.u(b->smoothing());
        h.u(std::hash<std::string>()(b->pixelSnapping()));
    }
    if (const auto* btn = dynamic_cast<const SimpleButton*>(&o)) {
        // Only the state on show counts; changes in the other states do not disturb the picture.
        if (const DisplayObject* s = btn->currentState()) hashTree(h, *s, false);
        return;
    }
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        // The count separates trees whose objects come in the same order but are nested
        // differently.
        h.u(c->children().size());
        for (const auto& ch : c->children())
            if (ch) hashTree(h, *ch, false);
    }
}

}  // namespace

// One kept picture, used both for cached layers and for tinted bitmaps; the tinted ones leave the
// matrix and offset fields alone. It owns its surface and frees it in the destructor, so it must
// not be copied.
struct Renderer::CacheEntry {
    // The caches are keyed by address. An expired owner shows that the object is gone and the
    // address may now belong to another.
    std::weak_ptr<const EventDispatcher> owner;
    uint64_t signature = 0;
    double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0;
    int ox = 0, oy = 0;  // where the image's corner sits relative to floor(tx), floor(ty)
    cairo_surface_t* surface = nullptr;
    uint64_t lastUsed = 0;
    ~CacheEntry() {
        if (surface) cairo_surface_destroy(surface);
    }
};

// The pictures of one object's vector drawing, all for the same signature and the same a, b, c, d.
// They differ only in the fraction of a pixel at which they were drawn.
struct Renderer::VectorEntry {
    struct Variant {
        // The offset within a pixel in quarters: 0, 0.25, 0.5 or 0.75.
        double fx = 0, fy = 0;
        int ox = 0, oy = 0;
        cairo_surface_t* surface = nullptr;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    std::weak_ptr<const EventDispatcher> owner;
    uint64_t signature = 0;
    double a = 0, b = 0, c = 0, d = 0;
    std::vector<Variant> variants;
    uint64_t lastUsed = 0;
    // The quarter-pixel placement of the last frame, and whether the drawing is a large one (kept as an
    // image only while it stays in place).
    double lastQx = std::nan(""), lastQy = std::nan("");
    bool large = false;
    VectorEntry() = default;
    // Takes over the surfaces. The present ones are freed first, and the source list is emptied so
    // that its destructor does not free what has moved here.
    VectorEntry& operator=(VectorEntry&& o) noexcept {
        release();
        owner = std::move(o.owner);
        signature = o.signature;
        a = o.a, b = o.b, c = o.c, d = o.d;
        variants = std::move(o.variants);
        o.variants.clear();
        lastUsed = o.lastUsed;
        lastQx = o.lastQx, lastQy = o.lastQy;
        large = o.large;
        return *this;
    }
    ~VectorEntry() { release(); }
    // Variant has no destructor of its own, so the surfaces must be freed here before the list is
    // cleared.
    void release() {
        for (auto& v : variants)
            if (v.surface) cairo_surface_destroy(v.surface);
        variants.clear();
    }
};

// The picture of one frame of an animated clip, found by content and not by object. A null surface
// is a valid entry: the clip shows nothing in that frame.
struct Renderer::FrameImage {
    cairo_surface_t* surface = nullptr;
    int ox = 0, oy = 0;  // where the image's corner sits relative to the whole-pixel part of the placement
    size_t bytes = 0;
    uint64_t lastUsed = 0;
    ~FrameImage() {
        if (surface) cairo_surface_destroy(surface);
    }
};

// What stays the same while drawing onto one target. Drawing into an image of its own needs a new
// Pass with that image's context.
struct Renderer::Pass {
    cairo_t* cr = nullptr;
    // Objects that serve as masks; renderNode leaves them out when it meets them in the tree.
    std::unordered_set<const DisplayObject*> masks;
    bool smoothing = true;
    // Drawing a frame image: vector drawings go straight to the image, not through their own images.
    bool direct = false;
    // The stage's display scale: filter sizes are in stage pixels and grow with it.
    double filterScale = 1;
};

namespace {

// Works on its own copy, so the object's filter stays as it was. At scale 1.5 a blur of 4 becomes
// 6 and a shadow distance of 10 becomes 15; colour matrices have no lengths and pass unchanged.
BitmapFilter scaledFilter(BitmapFilter f, double k) {
    if (k == 1) return f;
    std::visit(
        [k](auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, BlurFilter> || std::is_same_v<T, GlowFilter>) {
                x.blurX *= k;
                x.blurY *= k;
            } else if constexpr (std::is_same_v<T, DropShadowFilter>) {
                x.blurX *= k;
                x.blurY *= k;
                x.distance *= k;
            }
        },
        f);
    return f;
}

}  // namespace

// Constructor and destructor are defined here, after the entry types, because the unique_ptrs in
// the caches need the complete types to delete them.
Renderer::Renderer() = default;

Renderer::~Renderer() {
    frameImages_.clear();
    cache_.clear();
    tintCache_.clear();
    vectorCache_.clear();
    if (frame_) cairo_surface_destroy(frame_);
}

// Made on the first call and kept until the program ends.
Renderer& Renderer::shared() {
    static Renderer instance;
    return instance;
}

int Renderer::frameWidth() const {
    return frame_ ? cairo_image_surface_get_width(frame_) : 0;
}
int Renderer::frameHeight() const {
    return frame_ ? cairo_image_surface_get_height(frame_) : 0;
}

// Drops all kept pictures but not the last frame. The byte count has to go to 0 together with the
// frame images, since trimFrameImages relies on it.
void Renderer::clearCache() {
    frameImages_.clear();
    frameSightings_.clear();
    drawingHashes_.clear();
    frameImageBytes_ = 0;
    cache_.clear();
    tintCache_.clear();
    vectorCache_.clear();
}

// Must run before any drawing: a mask may stand in the tree ahead of the object it masks, and
// would otherwise be painted before it is known to be a mask.
void Renderer::collectMasks(const DisplayObject& o, std::unordered_set<const DisplayObject*>& out) const {
    if (o.mask()) out.insert(o.mask().get());
    if (const auto* c = o.asContainer()) {
        for (const auto& ch : c->children())
            if (ch) collectMasks(*ch, out);
    } else if (typeid(o) != typeid(Shape)) {
        if (const auto* btn = dynamic_cast<const SimpleButton*>(&o))
            if (const DisplayObject* s = btn->currentState()) collectMasks(*s, out);
    }
}

// Draws one frame into frame_, keeping the surface while the size is unchanged. A stage of 800 x
// 600 at scale 1.5 gives 1200 x 900. A scale that is zero, negative, NaN or infinite counts as 1,
// and each side is held between 1 and 16384.
void Renderer::renderStage(const Stage& stage, double scale) {
    ++frameNo_;
    cacheRedraws_ = 0;
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    const int w = std::clamp(static_cast<int>(std::lround(stage.stageWidth() * scale)), 1, 16384);
    const int h = std::clamp(static_cast<int>(std::lround(stage.stageHeight() * scale)), 1, 16384);
    if (!frame_ || frameWidth() != w || frameHeight() != h) {
        // Pixel pointers handed out by lastFrame die with this surface.
        if (frame_) cairo_surface_destroy(frame_);
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    cairo_t* cr = cairo_create(frame_);
    const uint32_t bg = stage.color();
    // SOURCE replaces what the previous frame left instead of blending with it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((bg >> 16) & 255) / 255.0, ((bg >> 8) & 255) / 255.0, (bg & 255) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Pass p;
    p.cr = cr;
    p.filterScale = scale;
    collectMasks(stage, p.masks);
    renderNode(p, stage, Matrix(scale, 0, 0, scale, 0, 0), ColorTransform(), false);
    cairo_destroy(cr);
    // cairo must finish its drawing before the pixels are read directly, as lastFrame lets callers
    // do.
    cairo_surface_flush(frame_);
    endFrame();
}

RenderedFrame Renderer::renderFrame(const Stage& stage, double scale) {
    renderStage(stage, scale);
    return lastFrame();
}

// A digest of scale, stage size, background and tree, worked out without drawing. It uses
// hashTree, so it notices just what hashTree feeds in.
std::uint64_t Renderer::stageSignature(const Stage& stage, double scale) {
    Hasher h;
    h.d(scale);
    h.u(static_cast<std::uint64_t>(stage.stageWidth()));
    h.u(static_cast<std::uint64_t>(stage.stageHeight()));
    h.u(stage.color());
    hashTree(h, stage, true);
    return h.h;
}

// Before the first frame the result has null pixels, and its empty() is true.
RenderedFrame Renderer::lastFrame() const {
    RenderedFrame f;
    if (!frame_) return f;
    f.width = frameWidth();
    f.height = frameHeight();
    f.stride = cairo_image_surface_get_stride(frame_);
    f.pixels = cairo_image_surface_get_data(frame_);
    return f;
}

// Tints, vector pictures and layers survive one pass without use: at frameNo_ 10 those last used
// in pass 9 stay and those from pass 8 go. A layer nested in a kept layer is not visited while the
// outer picture is good, so it drops out here and is made again when the outer one is redrawn.
// Frame images have longer limits of their own in trimFrameImages.
void Renderer::endFrame() {
    trimFrameImages();
    for (auto it = tintCache_.begin(); it != tintCache_.end();) {
        if (it->second->lastUsed + 1 < frameNo_)
            it = tintCache_.erase(it);
        else
            ++it;
    }
    for (auto it = vectorCache_.begin(); it != vectorCache_.end();) {
        if (it->second->lastUsed + 1 < frameNo_)
            it = vectorCache_.erase(it);
        else
            ++it;
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second->lastUsed + 1 < frameNo_)
            it = cache_.erase(it);
        else
            ++it;
    }
}

// Returns false when there is no frame yet or when writing or renaming fails; in the latter cases
// the partial file is removed and a picture already at path stays as it was.
bool Renderer::writePng(const std::string& path) const {
    if (!frame_) return false;
    // Written beside its name and renamed into place, so a reader (another run writing the same picture,
    // a test measuring it) never sees half a file.
    const std::string part = path + ".part" + std::to_string(static_cast<long>(::getpid()));
    if (cairo_surface_write_to_png(frame_, part.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::remove(part.c_str());
        return false;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

// Null until a frame has been drawn.
std::shared_ptr<BitmapData> Renderer::frameBitmap() const {
    if (!frame_) return nullptr;
    auto b = std::make_shared<BitmapData>(frameWidth(), frameHeight(), true, 0);
    b->readFromSurface(frame_);
    return b;
}

// Draws one object onto a context of the caller's. As the root it takes matrix and ct as given, so
// its own matrix, colour transform and visible flag are not looked at; its scroll rectangle, mask,
// filters and blend mode still count.
void Renderer::drawObject(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                          const ColorTransform& ct, bool smoothing) {
    // Each call is a pass of its own, so images of objects drawn once are dropped like those of a frame.
    ++frameNo_;
    cacheRedraws_ = 0;
    Pass p;
    p.cr = cr;
    p.smoothing = smoothing;
    collectMasks(object, p.masks);
    p.masks.erase(&object);  // the object drawn is shown even when it masks something else
    renderNode(p, object, matrix, ct, true);
    endFrame();
}

// o's local-to-device matrix is `m` when root, else o's matrix followed by `m`.
void Renderer::renderNode(Pass& p, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                          bool root) {
    // The root is exempt, because its caller has already decided to draw it.
    if (!root && (!o.visible() || p.masks.count(&o))) return;
    if (depth_ > 256) return;  // a tree this deep is a cycle or a fault; draw no further
    Matrix lm = root ? m : Matrix::multiply(o.matrix(), m);
    // An object scaled to nothing has no pixels, and its children cannot have any either.
    if (!matrixValid(lm)) return;
    ColorTransform cct = root ? ct : combine(o.colorTransform(), ct);
    // The multiplier alone is not enough: with multiplier 0 and offset 100 the object is still
    // visible.
    if (cct.alphaMultiplier <= 0 && cct.alphaOffset <= 0) return;
    // From here on nothing may return early, as the depth, the saved state and the group must all
    // be undone at the end.
    ++depth_;
    cairo_t* cr = p.cr;
    const auto& sr = o.scrollRect();
    if (sr) {
        cairo_save(cr);
        // Moves the content so that the rectangle's corner falls on the object's origin: with a
        // rectangle at (100, 50), the point (100, 50) is drawn where (0, 0) would be.
        lm = Matrix::multiply(Matrix(1, 0, 0, 1, -sr->x, -sr->y), lm);
        setMatrix(cr, lm);
        cairo_rectangle(cr, sr->x, sr->y, sr->width, sr->height);
        // The path was already turned into device coordinates when it was added, so resetting the
        // matrix does not move the clip.
        cairo_identity_matrix(cr);
        cairo_clip(cr);
    }
    const bool blended = o.blendMode() != "normal" && o.blendMode() != "layer" && !o.blendMode().empty();
    // The object and its children are first drawn together on a transparent group and then blended
    // once. Without the group every child would blend with the backdrop, and with its siblings, by
    // itself.
    if (blended) cairo_push_group(cr);
    // The mask comes first because renderMasked does its own choice between cached layer and plain
    // drawing. An object set as its own mask is drawn as if it had none. Frame images are tried
    // last and may decline, which leaves the plain way.
    if (o.mask() && o.mask().get() != &o) {
        renderMasked(p, o, lm, cct);
    } else if (!o.filtersRef().empty() || o.cacheAsBitmap()) {
        renderCachedLayer(p, o, lm, cct);
    } else if (p.direct || !drawFrameImage(p, o, lm, cct)) {
        renderPlain(p, o, lm, cct);
    }
    if (blended) {
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, blendOperator(o.blendMode()));
        cairo_paint(cr);
        // Everything else here expects the OVER operator.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    if (sr) cairo_restore(cr);
    --depth_;
}

// Draws the object's content with the final matrix and colours, its own vector drawing first so
// that children lie on top. Mask, filters, blend mode and visibility of the object itself are not
// looked at; that makes it usable for filling a layer or drawing a mask, where renderNode would
// take the same turn again or skip the object.
void Renderer::renderPlain(Pass& p, const DisplayObject& o, const Matrix& lm, const ColorTransform& cct) {
    if (const Graphics* g = o.graphicsOrNull(); g && !g->empty()) drawVector(p, o, *g, lm, cct);
    if (dynamic_cast<const Bitmap*>(&o)) {
        drawBitmap(p, o, lm, cct);
        return;
    }
    if (dynamic_cast<const TextField*>(&o)) {
        renderText(p, o, lm, cct);
        return;
    }
    if (const auto* btn = dynamic_cast<const SimpleButton*>(&o)) {
        if (const DisplayObject* s = btn->currentState()) renderNode(p, *s, lm, cct, false);
        return;
    }
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        // Drawing runs no listener, so the list cannot change under the loop.
        for (const auto& ch : c->children())
            if (ch) renderNode(p, *ch, lm, cct, false);
    }
}

// Picks between a kept image and direct drawing for text. Fields with filters or cacheAsBitmap are
// drawn directly, since they arrive here while their layer is being filled; sending them back to
// renderCachedLayer would never end.
void Renderer::renderText(Pass& p, const DisplayObject& o, const Matrix& lm, const ColorTransform& cct) {
    const auto& tf = static_cast<const TextField&>(o);
    // Text that is not turned is kept as an image, drawn again only when the field changes.
    if (lm.b == 0 && lm.c == 0 && o.filtersRef().empty() && !o.cacheAsBitmap()) {
        renderCachedLayer(p, o, lm, cct);
        return;
    }
    cairo_save(p.cr);
    setMatrix(p.cr, lm);
    tf.drawContent(p.cr, cct);
    cairo_restore(p.cr);
}

// Draws o through a picture of its whole subtree with filters and colour transform worked in. The
// picture is made when content, scale, turn or the fraction of a pixel changes; a move by whole
// pixels or a change of the alpha multiplier only paints it elsewhere or fainter.
void Renderer::renderCachedLayer(Pass& p, const DisplayObject& o, const Matrix& lm,
                                 const ColorTransform& cct) {
    cairo_t* cr = p.cr;
    // The whole part of the position goes into the painting and the fraction into the picture.
    // With floor the fraction is never negative: tx = -0.25 gives -1 and 0.75.
    const double fltx = std::floor(lm.tx), flty = std::floor(lm.ty);
    const double fx = lm.tx - fltx, fy = lm.ty - flty;
    // The colour transform's alpha multiplier is applied when the image is painted; the rest is part
    // of the image.
    ColorTransform baked = cct;
    const double paintAlpha = std::clamp(cct.alphaMultiplier, 0.0, 1.0);
    // Left out of the signature as well, so a fade does not redraw the layer in every frame.
    baked.alphaMultiplier = 1;
    const bool textOnly = dynamic_cast<const TextField*>(&o) && o.filtersRef().empty();

    Hasher h;
    hashTree(h, o, true);
    // hashTree skipped these because o is the root of its walk.
    for (const auto& f : o.filtersRef()) h.filter(f);
    h.ct(baked);
    h.u(p.smoothing);
    h.d(p.filterScale);
    const uint64_t sig = h.h;

    auto& slot = cache_[&o];
    CacheEntry* e = slot.get();
    // Placement is compared exactly; the smallest change in scale or fraction makes a new picture.
    const bool hit = e && !e->owner.expired() && e->signature == sig && e->a == lm.a && e->b == lm.b &&
                     e->c == lm.c && e->d == lm.d && e->fx == fx && e->fy == fy;
    if (!hit) {
        const Matrix local(lm.a, lm.b, lm.c, lm.d, fx, fy);
        Rectangle b;
        o.collectBounds(local, true, b);
        int sl = 0, st = 0, sr = 0, sb = 0;
        for (const auto& f : o.filtersRef()) {
            int l, t, r, bt;
            FilterRender::spread(scaledFilter(f, p.filterScale), l, t, r, bt);
            // The filters run one after another, each on the widened result of the one before, so
            // their margins add up.
            sl += l, st += t, sr += r, sb += bt;
        }
        // Nothing to show, so no entry is kept; a surface of size 0 would be of no use.
        if (b.isEmpty()) {
            slot.reset();
            cache_.erase(&o);
            return;
        }
        // Whole pixels around the content plus the margins: a left bound of -3.4 with a margin of
        // 4 gives x0 = -4 - 4 = -8.
        const double x0 = std::floor(b.x) - sl, y0 = std::floor(b.y) - st;
        const double x1 = std::ceil(b.right()) + sr, y1 = std::ceil(b.bottom()) + sb;
        const double w = x1 - x0, hgt = y1 - y0;
        if (!(w > 0 && hgt > 0) || w > MAX_LAYER_SIDE || hgt > MAX_LAYER_SIDE) {
            // Too large to keep: draw directly (filters are dropped for such a subtree).
            cache_.erase(&o);
            // Text is drawn here itself, because renderPlain would pass it to renderText and from
            // there straight back to this method.
            if (textOnly) {
                cairo_save(cr);
                setMatrix(cr, lm);
                static_cast<const TextField&>(o).drawContent(cr, cct);
                cairo_restore(cr);
            } else {
                renderPlain(p, o, lm, cct);
            }
            return;
        }
        if (!e) {
            slot = std::make_unique<CacheEntry>();
            e = slot.get();
        }
        // An outdated entry is used again, so its old surface has to be freed first.
        if (e->surface) cairo_surface_destroy(e->surface);
        e->surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(hgt));
        cairo_t* lc = cairo_create(e->surface);
        Pass lp;
        lp.cr = lc;
        // Masks inside the subtree must stay hidden in the layer too.
        lp.masks = p.masks;
        lp.smoothing = p.smoothing;
        lp.filterScale = p.filterScale;
        lp.direct = p.direct;
        // Shifts the content so that x0, y0 falls on the surface's corner: with x0 = -8 and fx =
        // 0.25 the origin lies at 8.25.
        const Matrix inLayer(lm.a, lm.b, lm.c, lm.d, fx - x0, fy - y0);
        // Drawn with neutral colours, because the colour transform is applied to the finished
        // pixels below. Text skips renderPlain for the reason given above.
        if (textOnly) {
            setMatrix(lc, inLayer);
            static_cast<const TextField&>(o).drawContent(lc, ColorTransform());
        } else {
            renderPlain(lp, o, inLayer, ColorTransform());
        }
        cairo_destroy(lc);
        // The kernels change the memory behind cairo's back: flush before touching it, mark_dirty
        // after.
        cairo_surface_flush(e->surface);
        // cairo counts the stride in bytes and PixelView in pixels of 4 bytes.
        PixelView v{reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(e->surface)),
                    cairo_image_surface_get_width(e->surface), cairo_image_surface_get_height(e->surface),
                    cairo_image_surface_get_stride(e->surface) / 4};
        // In list order, and ahead of the colour transform, so that a glow or shadow is tinted
        // along with the object.
        for (const auto& f : o.filtersRef()) FilterRender::apply(v, scaledFilter(f, p.filterScale));
        if (!(baked == ColorTransform())) FilterRender::applyColorTransform(v, baked);
        cairo_surface_mark_dirty(e->surface);
        e->owner = o.weak_from_this();
        e->signature = sig;
        e->a = lm.a, e->b = lm.b, e->c = lm.c, e->d = lm.d, e->fx = fx, e->fy = fy;
        e->ox = static_cast<int>(x0);
        e->oy = static_cast<int>(y0);
        ++cacheRedraws_;
    }
    // Stamped on a hit as well, or endFrame would drop a picture still in use.
    e->lastUsed = frameNo_;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, e->surface, fltx + e->ox, flty + e->oy);
    // The image lands on whole pixels at its own size, so nearest copies it pixel for pixel
    // without blurring.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (paintAlpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, paintAlpha);
    cairo_restore(cr);
}

namespace {

// The largest side of an animated clip's frame image; larger clips are drawn directly.
constexpr int MAX_FRAME_IMAGE_SIDE = 512;
// Clips with more objects than this are drawn directly (working out their content costs too much).
constexpr int MAX_CLIP_NODES = 96;
// A frame is kept as an image once it is seen a second time within this many frames.
constexpr uint64_t SIGHTING_FRAMES = 120;
// Frame images not drawn for this many frames are dropped.
constexpr uint64_t FRAME_IMAGE_IDLE_FRAMES = 600;

// Hashes the drawing commands themselves instead of a version or serial, so two objects with equal
// drawings get the same value. List lengths are mixed in ahead of the items, which keeps
// neighbouring lists apart. A command with no branch below counts by its kind alone.
uint64_t hashCommands(const Graphics& g) {
    Hasher h;
    h.u(g.commands().size());
    for (const auto& cmd : g.commands()) {
        h.u(cmd.index());
        std::visit(
            [&h](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, GfxBeginFill>) {
                    h.u(c.color), h.d(c.alpha);
                } else if constexpr (std::is_same_v<T, GfxBeginGradientFill>) {
                    h.u(static_cast<uint64_t>(c.type));
                    h.u(c.colors.size());
                    for (uint32_t v : c.colors) h.u(v);
                    h.u(c.alphas.size());
                    for (double v : c.alphas) h.d(v);
                    h.u(c.ratios.size());
                    for (double v : c.ratios) h.d(v);
                    h.matrix(c.matrix);
                } else if constexpr (std::is_same_v<T, GfxLineStyle>) {
                    h.d(c.thickness), h.u(c.color), h.d(c.alpha);
                } else if constexpr (std::is_same_v<T, GfxMoveTo> || std::is_same_v<T, GfxLineTo>) {
                    h.d(c.x), h.d(c.y);
                } else if constexpr (std::is_same_v<T, GfxCurveTo>) {
                    h.d(c.controlX), h.d(c.controlY), h.d(c.anchorX), h.d(c.anchorY);
                } else if constexpr (std::is_same_v<T, GfxCubicCurveTo>) {
                    h.d(c.control1X), h.d(c.control1Y), h.d(c.control2X), h.d(c.control2Y), h.d(c.anchorX),
                        h.d(c.anchorY);
                } else if constexpr (std::is_same_v<T, GfxDrawRect> || std::is_same_v<T, GfxDrawEllipse>) {
                    h.d(c.x), h.d(c.y), h.d(c.width), h.d(c.height);
                } else if constexpr (std::is_same_v<T, GfxDrawRoundRect>) {
                    h.d(c.x), h.d(c.y), h.d(c.width), h.d(c.height), h.d(c.ellipseWidth),
                        h.d(c.ellipseHeight);
                } else if constexpr (std::is_same_v<T, GfxDrawCircle>) {
                    h.d(c.x), h.d(c.y), h.d(c.radius);
                }
            },
            cmd);
    }
    return h.h;
}

bool blendsWithBackdrop(const DisplayObject& o) {
    return o.blendMode() != "normal" && o.blendMode() != "layer" && !o.blendMode().empty();
}

}  // namespace

// Remembers the hash for each object serial, so the commands are read again only when the
// drawing's version changes. Entries left unused for more than 16 frames are dropped by
// trimFrameImages.
uint64_t Renderer::drawingHash(const DisplayObject& o, const Graphics& g) {
    DrawingHash& e = drawingHashes_[o.serial()];
    if (e.lastUsed == 0 || e.version != g.version()) {
        e.version = g.version();
        e.hash = hashCommands(g);
    }
    e.lastUsed = frameNo_;
    return e.hash;
}

// What an animated clip shows, from its own space down: every object's placement, colours and drawing.
// False when the subtree holds something a frame image cannot stand for (text, bitmaps, buttons,
// masks, filters, blend modes, scroll rectangles, cached layers) or is too large.
bool Renderer::hashClipContent(const Pass& p, const DisplayObject& o, bool root, int& budget, int& spread,
                               uint64_t& out) {
    // The budget is shared by the whole walk and hidden objects count too: with 96, the 97th
    // object makes the clip ineligible.
    if (--budget < 0) return false;
    Hasher h;
    // Carries on from the hash so far, so that out describes everything visited up to this point,
    // in order.
    h.h = out;
    if (!root) {
        if (p.masks.count(&o)) return false;
        h.u(o.visible());
        // What a hidden object contains cannot be seen, so changes in it need no new image.
        if (!o.visible()) {
            out = h.h;
            return true;
        }
        // Not asked of the clip itself: renderNode has already dealt with its clipping and
        // blending, and sends masked, filtered or cached objects another way.
        if (o.cacheAsBitmap() || o.mask() || o.scrollRect() || blendsWithBackdrop(o)) return false;
        h.matrix(o.matrix());
        h.ct(o.colorTransform());
        // A filtered part (a glow) is drawn into the image as it is on screen; its spread widens the image.
        h.u(o.filtersRef().size());
        for (const auto& f : o.filtersRef()) {
            h.filter(f);
            int l, t, r, b;
            FilterRender::spread(scaledFilter(f, p.filterScale), l, t, r, b);
            // The largest side of each filter is added up over the whole clip. That is more than
            // most clips need, but it leaves room for a glow inside a glowing parent.
            spread += std::max({l, t, r, b});
        }
    }
    const auto* c = o.asContainer();
    // Shape is the frequent case, and comparing its type first saves three dynamic casts.
    if (!c && typeid(o) != typeid(Shape) &&
        (dynamic_cast<const TextField*>(&o) || dynamic_cast<const Bitmap*>(&o) ||
         dynamic_cast<const SimpleButton*>(&o)))
        return false;
    const Graphics* g = o.graphicsOrNull();
    // An empty drawing hashes like none at all, as both show nothing.
    h.u(g && !g->empty() ? drawingHash(o, *g) : 0);
    // The extra 1 tells a container without children (1) from an object that cannot have any (0).
    h.u(c ? c->children().size() + 1 : 0);
    out = h.h;
    if (c)
        for (const auto& ch : c->children()) {
            if (!ch) continue;
            if (!hashClipContent(p, *ch, false, budget, spread, out)) return false;
        }
    return true;
}

// A clip with a timeline of several frames is drawn from an image of what it shows, kept for every clip
// that shows the same (same drawings, placements and colours, same on-screen scale, turn and flip, same
// quarter-pixel offset) and painted at whole pixels. False: the clip is to be drawn directly.
bool Renderer::drawFrameImage(Pass& p, const DisplayObject& o, const Matrix& lm, const ColorTransform& cct) {
    // Other objects, and clips with a single frame, gain nothing from a picture per frame.
    const auto* clip = dynamic_cast<const MovieClip*>(&o);
    if (!clip || !clip->timeline() || clip->timeline()->totalFrames() < 2) return false;
    int budget = MAX_CLIP_NODES, spread = 0;
    uint64_t content = Hasher().h;
    // The clip's own serial is not part of this hash, which is what lets several clips share an
    // image.
    if (!hashClipContent(p, o, true, budget, spread, content)) return false;
    // Rounds to the nearest quarter pixel before splitting: 10.3 becomes 10.25, so ix = 10 and fx
    // = 0.25, while 10.9 becomes 11 with fx = 0.
    const double qx = std::floor(lm.tx * 4 + 0.5) / 4, qy = std::floor(lm.ty * 4 + 0.5) / 4;
    const double ix = std::floor(qx), iy = std::floor(qy);
    const double fx = qx - ix, fy = qy - iy;
    Hasher h;
    h.u(content);
    h.d(lm.a), h.d(lm.b), h.d(lm.c), h.d(lm.d), h.d(fx), h.d(fy);
    // The whole colour transform is part of the key, alpha included, so a clip that is fading gets
    // a new key at every step and is mostly drawn directly.
    h.ct(cct);
    if (spread > 0) h.d(p.filterScale);
    const uint64_t key = h.h;
    auto it = frameImages_.find(key);
    if (it == frameImages_.end()) {
        // Seen once: drawn directly (a drawing that keeps changing never pays for an image).
        auto seen = frameSightings_.find(key);
        // The second sighting may come within the same frame, from another clip that shows the
        // same.
        if (seen == frameSightings_.end()) {
            frameSightings_.emplace(key, frameNo_);
            return false;
        }
        Rectangle b;
        o.collectBounds(Matrix(lm.a, lm.b, lm.c, lm.d, fx, fy), true, b);
        auto img = std::make_unique<FrameImage>();
        // With empty bounds an entry without surface is stored, so the next time it is known at
        // once that nothing needs painting.
        if (!b.isEmpty()) {
            // Besides the filters' spread, one spare pixel on each side takes up soft edges.
            const double x0 = std::floor(b.x) - 1 - spread, y0 = std::floor(b.y) - 1 - spread;
            const double w = std::ceil(b.right()) + 1 + spread - x0,
                         hgt = std::ceil(b.bottom()) + 1 + spread - y0;
            if (!(w > 0 && hgt > 0) || w > MAX_FRAME_IMAGE_SIDE || hgt > MAX_FRAME_IMAGE_SIDE) return false;
            img->surface =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(hgt));
            cairo_t* lc = cairo_create(img->surface);
            // No masks are handed over, as hashClipContent has turned down any clip that contains
            // one.
            Pass lp;
            lp.cr = lc;
            lp.smoothing = p.smoothing;
            lp.filterScale = p.filterScale;
            lp.direct = true;
            renderPlain(lp, o, Matrix(lm.a, lm.b, lm.c, lm.d, fx - x0, fy - y0), cct);
            cairo_destroy(lc);
            cairo_surface_flush(img->surface);
            img->ox = static_cast<int>(x0);
            img->oy = static_cast<int>(y0);
            img->bytes = static_cast<size_t>(cairo_image_surface_get_stride(img->surface)) *
                         static_cast<size_t>(cairo_image_surface_get_height(img->surface));
        }
        frameSightings_.erase(seen);
        // The count has to follow each insertion and removal, because the budget is checked
        // against it.
        frameImageBytes_ += img->bytes;
        it = frameImages_.emplace(key, std::move(img)).first;
        ++cacheRedraws_;
    }
    FrameImage& fi = *it->second;
    fi.lastUsed = frameNo_;
    // True all the same: the clip has been dealt with and must not be drawn again by the caller.
    if (!fi.surface) return true;
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, fi.surface, ix + fi.ox, iy + fi.oy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

// Runs at the end of a pass. Ageing is checked in every 16th pass only, so entries may outlive
// their limit by a few frames; the byte budget is checked each time.
void Renderer::trimFrameImages() {
    if (frameNo_ % 16 == 0) {
        for (auto it = frameSightings_.begin(); it != frameSightings_.end();)
            it = it->second + SIGHTING_FRAMES < frameNo_ ? frameSightings_.erase(it) : std::next(it);
        for (auto it = drawingHashes_.begin(); it != drawingHashes_.end();)
            it = it->second.lastUsed + 16 < frameNo_ ? drawingHashes_.erase(it) : std::next(it);
        for (auto it = frameImages_.begin(); it != frameImages_.end();) {
            if (it->second->lastUsed + FRAME_IMAGE_IDLE_FRAMES < frameNo_) {
                // The size must be taken off before the entry is erased, and with it the number.
                frameImageBytes_ -= it->second->bytes;
                it = frameImages_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (frameImageBytes_ <= frameImageBudget_) return;
    // Over the budget: the least recently drawn go until a quarter of the budget is free.
    std::vector<std::pair<uint64_t, uint64_t>> byUse;  // last use, key
    byUse.reserve(frameImages_.size());
    for (const auto& [k, img] : frameImages_) byUse.emplace_back(img->lastUsed, k);
    std::sort(byUse.begin(), byUse.end());
    for (const auto& [used, k] : byUse) {
        // Stopping at three quarters leaves room for new images, so that not every following frame
        // has to sort and evict again: with a budget of 64 MB it stops at 48 MB.
        if (frameImageBytes_ <= frameImageBudget_ / 4 * 3) break;
        auto it = frameImages_.find(k);
        frameImageBytes_ -= it->second->bytes;
        frameImages_.erase(it);
    }
}

// Draws the object and its mask into two groups and paints the first through the alpha of the
// second.
void Renderer::renderMasked(Pass& p, const DisplayObject& o, const Matrix& lm, const ColorTransform& cct) {
    cairo_t* cr = p.cr;
    const DisplayObject& mask = *o.mask();
    Matrix toObj = o.concatenatedMatrix();
    Matrix maskDev = lm;
    // Takes the mask's place relative to the object and puts it under the matrix in use, which
    // need not be the one on the stage. With the object at x = 100, its mask at 130 and lm at 10,
    // the mask goes to 130 - 100 + 10 = 40.
    if (toObj.invert()) maskDev = Matrix::multiply(Matrix::multiply(mask.concatenatedMatrix(), toObj), lm);
    // A mask squeezed to nothing covers nothing, so the object is not drawn at all.
    if (!matrixValid(maskDev)) return;
    cairo_push_group(cr);
    if (!o.filtersRef().empty() || o.cacheAsBitmap())
        renderCachedLayer(p, o, lm, cct);
    else
        renderPlain(p, o, lm, cct);
    cairo_pattern_t* content = cairo_pop_group(cr);
    cairo_push_group(cr);
    // renderPlain is needed here because renderNode would skip the object as a mask. Its colours
    // do not matter, only the alpha it leaves.
    renderPlain(p, mask, maskDev, ColorTransform());
    cairo_pattern_t* coverage = cairo_pop_group(cr);
    cairo_set_source(cr, content);
    cairo_mask(cr, coverage);
    // Popping a group hands its pattern to the caller, and cairo_set_source holds a reference of
    // its own.
    cairo_pattern_destroy(content);
    cairo_pattern_destroy(coverage);
}

namespace {

// One path step in the drawing's own coordinates. Move and Line use x1, y1; Curve uses two control
// points and then the end point; Close uses none.
struct PathOp {
    enum Kind { Move, Line, Curve, Close } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

// Replays the steps on the context, whose matrix at that moment turns them into device
// coordinates.
void emit(cairo_t* cr, const std::vector<PathOp>& ops) {
    for (const auto& op : ops) {
        switch (op.kind) {
            case PathOp::Move:
                cairo_move_to(cr, op.x1, op.y1);
                break;
            case PathOp::Line:
                cairo_line_to(cr, op.x1, op.y1);
                break;
            case PathOp::Curve:
                cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x3, op.y3);
                break;
            case PathOp::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

// A run of path steps that share one line style.
struct Stroke {
    GfxLineStyle style;
    std::vector<PathOp> ops;
};

// Turns drawing commands into cairo calls. Steps are gathered for the current fill and for the
// lines side by side and painted by flush, since one outline can be both filled and stroked and
// the lines must lie over their fill.
struct GfxPlayer {
    cairo_t* cr;
    const Matrix& m;
    const ColorTransform& ct;
    std::variant<std::monostate, GfxBeginFill, GfxBeginGradientFill> fill;
    std::vector<PathOp> fillOps;
    GfxLineStyle line;
    std::vector<Stroke> strokes;
    // The pen: where the next step starts.
    double px = 0, py = 0;

    // Negative, NaN and infinite thickness mean no line; 0 is a hairline, see flush.
    bool lineOn() const { return line.thickness >= 0 && std::isfinite(line.thickness); }
    Stroke& stroke() {
        if (strokes.empty() ||
            !(strokes.back().style.thickness == line.thickness && strokes.back().style.color == line.color &&
              strokes.back().style.alpha == line.alpha)) {
            // A change of style starts a new run, and the Move at its head joins it to where the
            // last run ended.
            strokes.push_back({line, {}});
            strokes.back().ops.push_back({PathOp::Move, px, py});
        }
        return strokes.back();
    }
    void add(const PathOp& op) {
        if (!std::holds_alternative<std::monostate>(fill)) fillOps.push_back(op);
        if (lineOn()) stroke().ops.push_back(op);
    }
    void moveTo(double x, double y) {
        px = x, py = y;
        add({PathOp::Move, x, y});
    }
    void lineTo(double x, double y) {
        // Added before the pen moves, because stroke() may begin a new run at the old pen
        // position.
        add({PathOp::Line, x, y});
        px = x, py = y;
    }
    void cubic(double c1x, double c1y, double c2x, double c2y, double x, double y) {
        add({PathOp::Curve, c1x, c1y, c2x, c2y, x, y});
        px = x, py = y;
    }
    void quad(double cx, double cy, double x, double y) {
        // Raises a quadratic curve to the equal cubic by putting each control point two thirds of
        // the way to the single one: from 0 over 30 to 60 gives 20 and 40.
        cubic(px + 2.0 / 3.0 * (cx - px), py + 2.0 / 3.0 * (cy - py), x + 2.0 / 3.0 * (cx - x),
              y + 2.0 / 3.0 * (cy - y), x, y);
    }
    // Four curves of a quarter turn each, starting at the right and going through the bottom, with
    // control points k radii along the tangents.
    void ellipse(double cx, double cy, double rx, double ry) {
        const double k = 0.5522847498307936;
        moveTo(cx + rx, cy);
        cubic(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
        cubic(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
        cubic(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry);
        cubic(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy);
        add({PathOp::Close});
    }
    void roundRect(double x, double y, double w, double h, double ew, double eh) {
        // ew and eh are full widths of the corner ellipse, and a corner takes at most half a side:
        // 100 x 20 with a 40 x 40 ellipse gives rx = 20, ry = 10.
        double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2),
               ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
        if (rx <= 0 || ry <= 0) {
            rect(x, y, w, h);
            return;
        }
        const double k = 0.5522847498307936;
        moveTo(x + rx, y);
        lineTo(x + w - rx, y);
        cubic(x + w - rx + rx * k, y, x + w, y + ry - ry * k, x + w, y + ry);
        lineTo(x + w, y + h - ry);
        cubic(x + w, y + h - ry + ry * k, x + w - rx + rx * k, y + h, x + w - rx, y + h);
        lineTo(x + rx, y + h);
        cubic(x + rx - rx * k, y + h, x, y + h - ry + ry * k, x, y + h - ry);
        lineTo(x, y + ry);
        cubic(x, y + ry - ry * k, x + rx - rx * k, y, x + rx, y);
        add({PathOp::Close});
    }
    // The pen ends at (x, y), from where a following lineTo goes on.
    void rect(double x, double y, double w, double h) {
        moveTo(x, y);
        lineTo(x + w, y);
        lineTo(x + w, y + h);
        lineTo(x, y + h);
        lineTo(x, y);
        add({PathOp::Close});
    }
    // Needs an active fill: std::get throws when there is none, and flush checks that beforehand.
    void setSource() {
        if (const auto* f = std::get_if<GfxBeginFill>(&fill)) {
            sourceColor(cr, f->color, f->alpha, ct);
            return;
        }
        const auto& g = std::get<GfxBeginGradientFill>(fill);
        cairo_pattern_t* pat = g.type == GradientType::Radial
                                   ? cairo_pattern_create_radial(0, 0, 0, 0, 0, 819.2)
                                   : cairo_pattern_create_linear(-819.2, 0, 819.2, 0);
        // The shortest list decides, so three colours with two alphas make two stops.
        const size_t n = std::min({g.colors.size(), g.alphas.size(), g.ratios.size()});
        for (size_t i = 0; i < n; ++i) {
            const uint32_t c = g.colors[i];
            cairo_pattern_add_color_stop_rgba(
                pat, std::clamp(g.ratios[i], 0.0, 255.0) / 255.0,
                channel(((c >> 16) & 255) * ct.redMultiplier + ct.redOffset),
                channel(((c >> 8) & 255) * ct.greenMultiplier + ct.greenOffset),
                channel((c & 255) * ct.blueMultiplier + ct.blueOffset),
                channel(std::clamp(g.alphas[i], 0.0, 1.0) * 255 * ct.alphaMultiplier + ct.alphaOffset));
        }
        cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
        // cairo's pattern matrix leads from the drawing to the pattern, the other way round from
        // g.matrix, hence the inverse. When there is none, the gradient keeps its untransformed
        // size.
        Matrix inv = g.matrix;
        if (inv.invert()) {
            cairo_matrix_t cm;
            cairo_matrix_init(&cm, inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty);
            cairo_pattern_set_matrix(pat, &cm);
        }
        cairo_set_source(cr, pat);
        cairo_pattern_destroy(pat);
    }
    // Paints what has been gathered, the fill first and the lines over it, and empties both lists.
    // Fill and line style themselves stay in force.
    void flush() {
        if (!std::holds_alternative<std::monostate>(fill) && !fillOps.empty()) {
            cairo_new_path(cr);
            emit(cr, fillOps);
            // Even-odd leaves a hole where two shapes of the same fill overlap.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            setSource();
            cairo_fill(cr);
        }
        fillOps.clear();
        for (const auto& s : strokes) {
            // A lone Move draws nothing.
            if (s.ops.size() < 2) continue;
            cairo_new_path(cr);
            emit(cr, s.ops);
            sourceColor(cr, s.style.color, s.style.alpha, ct);
            double lw = s.style.thickness;
            if (lw <= 0) {  // a hairline: one device pixel whatever the scale
                double dx = 1, dy = 0;
                // Turns one device pixel into the drawing's units: at scale 2 the width becomes
                // 0.5.
                cairo_device_to_user_distance(cr, &dx, &dy);
                lw = std::hypot(dx, dy);
            }
            cairo_set_line_width(cr, lw);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        strokes.clear();
        cairo_new_path(cr);
    }
};

}  // namespace

// Draws the commands directly, with nothing kept. m leads from the drawing to the device, and the
// context's own matrix is replaced by it and restored afterwards.
void Renderer::drawGraphics(cairo_t* cr, const Graphics& g, const Matrix& m, const ColorTransform& ct) {
    cairo_save(cr);
    setMatrix(cr, m);
    GfxPlayer pl{cr, m, ct, {}, {}, {}, {}, 0, 0};
    for (const auto& cmd : g.commands()) {
        std::visit(
            [&pl](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, GfxBeginFill> || std::is_same_v<T, GfxBeginGradientFill>) {
                    // Paints the earlier shapes with their own fill before it is replaced, which
                    // also puts their lines underneath the new fill.
                    pl.flush();
                    pl.fill = c;
                    // The new outline starts at the pen, for drawings that go on with lineTo
                    // without a moveTo.
                    pl.fillOps.push_back({PathOp::Move, pl.px, pl.py});
                } else if constexpr (std::is_same_v<T, GfxEndFill>) {
                    pl.flush();
                    pl.fill = std::monostate{};
                } else if constexpr (std::is_same_v<T, GfxLineStyle>) {
                    // No flush is needed, as stroke() begins a new run when it sees the other
                    // style.
                    pl.line = c;
                } else if constexpr (std::is_same_v<T, GfxMoveTo>) {
                    pl.moveTo(c.x, c.y);
                } else if constexpr (std::is_same_v<T, GfxLineTo>) {
                    pl.lineTo(c.x, c.y);
                } else if constexpr (std::is_same_v<T, GfxCurveTo>) {
                    pl.quad(c.controlX, c.controlY, c.anchorX, c.anchorY);
                } else if constexpr (std::is_same_v<T, GfxCubicCurveTo>) {
                    pl.cubic(c.control1X, c.control1Y, c.control2X, c.control2Y, c.anchorX, c.anchorY);
                } else if constexpr (std::is_same_v<T, GfxDrawRect>) {
                    pl.rect(c.x, c.y, c.width, c.height);
                } else if constexpr (std::is_same_v<T, GfxDrawRoundRect>) {
                    // A negative corner height means the same as the corner width.
                    pl.roundRect(c.x, c.y, c.width, c.height, c.ellipseWidth,
                                 c.ellipseHeight < 0 ? c.ellipseWidth : c.ellipseHeight);
                } else if constexpr (std::is_same_v<T, GfxDrawCircle>) {
                    pl.ellipse(c.x, c.y, c.radius, c.radius);
                } else if constexpr (std::is_same_v<T, GfxDrawEllipse>) {
                    pl.ellipse(c.x + c.width / 2, c.y + c.height / 2, c.width / 2, c.height / 2);
                }
            },
            cmd);
    }
    // Paints what is left when the commands stop without ending their fill.
    pl.flush();
    cairo_restore(cr);
}

// Vector drawings whose on-screen size and turn stay the same from frame to frame are kept as images
// (one per quarter-pixel offset, a few per object) and blitted at whole pixels; drawings that keep
// turning or scaling, or that are large, are drawn directly.
void Renderer::drawVector(Pass& p, const DisplayObject& o, const Graphics& g, const Matrix& lm,
                          const ColorTransform& cct) {
    // Counted in pixels: 300 x 200 = 60000 is within the 65536 allowed, 300 x 300 = 90000 makes a
    // drawing large.
    constexpr int MAX_VECTOR_IMAGE_AREA = 256 * 256;
    constexpr size_t VARIANTS = 4;
    if (p.direct) {
        drawGraphics(p.cr, g, lm, cct);
        return;
    }
    ColorTransform baked = cct;
    const double alpha = std::clamp(cct.alphaMultiplier, 0.0, 1.0);
    // The alpha multiplier is applied when painting, so a fading drawing keeps its images.
    baked.alphaMultiplier = 1;
    Hasher h;
    h.u(o.serial());
    h.u(g.version());
    h.ct(baked);
    const uint64_t sig = h.h;

    auto& slot = vectorCache_[&o];
    if (!slot) slot = std::make_unique<VectorEntry>();
    VectorEntry& e = *slot;
    const std::weak_ptr<const EventDispatcher> owner = o.weak_from_this();
    // Comparing by owner_before works for expired pointers too. A different owner means that
    // another object now lives at this address, so nothing of the old entry may be used.
    if (e.owner.owner_before(owner) || owner.owner_before(e.owner) || e.owner.expired()) {
        e = VectorEntry();
        e.owner = owner;
    }
    e.lastUsed = frameNo_;
    // An object not held by a shared_ptr has an empty owner, never counts as stable and is drawn
    // directly each time.
    const bool stable =
        !e.owner.expired() && e.signature == sig && e.a == lm.a && e.b == lm.b && e.c == lm.c && e.d == lm.d;
    e.signature = sig;
    e.a = lm.a, e.b = lm.b, e.c = lm.c, e.d = lm.d;
    // The values were stored just above, so if the next frame brings the same ones it goes on to
    // make an image. Something that turns or scales all the time ends here in every frame and
    // costs no surface.
    if (!stable) {
        for (auto& v : e.variants)
            if (v.surface) cairo_surface_destroy(v.surface);
        e.variants.clear();
        drawGraphics(p.cr, g, lm, cct);
        return;
    }
    const double qx = std::floor(lm.tx * 4 + 0.5) / 4, qy = std::floor(lm.ty * 4 + 0.5) / 4;
    const double ix = std::floor(qx), iy = std::floor(qy);
    const double fx = qx - ix, fy = qy - iy;
    // Compared at quarter pixels, so drifting by less than that still counts as standing still.
    const bool inPlace = e.lastQx == qx && e.lastQy == qy;
    e.lastQx = qx, e.lastQy = qy;
    VectorEntry::Variant* hit = nullptr;
    for (auto& v : e.variants)
        if (v.fx == fx && v.fy == fy) hit = &v;
    if (!hit) {
        if (e.large && !inPlace) {  // a large drawing on the move: drawn directly
            drawGraphics(p.cr, g, lm, cct);
            return;
        }
        const Matrix local(lm.a, lm.b, lm.c, lm.d, fx, fy);
        const Rectangle b = g.boundsUnder(local, true);
        // Nothing to draw, and so nothing to keep.
        if (b.isEmpty()) return;
        const double x0 = std::floor(b.x) - 1, y0 = std::floor(b.y) - 1;
        const double w = std::ceil(b.right()) + 1 - x0, hh = std::ceil(b.bottom()) + 1 - y0;
        if (!(w > 0 && hh > 0)) return;
        if (w * hh > MAX_VECTOR_IMAGE_AREA) {
            // A large drawing (the ground of a map) is kept as one image while it stays in place, within
            // a budget for all such images.
            e.large = true;
            // Being in place takes two frames at the same position, so a map that scrolls does not
            // fill a big surface for each step.
            if (!inPlace || w > MAX_LAYER_SIDE || hh > MAX_LAYER_SIDE ||
                largeVectorBytes() + static_cast<size_t>(w * hh * 4) > MAX_LARGE_VECTOR_BYTES) {
                drawGraphics(p.cr, g, lm, cct);
                return;
            }
            // A large drawing keeps a single image, for where it is now.
            e.release();
        }
        // Room is made by dropping the variant unused for longest, as 16 quarter-pixel offsets are
        // possible and just four are kept.
        if (e.variants.size() >= VARIANTS) {
            auto oldest =
                std::min_element(e.variants.begin(), e.variants.end(),
                                 [](const auto& l, const auto& r) { return l.lastUsed < r.lastUsed; });
            if (oldest->surface) cairo_surface_destroy(oldest->surface);
            e.variants.erase(oldest);
        }
        VectorEntry::Variant v;
        v.fx = fx, v.fy = fy;
        v.ox = static_cast<int>(x0), v.oy = static_cast<int>(y0);
        v.surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(hh));
        cairo_t* c2 = cairo_create(v.surface);
        // Drawn without the alpha multiplier, which is applied at the painting below.
        drawGraphics(c2, g, Matrix(lm.a, lm.b, lm.c, lm.d, fx - x0, fy - y0), baked);
        cairo_destroy(c2);
        cairo_surface_flush(v.surface);
        v.bytes = static_cast<size_t>(cairo_image_surface_get_stride(v.surface)) * static_cast<size_t>(hh);
        e.variants.push_back(v);
        // Taken after push_back, since growing the list may move its elements.
        hit = &e.variants.back();
        ++cacheRedraws_;
    }
    hit->lastUsed = frameNo_;
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, hit->surface, ix + hit->ox, iy + hit->oy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Added up anew on each call from the surfaces actually held, so there is no counter to keep in
// step.
size_t Renderer::largeVectorBytes() const {
    size_t n = 0;
    for (const auto& [o, e] : vectorCache_)
        if (e->large)
            for (const auto& v : e->variants) n += v.bytes;
    return n;
}

// Draws a bitmap at its pixel size under lm. Any colour change beyond plain alpha needs a tinted
// copy, because cairo has no such transform and the kernel would otherwise change the bitmap's own
// pixels.
void Renderer::drawBitmap(Pass& p, const DisplayObject& o, const Matrix& lm, const ColorTransform& cct) {
    const auto& bmp = static_cast<const Bitmap&>(o);
    const auto& data = bmp.bitmapData();
    if (!data || data->disposed() || data->width() <= 0 || data->height() <= 0) return;
    cairo_surface_t* src = data->surface();
    if (!src) return;
    cairo_t* cr = p.cr;
    cairo_surface_t* tinted = nullptr;
    ColorTransform rest = cct;
    const double alpha = std::clamp(cct.alphaMultiplier, 0.0, 1.0);
    // Alpha is painted later, so a fading bitmap keeps its tinted copy.
    rest.alphaMultiplier = 1;
    if (!alphaOnly(cct)) {
        // A tinted copy, kept while the pixels and the tint stay the same.
        Hasher h;
        h.u(data->serial());
        h.u(data->version());
        h.ct(rest);
        // The signature holds pixels and tint but no placement, so moving, turning or scaling the
        // bitmap keeps the copy.
        auto& slot = tintCache_[&o];
        if (!slot || slot->owner.expired() || slot->signature != h.h || !slot->surface) {
            if (!slot) slot = std::make_unique<CacheEntry>();
            if (slot->surface) cairo_surface_destroy(slot->surface);
            slot->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, data->width(), data->height());
            cairo_t* c2 = cairo_create(slot->surface);
            // SOURCE copies the pixels as they are, alpha included.
            cairo_set_operator(c2, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(c2, src, 0, 0);
            cairo_paint(c2);
            cairo_destroy(c2);
            cairo_surface_flush(slot->surface);
            PixelView v{reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(slot->surface)),
                        data->width(), data->height(), cairo_image_surface_get_stride(slot->surface) / 4};
            FilterRender::applyColorTransform(v, rest);
            cairo_surface_mark_dirty(slot->surface);
            slot->owner = o.weak_from_this();
            slot->signature = h.h;
            ++cacheRedraws_;
        }
        slot->lastUsed = frameNo_;
        tinted = slot->surface;
    }
    Matrix dm = lm;
    const bool snapped = bmp.snapsUnder(lm);
    if (snapped) {
        // Snapping drops the fraction: 10.4 is drawn at 10.
        dm.tx = std::round(dm.tx);
        dm.ty = std::round(dm.ty);
    }
    cairo_save(cr);
    setMatrix(cr, dm);
    cairo_set_source_surface(cr, tinted ? tinted : src, 0, 0);
    // Unscaled, unturned and on whole pixels, each bitmap pixel meets one device pixel, so
    // filtering would add nothing but could blur for a scale slightly off 1.
    const bool exact =
        snapped && std::abs(lm.a - 1) < 1e-3 && std::abs(lm.d - 1) < 1e-3 && lm.b == 0 && lm.c == 0;
    cairo_pattern_set_filter(cairo_get_source(cr),
                             (bmp.smoothing() && !exact) ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // When smoothing, samples at the border would otherwise mix with transparency and give the
    // bitmap soft edges. Padding repeats the border pixels without end, so the clip to the
    // bitmap's rectangle below is required.
    cairo_pattern_set_extend(cairo_get_source(cr), bmp.smoothing() ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_rectangle(cr, 0, 0, data->width(), data->height());
    cairo_clip(cr);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace platform
