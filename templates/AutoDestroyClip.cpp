/*
 * Plays a clip from its first frame to its last, then tears it down. setup() builds two listeners
 * and either starts at once or waits for the stage; startPlaying() trades the stage listener for
 * the frame one, and the last frame leads through onPlayEnd() to destroy().
 */
#include "templates/AutoDestroyClip.hpp"

#include "platform/events/Event.hpp"
#include "tools/Tools.hpp"

namespace templates {

void AutoDestroyClip::setup() {
    stop();
    setMouseEnabled(false);
    setMouseChildren(false);
    // The clip owns the listeners as members, so they hold it weakly; a shared pointer here would
    // form a cycle that destroy() does not break.
    std::weak_ptr<AutoDestroyClip> self = std::static_pointer_cast<AutoDestroyClip>(sharedFromThis());
    addedListener_ = platform::makeListener([self](platform::Event& e) {
        if (auto s = self.lock()) s->startPlaying(&e);
    });
    frameListener_ = platform::makeListener([self](platform::Event& e) {
        if (auto s = self.lock()) s->onEnterFrame(e);
    });
    if (parent())
        startPlaying();
    else
        addEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
}

void AutoDestroyClip::startPlaying(platform::Event*) {
    removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
    gotoAndPlay(1);
    addEventListener(platform::Event::ENTER_FRAME, frameListener_);
}

void AutoDestroyClip::onEnterFrame(platform::Event&) {
    if (currentFrame() == totalFrames()) onPlayEnd();
}

void AutoDestroyClip::onPlayEnd() {
    destroy();
}

void AutoDestroyClip::destroy() {
    // Keeps the clip alive to the end of this call, even if leaving the depth manager drops
    // another reference.
    auto keep = sharedFromThis();
    if (addedListener_) removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
    if (frameListener_) removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    if (depthMgr) {
        if (depthMgr->isManaged(*this)) depthMgr->destroyDepth(*this);
        depthMgr = nullptr;
    }
    tools::Tools::destroyDO(keep);
}

}  // namespace templates
