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
    clips_.forEachMarked([](MovieClip& clip) {
        // Keep the clip alive while its frame scripts run, if it is shared-owned.
        std::shared_ptr<EventDispatcher> keep = clip.weak_from_this().lock();
        clip.stepPlayhead();
    });
}

}  // namespace platform
