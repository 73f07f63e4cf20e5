#pragma once

#include "platform/display/BitmapFilter.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DisplayObject;

// One child present on a frame of a timeline. A child keeps its instance over consecutive frames
// where a placement with the same identity appears: the instance name when it has one, else the
// depth; both together with the symbol.
struct ChildPlacement {
    std::string instanceName;
    // A class name known to ClassRegistry; used when `factory` is empty.
    std::string symbol;
    std::function<std::shared_ptr<DisplayObject>()> factory;
    // Stacking order from the back; -1: the placement's index in the frame's list.
    int depth = -1;
    Matrix matrix;
    ColorTransform colorTransform;
    FilterList filters;
    bool visible = true;
};

struct TimelineFrame {
    std::vector<ChildPlacement> children;
    // The clip's own drawing on this frame (none: the clip draws nothing itself).
    std::shared_ptr<const Graphics> graphics;
};

struct FrameLabel {
    std::string name;
    int frame = 1;  // 1-based
};

// The frames and labels of a clip, filled in by code or by the asset loader; shared by every
// instance of a symbol. Frames are numbered from 1.
class Timeline {
  public:
    Timeline();
    explicit Timeline(int totalFrames);
    Timeline(const Timeline& other);
    Timeline& operator=(const Timeline& other);

    // Where a placement stacks: its depth, or its index in the frame's list without one.
    static int effectiveDepth(const ChildPlacement& p, std::size_t index) {
        return p.depth >= 0 ? p.depth : static_cast<int>(index);
    }
    // The identity that lets a child keep its instance from one frame to the next.
    static std::string placementKey(const ChildPlacement& p, std::size_t index);

    // What a clip needs to know of the frames as a whole, worked out once per state of the timeline.
    struct Layouts {
        // Unique for the run: a changed timeline gets new layouts.
        std::uint64_t id = 0;
        // Per frame (index 0 is frame 1): frames of one layout place children of the same identities in
        // the same order, that order being their stacking order and no identity coming twice; -1 for a
        // frame of no such order.
        std::vector<int> ofFrame;
        // Per frame: the placementKey of each placement, in the frame's order.
        std::vector<std::vector<std::string>> keys;
        bool frameGraphics = false;
    };
    // Worked out again after any change made through the non-const operations (a frame changed through
    // a reference kept from frame() after clips were built from it is not seen).
    const Layouts& layouts() const {
        const Layouts* ready = layouts_.load(std::memory_order_acquire);
        return ready ? *ready : workOutLayouts();
    }
    // The same, held: for a reader that calls out (listeners may change the timeline meanwhile).
    std::shared_ptr<const Layouts> sharedLayouts() const;

    int totalFrames() const { return static_cast<int>(frames_.size()); }
    // Grows or shrinks to n frames (at least 1).
    void setTotalFrames(int n);
    // Throws std::out_of_range for a frame outside 1..totalFrames.
    TimelineFrame& frame(int n);
    const TimelineFrame& frame(int n) const;

    // Adds a placement to frame n, or to every frame of [first, last].
    void place(int n, ChildPlacement placement);
    void placeRange(int first, int last, const ChildPlacement& placement);

    // Throws std::out_of_range for a frame outside the timeline.
    void addLabel(std::string name, int frame);
    const std::vector<FrameLabel>& labels() const { return labels_; }
    // The frame of a label, or 0.
    int frameOfLabel(std::string_view name) const;
    // The label placed exactly on the frame, or "".
    std::string labelOn(int frame) const;
    // The last label at or before the frame, or "".
    std::string labelAtOrBefore(int frame) const;
    // True when at least one frame has its own drawing.
    bool hasFrameGraphics() const;

  private:
    void changed();

    std::vector<TimelineFrame> frames_;
    std::vector<FrameLabel> labels_;
    const Layouts& workOutLayouts() const;

    mutable std::mutex layoutsMutex_;
    mutable std::atomic<const Layouts*> layouts_{nullptr};
    // The layouts worked out last, and the one before (a frame being built may still read it when a
    // listener changes the timeline meanwhile).
    mutable std::vector<std::shared_ptr<const Layouts>> allLayouts_;
};

}  // namespace platform
