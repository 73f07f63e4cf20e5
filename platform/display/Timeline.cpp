/*
 * Stores the placements and labels of a clip's frames and derives a cached summary telling which
 * frames hold the same children in the same order. Operations that can change frames drop the
 * cache pointer, and the next reader rebuilds the summary under a mutex. Labels stay sorted by
 * frame, which the lookups rely on, and do not affect the summary.
 */
#include "platform/display/Timeline.hpp"

#include "platform/display/SerialNumber.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace platform {

Timeline::Timeline() : frames_(1) {}

Timeline::Timeline(int totalFrames) : frames_(static_cast<std::size_t>(std::max(totalFrames, 1))) {}

// The mutex and the atomic cannot be copied, so the copy starts without layouts and works out its
// own, under a new id, when first asked.
Timeline::Timeline(const Timeline& other) : frames_(other.frames_), labels_(other.labels_) {}

Timeline& Timeline::operator=(const Timeline& other) {
    if (this != &other) {
        frames_ = other.frames_;
        labels_ = other.labels_;
        changed();
    }
    return *this;
}

void Timeline::changed() {
    // Only the pointer is cleared; the object stays in allLayouts_, so a reader holding a
    // reference can finish.
    layouts_.store(nullptr, std::memory_order_release);
}

std::string Timeline::placementKey(const ChildPlacement& p, std::size_t index) {
    if (!p.instanceName.empty()) return "n:" + p.instanceName + "|" + p.symbol;
    // An unnamed placement of symbol Ball with depth -1 at index 2 gives d:2|Ball; the prefix
    // keeps it apart from an instance named 2.
    return "d:" + std::to_string(effectiveDepth(p, index)) + "|" + p.symbol;
}

const Timeline::Layouts& Timeline::workOutLayouts() const {
    std::lock_guard<std::mutex> lock(layoutsMutex_);
    // Another thread may have finished the work while this one waited for the lock.
    if (const Layouts* ready = layouts_.load(std::memory_order_acquire)) return *ready;
    auto out = std::make_shared<Layouts>();
    out->id = nextSerialNumber();
    std::map<std::vector<std::string>, int> known;
    for (const TimelineFrame& f : frames_) {
        if (f.graphics) out->frameGraphics = true;
        std::vector<std::string>& keys = out->keys.emplace_back();
        bool ordered = true;
        for (std::size_t i = 0; i < f.children.size(); ++i) {
            if (i > 0 && effectiveDepth(f.children[i], i) < effectiveDepth(f.children[i - 1], i - 1))
                ordered = false;
            keys.push_back(placementKey(f.children[i], i));
            if (ordered && std::find(keys.begin(), keys.end() - 1, keys.back()) != keys.end() - 1)
                ordered = false;
        }
        if (!ordered) {
            out->ofFrame.push_back(-1);
            continue;
        }
        // The size is read before the insertion, so a new key list gets the next number and a
        // known one keeps its own: lists A, B, A give 0, 1, 0.
        const auto it = known.try_emplace(keys, static_cast<int>(known.size())).first;
        out->ofFrame.push_back(it->second);
    }
    const Layouts& made = *out;
    // The one before may still be read by a frame being built; older ones are not.
    if (allLayouts_.size() > 1) allLayouts_.erase(allLayouts_.begin(), allLayouts_.end() - 1);
    allLayouts_.push_back(std::move(out));
    // Published last: the release pairs with the acquire load in layouts(), so a reader without
    // the lock sees finished layouts.
    layouts_.store(&made, std::memory_order_release);
    return made;
}

std::shared_ptr<const Timeline::Layouts> Timeline::sharedLayouts() const {
    // Called before the lock is taken, as it may lock the same non-recursive mutex itself.
    const Layouts& current = layouts();
    std::lock_guard<std::mutex> lock(layoutsMutex_);
    for (const auto& l : allLayouts_)
        if (l.get() == &current) return l;
    return allLayouts_.back();  // not reached: the current layouts are always kept
}

void Timeline::setTotalFrames(int n) {
    changed();
    frames_.resize(static_cast<std::size_t>(std::max(n, 1)));
}

TimelineFrame& Timeline::frame(int n) {
    if (n < 1 || n > totalFrames()) throw std::out_of_range("Timeline: no frame " + std::to_string(n));
    // Runs even if the caller only reads, since the returned reference allows writing.
    changed();
    return frames_[static_cast<std::size_t>(n - 1)];
}

const TimelineFrame& Timeline::frame(int n) const {
    if (n < 1 || n > totalFrames()) throw std::out_of_range("Timeline: no frame " + std::to_string(n));
    return frames_[static_cast<std::size_t>(n - 1)];
}

void Timeline::place(int n, ChildPlacement placement) {
    frame(n).children.push_back(std::move(placement));
}

void Timeline::placeRange(int first, int last, const ChildPlacement& placement) {
    for (int n = first; n <= last; ++n) place(n, placement);
}

void Timeline::addLabel(std::string name, int frameNumber) {
    if (frameNumber < 1 || frameNumber > totalFrames()) {
        throw std::out_of_range("Timeline: label \"" + name + "\" on missing frame " +
                                std::to_string(frameNumber));
    }
    FrameLabel label{std::move(name), frameNumber};
    // upper_bound puts a label after those already on its frame, so labelOn returns the first one
    // added there and labelAtOrBefore the last.
    auto pos = std::upper_bound(labels_.begin(), labels_.end(), frameNumber,
                                [](int f, const FrameLabel& l) { return f < l.frame; });
    labels_.insert(pos, std::move(label));
}

int Timeline::frameOfLabel(std::string_view name) const {
    for (const FrameLabel& l : labels_) {
        if (l.name == name) return l.frame;
    }
    return 0;
}

std::string Timeline::labelOn(int frameNumber) const {
    for (const FrameLabel& l : labels_) {
        if (l.frame == frameNumber) return l.name;
    }
    return {};
}

std::string Timeline::labelAtOrBefore(int frameNumber) const {
    std::string found;
    for (const FrameLabel& l : labels_) {
        if (l.frame > frameNumber) break;
        found = l.name;
    }
    return found;
}

bool Timeline::hasFrameGraphics() const {
    return layouts().frameGraphics;
}

}  // namespace platform
