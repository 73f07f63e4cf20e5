#pragma once
// Draws a display tree with cairo and pango into an ARGB32 image: vector drawings, bitmaps, text,
// colour transforms, masks, scroll rectangles, blend modes and filters. Subtrees with filters or
// cacheAsBitmap, and text fields, are kept as images while they do not change, and redrawn only when
// something in them changes. The frames of animated clips are kept as images shared by every clip that
// shows the same drawing at the same on-screen scale and colours (the monsters of one kind), in a
// cache of bounded size.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/render/RenderedFrame.hpp"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Stage;
class Graphics;

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer BitmapData::draw uses.
    static Renderer& shared();

    // Draws the stage (its colour, then its children) into the frame image of
    // stageWidth × scale by stageHeight × scale pixels.
    void renderStage(const Stage& stage, double scale = 1.0);
    // renderStage, and a view of the frame for the runtime's render hook.
    RenderedFrame renderFrame(const Stage& stage, double scale = 1.0);
    // A digest of everything renderStage would draw at that scale (the tree's placements, drawings,
    // texts, bitmaps, filters, the stage's size and colour): equal digests, equal frames. A window
    // that sees the digest of its last frame again need not draw nor show anything.
    static std::uint64_t stageSignature(const Stage& stage, double scale = 1.0);
    // The view of the last frame (empty before the first).
    RenderedFrame lastFrame() const;
    // The last frame (none before the first).
    cairo_surface_t* frame() const { return frame_; }
    int frameWidth() const;
    int frameHeight() const;
    bool writePng(const std::string& path) const;
    // A copy of the frame as unpremultiplied pixels.
    std::shared_ptr<BitmapData> frameBitmap() const;

    // Draws `object` with `matrix` as its whole transform (its own placement is not used) into the
    // context, whose own transform must be the identity. Each call counts as a frame for the caches.
    void drawObject(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                    const ColorTransform& ct = ColorTransform(), bool smoothing = true);

    // How many cached images were drawn again during the last frame (for tests and the frame meter).
    int cacheRedraws() const { return cacheRedraws_; }
    size_t cacheSize() const { return cache_.size(); }
    size_t vectorCacheSize() const { return vectorCache_.size(); }
    // The images of animated clips' frames, and the bytes they take.
    size_t frameImageCount() const { return frameImages_.size(); }
    size_t frameImageBytes() const { return frameImageBytes_; }
    // The most bytes the frame images may take (the least recently drawn go first).
    void setFrameImageBudget(size_t bytes) { frameImageBudget_ = bytes; }
    void clearCache();

  private:
    struct CacheEntry;
    struct VectorEntry;
    struct Pass;
    struct FrameImage;
    struct DrawingHash {
        uint64_t version = 0;
        uint64_t hash = 0;
        uint64_t lastUsed = 0;
    };
    void renderNode(Pass& p, const DisplayObject& o, const Matrix& m, const ColorTransform& ct, bool root);
    void renderPlain(Pass& p, const DisplayObject& o, const Matrix& m, const ColorTransform& ct);
    void renderCachedLayer(Pass& p, const DisplayObject& o, const Matrix& m, const ColorTransform& ct);
    void renderMasked(Pass& p, const DisplayObject& o, const Matrix& m, const ColorTransform& ct);
    void renderText(Pass& p, const DisplayObject& o, const Matrix& m, const ColorTransform& ct);
    void drawVector(Pass& p, const DisplayObject& o, const Graphics& g, const Matrix& m,
                    const ColorTransform& ct);
    void drawGraphics(cairo_t* cr, const Graphics& g, const Matrix& m, const ColorTransform& ct);
    void drawBitmap(Pass& p, const DisplayObject& o, const Matrix& m, const ColorTransform& ct);
    bool drawFrameImage(Pass& p, const DisplayObject& o, const Matrix& m, const ColorTransform& ct);
    bool hashClipContent(const Pass& p, const DisplayObject& o, bool root, int& budget, int& spread,
                         uint64_t& h);
    uint64_t drawingHash(const DisplayObject& o, const Graphics& g);
    void trimFrameImages();
    size_t largeVectorBytes() const;
    void collectMasks(const DisplayObject& o, std::unordered_set<const DisplayObject*>& out) const;
    void endFrame();

    cairo_surface_t* frame_ = nullptr;
    std::unordered_map<const DisplayObject*, std::unique_ptr<CacheEntry>> cache_;
    std::unordered_map<const DisplayObject*, std::unique_ptr<VectorEntry>> vectorCache_;
    std::unordered_map<const DisplayObject*, std::unique_ptr<CacheEntry>> tintCache_;  // tinted bitmaps
    std::unordered_map<uint64_t, std::unique_ptr<FrameImage>> frameImages_;  // by content and placement
    std::unordered_map<uint64_t, uint64_t> frameSightings_;    // content seen once, with the frame it was
    std::unordered_map<uint64_t, DrawingHash> drawingHashes_;  // by the serial of the drawing's object
    size_t frameImageBytes_ = 0;
    size_t frameImageBudget_ = size_t(48) << 20;
    uint64_t frameNo_ = 0;
    int cacheRedraws_ = 0;
    int depth_ = 0;
};

}  // namespace platform
