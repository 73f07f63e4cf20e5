#include "platform/display/Timeline.hpp"

#include <algorithm>
#include <stdexcept>

namespace platform {

Timeline::Timeline() : frames_(1) {}

Timeline::Timeline(int totalFrames) : frames_(static_cast<std::size_t>(std::max(totalFrames, 1))) {}

void Timeline::setTotalFrames(int n) {
    frames_.resize(static_cast<std::size_t>(std::max(n, 1)));
}

TimelineFrame& Timeline::frame(int n) {
    if (n < 1 || n > totalFrames()) throw std::out_of_range("Timeline: no frame " + std::to_string(n));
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
    for (const TimelineFrame& f : frames_) {
        if (f.graphics) return true;
    }
    return false;
}

}  // namespace platform
