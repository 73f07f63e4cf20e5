#include "platform/display/MovieClip.hpp"

#include "platform/display/ClassRegistry.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/events/FatalError.hpp"
#include "platform/runtime/PlayheadList.hpp"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <stdexcept>

namespace platform {

namespace {

constexpr int kMaxScriptDepth = 16;

int effectiveDepth(const ChildPlacement& p, std::size_t index) {
    return Timeline::effectiveDepth(p, index);
}

// key == Timeline::placementKey(p, index), without building the key.
bool hasKey(const std::string& key, const ChildPlacement& p, std::size_t index) {
    std::string_view rest = key;
    if (!p.instanceName.empty()) {
        if (!rest.starts_with("n:")) return false;
        rest.remove_prefix(2);
        if (!rest.starts_with(p.instanceName)) return false;
        rest.remove_prefix(p.instanceName.size());
    } else {
        char digits[16];
        const auto r = std::to_chars(digits, digits + sizeof digits, effectiveDepth(p, index));
        const std::string_view depth(digits, static_cast<std::size_t>(r.ptr - digits));
        if (!rest.starts_with("d:")) return false;
        rest.remove_prefix(2);
        if (!rest.starts_with(depth)) return false;
        rest.remove_prefix(depth.size());
    }
    if (!rest.starts_with('|')) return false;
    rest.remove_prefix(1);
    return rest == p.symbol;
}

}  // namespace

MovieClip::MovieClip() : timeline_(std::make_shared<Timeline>()) {
    registerClip();
}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) {
    registerClip();
    setTimeline(std::move(timeline));
}

MovieClip::~MovieClip() {
    unregisterClip();
}

void MovieClip::registerClip() {
    playheads_ = PlayheadList::current();
    if (playheads_) playheads_->add(*this);
    markedMoving_ = false;  // as the list marks a clip it takes
    refreshMoving();
}

void MovieClip::setPlaying(bool on) {
    playing_ = on;
    refreshMoving();
}

void MovieClip::refreshMoving() {
    if (!playheads_) return;
    const bool moving = scriptPending_ || (playing_ && timeline_ && totalFrames() > 1);
    // Only a change is written: stopping a still clip leaves the list's marks alone.
    if (moving == markedMoving_) return;
    markedMoving_ = moving;
    playheads_->setMoving(*this, moving);
}

void MovieClip::unregisterClip() {
    if (!playheads_) return;
    playheads_->remove(*this);
    playheads_ = nullptr;
}

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    timeline_ = timeline ? std::move(timeline) : std::make_shared<Timeline>();
    currentFrame_ = 1;
    scriptPending_ = true;
    refreshMoving();
    buildFrame(1);
}

int MovieClip::totalFrames() const {
    return timeline_->totalFrames();
}

std::string MovieClip::currentLabel() const {
    return timeline_->labelAtOrBefore(currentFrame_);
}

std::string MovieClip::currentFrameLabel() const {
    return timeline_->labelOn(currentFrame_);
}

std::vector<FrameLabel> MovieClip::currentLabels() const {
    return timeline_->labels();
}

int MovieClip::resolveLabel(std::string_view label) const {
    int f = timeline_->frameOfLabel(label);
    if (f == 0)
        throw std::invalid_argument("MovieClip: frame label \"" + std::string(label) + "\" not found");
    return f;
}

void MovieClip::gotoAndStop(int frame) {
    gotoFrame(frame, false);
}
void MovieClip::gotoAndStop(std::string_view label) {
    gotoFrame(resolveLabel(label), false);
}
void MovieClip::gotoAndPlay(int frame) {
    gotoFrame(frame, true);
}
void MovieClip::gotoAndPlay(std::string_view label) {
    gotoFrame(resolveLabel(label), true);
}

void MovieClip::nextFrame() {
    if (currentFrame_ < totalFrames())
        gotoFrame(currentFrame_ + 1, false);
    else
        setPlaying(false);
}

void MovieClip::prevFrame() {
    if (currentFrame_ > 1)
        gotoFrame(currentFrame_ - 1, false);
    else
        setPlaying(false);
}

bool MovieClip::framesOnlyMoveChildren() const {
    if (!scripts_.empty()) return false;
    const auto& of = timeline_->layouts().ofFrame;
    return !of.empty() && of.front() >= 0 &&
           std::all_of(of.begin(), of.end(), [&](int l) { return l == of.front(); });
}

void MovieClip::addFrameScript(int frame, FrameScript fn) {
    if (fn)
        scripts_[frame] = std::move(fn);
    else
        scripts_.erase(frame);
}

void MovieClip::gotoFrame(int frame, bool play) {
    playing_ = play;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == currentFrame_ && !scriptPending_) {
        refreshMoving();
        return;
    }
    scriptPending_ = false;
    refreshMoving();
    currentFrame_ = frame;
    buildFrame(frame);
    runScript(frame);
}

void MovieClip::stepPlayhead() {
    if (scriptPending_) {
        scriptPending_ = false;
        refreshMoving();
        runScript(currentFrame_);
        return;
    }
    if (!playing_ || totalFrames() <= 1) return;
    int next = currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1;
    currentFrame_ = next;
    buildFrame(next);
    runScript(next);
}

void MovieClip::runScript(int frame) {
    auto it = scripts_.find(frame);
    if (it == scripts_.end()) return;
    if (scriptDepth_ >= kMaxScriptDepth) {
        ErrorLog::report("MovieClip::runScript",
                         "frame scripts call each other too deeply on \"" + name() + "\"");
        return;
    }
    FrameScript script = it->second;  // the script may replace itself
    std::shared_ptr<EventDispatcher> keep = weak_from_this().lock();
    ++scriptDepth_;
    try {
        script();
    } catch (const FatalError&) {
        --scriptDepth_;
        throw;
    } catch (const std::exception& e) {
        ErrorLog::report("MovieClip frame script " + std::to_string(frame) + " of \"" + name() + "\"",
                         e.what());
    } catch (...) {
        ErrorLog::report("MovieClip frame script " + std::to_string(frame) + " of \"" + name() + "\"",
                         "unknown exception");
    }
    --scriptDepth_;
}

std::shared_ptr<DisplayObject> MovieClip::createChild(const ChildPlacement& p) {
    try {
        if (p.factory) return p.factory();
        if (!p.symbol.empty()) return ClassRegistry::instance().createDisplayObject(p.symbol);
        ErrorLog::report("MovieClip::buildFrame",
                         "placement \"" + p.instanceName + "\" has neither symbol nor factory");
    } catch (const FatalError&) {
        throw;
    } catch (const std::exception& e) {
        ErrorLog::report("MovieClip::buildFrame", e.what());
    }
    return nullptr;
}

bool MovieClip::keepsChildren(const std::vector<ChildPlacement>& placements, const Timeline::Layouts& layouts,
                              int layout) const {
    // What the general path of buildFrame does when each placement, taken back to front, finds the
    // managed child at its own position first, and every managed child is found: no child leaves,
    // none arrives, none moves.
    // The managed children were placed by a frame of the same layout: the keys are the same.
    if (layout >= 0 && layouts.id == managedLayoutsId_ && layout == managedLayout_) return true;
    // With the managed keys all different, a placement with the key at its own position has no other.
    if (!managedKeysUnique_ || placements.size() != managed_.size()) return false;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (i > 0 && effectiveDepth(placements[i], i) < effectiveDepth(placements[i - 1], i - 1))
            return false;
        if (!hasKey(managed_[i].key, placements[i], i)) return false;
    }
    return true;
}

void MovieClip::buildFrame(int frameNumber) {
    const std::shared_ptr<const Timeline> tl = timeline_;  // a listener may swap the timeline
    const TimelineFrame& frame = tl->frame(frameNumber);

    const Timeline::Layouts& layouts = tl->layouts();
    const int layout = layouts.ofFrame[static_cast<std::size_t>(frameNumber - 1)];
    const std::uint64_t layoutsId = layouts.id;

    if (frame.graphics)
        graphics().copyFrom(*frame.graphics);
    else if (layouts.frameGraphics)
        graphics().clear();

    const auto& placements = frame.children;
    if (keepsChildren(placements, layouts, layout)) {
        managedLayoutsId_ = layoutsId;
        managedLayout_ = layout;
        // The same children in the same order: only their placements change.
        // Frame loops are single-threaded: an object whose weak pointer has not expired is alive, so its
        // raw pointer is read without taking (and dropping) a strong reference per child. Placing calls out
        // to nobody: neither list changes during the loop.
        const std::size_t count = placements.size();
        const ChildPlacement* const placed = placements.data();
        const Managed* const kept = managed_.data();
        for (std::size_t i = 0; i < count; ++i) {
            const Managed& m = kept[i];
            if (m.object.expired()) continue;
            DisplayObject* obj = m.raw;
            if (obj->parent() != this || obj->transformTouchedByCode()) continue;
            const ChildPlacement& p = placed[i];
            obj->applyPlacement(p.matrix, p.colorTransform, p.filters, p.visible);
        }
        return;
    }
    std::vector<std::size_t> order(placements.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A frame with a layout is in stacking order already.
    if (layout < 0)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
            return effectiveDepth(placements[l], l) < effectiveDepth(placements[r], r);
        });
    // Held: the listeners called below may change the timeline.
    const std::shared_ptr<const Timeline::Layouts> held = tl->sharedLayouts();
    const std::vector<std::string>& keys = held->keys[static_cast<std::size_t>(frameNumber - 1)];

    // Children that leave.
    std::vector<Managed> old = std::move(managed_);
    managed_.clear();
    managedKeysUnique_ = false;
    managedLayout_ = -1;  // listeners called from here on may step this clip again
    for (const Managed& m : old) {
        if (std::find(keys.begin(), keys.end(), m.key) != keys.end()) continue;
        if (auto obj = m.object.lock(); obj && obj->parent() == this) removeChild(obj.get());
    }

    // Children that stay or arrive, from the back to the front.
    managed_.reserve(placements.size());
    int insertAt = 0;
    for (std::size_t idx : order) {
        const ChildPlacement& p = placements[idx];
        const std::string& key = keys[idx];
        auto found = std::find_if(old.begin(), old.end(), [&](const Managed& m) { return m.key == key; });
        if (found != old.end()) {
            managed_.push_back(*found);
            auto obj = found->object.lock();
            // Removed by code: it stays away while the timeline keeps it.
            if (!obj || obj->parent() != this) continue;
            if (!obj->transformTouchedByCode())
                obj->applyPlacement(p.matrix, p.colorTransform, p.filters, p.visible);
            insertAt = getChildIndex(obj.get()) + 1;
            continue;
        }
        std::shared_ptr<DisplayObject> obj = createChild(p);
        if (!obj) continue;
        if (!p.instanceName.empty()) obj->setName(p.instanceName);
        obj->applyPlacement(p.matrix, p.colorTransform, p.filters, p.visible);
        obj->touchedByCode_ = false;
        managed_.push_back(Managed{key, obj, obj.get()});
        addChildAt(obj, std::min(insertAt, numChildren()));
        if (obj->parent() == this) insertAt = getChildIndex(obj.get()) + 1;
    }
    managedKeysUnique_ = true;
    for (std::size_t i = 0; i < managed_.size() && managedKeysUnique_; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (managed_[j].key == managed_[i].key) {
                managedKeysUnique_ = false;
                break;
            }
    // Every placement has its child, in the frame's order when that is its stacking order.
    if (managedKeysUnique_ && managed_.size() == placements.size()) {
        managedLayoutsId_ = layoutsId;
        managedLayout_ = layout;
    }
}

}  // namespace platform
