#pragma once

#include "platform/runtime/SlotRegistry.hpp"

#include <cstddef>

namespace platform {

class MovieClip;

// One runtime's clips, in the order they were created: its frame loop steps the playhead of each
// one that plays (or still has its first frame's script to run). A clip tells the list whenever it
// starts or stops moving, so the walk skips the still ones without reading them. A clip binds to the current
// runtime's list when it is made; when the list goes first (its runtime is destroyed), its clips
// are let go and no frame loop steps them any more.
class PlayheadList {
  public:
    PlayheadList() = default;
    ~PlayheadList();
    PlayheadList(const PlayheadList&) = delete;
    PlayheadList& operator=(const PlayheadList&) = delete;

    // Steps every clip of the list (a clip made during the walk first moves on the next one).
    void advanceAll();
    std::size_t clipCount() const { return clips_.liveCount(); }

  private:
    friend class MovieClip;
    struct SlotOf {
        long& operator()(MovieClip& clip) const;
    };

    // The list of the current runtime (nullptr without one).
    static PlayheadList* current();
    void add(MovieClip& clip);
    void remove(MovieClip& clip);
    void setMoving(MovieClip& clip, bool moving) { clips_.setMark(clip, moving); }

    SlotRegistry<MovieClip, SlotOf> clips_;
};

}  // namespace platform
