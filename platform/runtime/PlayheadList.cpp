#include "platform/runtime/PlayheadList.hpp"

#include "platform/display/MovieClip.hpp"
#include "platform/runtime/Runtime.hpp"

#include <memory>

namespace platform {

long& PlayheadList::SlotOf::operator()(MovieClip& clip) const {
    return clip.clipSlot_;
}

PlayheadList::~PlayheadList() {
    clips_.releaseAll([](MovieClip& clip) { clip.playheads_ = nullptr; });
}

PlayheadList* PlayheadList::current() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->playheads() : nullptr;
}

void PlayheadList::add(MovieClip& clip) {
    clips_.add(clip);
}

void PlayheadList::remove(MovieClip& clip) {
    clips_.remove(clip);
}

void PlayheadList::advanceAll() {
    // Most clips are still: the walk mostly reads two flags of each, so it asks for the flags of the
    // clips a little further on while it reads these.
    clips_.forEach(
        [](MovieClip& clip) {
            if (!clip.scriptPending_ && (!clip.playing_ || clip.totalFrames() <= 1)) return;
            // Keep the clip alive while its frame scripts run, if it is shared-owned.
            std::shared_ptr<EventDispatcher> keep = clip.weak_from_this().lock();
            clip.stepPlayhead();
        },
        [](const MovieClip& clip) { __builtin_prefetch(&clip.playing_); }, 12);
}

}  // namespace platform
