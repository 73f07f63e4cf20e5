/*
 * Runs one loading screen through static state: show() builds it and may arm a start wait, and
 * destroyInstance() takes it down at once or arms an end wait. Both waits subscribe to the same
 * frame source and count in the same frameCount_, so only one may be pending at a time. The
 * constructor registers the raw pointer current_, while hold_ owns the screen until destroy()
 * releases it.
 */
#include "tools/ALoadingScreen.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/Event.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

#include <stdexcept>

namespace tools {

ALoadingScreen::ALoadingScreen() {
    // Throwing here leaves current_ on the first screen, because the destructor does not run for
    // an object whose constructor threw.
    if (current_) throw std::logic_error("singleton");
    current_ = this;
}

ALoadingScreen::~ALoadingScreen() {
    // A screen already taken down may die after its successor was made, so it must not clear the
    // successor's registration.
    if (current_ == this) current_ = nullptr;
}

void ALoadingScreen::setFrameSource(const std::shared_ptr<platform::EventDispatcher>& source) {
    frameSource_ = source;
}

std::shared_ptr<ALoadingScreen> ALoadingScreen::gI() {
    if (!current_) return nullptr;
    return std::static_pointer_cast<ALoadingScreen>(current_->sharedFromThis());
}

const platform::Listener& ALoadingScreen::startListener() {
    // The listener is built once, so adding and removing pass the same object.
    static const platform::Listener l = platform::makeListener([](platform::Event&) { framingStart(); });
    return l;
}

const platform::Listener& ALoadingScreen::destroyListener() {
    static const platform::Listener l = platform::makeListener([](platform::Event&) { framingDestroy(); });
    return l;
}

// Raises at level 2, so below that debug level the caller simply carries on.
void ALoadingScreen::assertNoWait(const char* op) {
    if (startCb2Frames_ || destroyCb2Frames_) {
        Assert::raise(std::string("ALoadingScreen::") + op +
                          " a wait is pending: " + (startCb2Frames_ ? "true" : "false") + " - " +
                          (destroyCb2Frames_ ? "true" : "false"),
                      2);
    }
}

void ALoadingScreen::show(const Factory& screenClass, Callback startCallBack) {
    if (!current_ && screenClass) {
        std::shared_ptr<ALoadingScreen> screen = screenClass();
        // Ownership is taken only of a screen that registered itself as current.
        if (screen && current_ == screen.get()) hold_ = screen;
    }
    assertNoWait("show");
    startCb2Frames_ = std::move(startCallBack);
    if (startCb2Frames_) {
        if (!frameSource_) throw std::logic_error("ALoadingScreen::show no frame source was set");
        frameCount_ = 0;
        ListenerMgr::gI().addListenerReplace(frameSource_, platform::Event::ENTER_FRAME, startListener(),
                                             TAG);
    }
}

void ALoadingScreen::destroyInstance(Callback endCallBack, bool wait) {
    assertNoWait("destroyInstance");
    // The placeholder makes the callback non-empty, which selects the delayed path below.
    if (!destroyCb2Frames_ && !endCallBack && wait) destroyCb2Frames_ = &ALoadingScreen::emptyWaitFunction;
    if (endCallBack) destroyCb2Frames_ = std::move(endCallBack);
    if (destroyCb2Frames_) {
        if (!frameSource_) throw std::logic_error("ALoadingScreen::destroyInstance no frame source was set");
        frameCount_ = 0;
        ListenerMgr::gI().addListenerReplace(frameSource_, platform::Event::ENTER_FRAME, destroyListener(),
                                             TAG);
    } else if (current_) {
        current_->destroy();
    }
}

void ALoadingScreen::framingStart() {
    ++frameCount_;
    // Events 1 and 2 return here; the third goes on.
    if (frameCount_ <= 2) return;
    ListenerMgr::gI().removeListener(frameSource_, platform::Event::ENTER_FRAME, startListener(), TAG);
    if (startCb2Frames_) {
        // The subscription and the stored callback are both cleared before the call, so the
        // callback may itself arm a new wait without tripping assertNoWait() or losing its
        // subscription.
        Callback cb = std::move(startCb2Frames_);
        startCb2Frames_ = nullptr;
        cb();
    } else {
        Assert::raise("ALoadingScreen::framingStart no start callback", 2);
    }
}

void ALoadingScreen::framingDestroy() {
    ++frameCount_;
    if (frameCount_ <= 2) return;
    // The screen goes before the end callback runs, so that callback can already show a new one.
    if (current_) current_->destroy();
    ListenerMgr::gI().removeListener(frameSource_, platform::Event::ENTER_FRAME, destroyListener(), TAG);
    if (destroyCb2Frames_) {
        Callback cb = std::move(destroyCb2Frames_);
        destroyCb2Frames_ = nullptr;
        cb();
    } else {
        Assert::raise("ALoadingScreen::framingDestroy no end callback", 2);
    }
}

void ALoadingScreen::reset() {
    if (frameSource_) {
        ListenerMgr::gI().removeListener(frameSource_, platform::Event::ENTER_FRAME, startListener(), TAG);
        ListenerMgr::gI().removeListener(frameSource_, platform::Event::ENTER_FRAME, destroyListener(), TAG);
    }
    startCb2Frames_ = nullptr;
    destroyCb2Frames_ = nullptr;
    frameCount_ = 0;
    if (current_) current_->destroy();
}

void ALoadingScreen::destroy() {
    // Keep the object alive until the end of this call.
    std::shared_ptr<ALoadingScreen> keep;
    // Moving hold_ into keep empties the static owner while this object still lives.
    if (hold_.get() == this) keep = std::move(hold_);
    if (current_ == this) current_ = nullptr;
    if (auto self = sharedFromThis())
        Tools::destroyDO(self);
    else if (auto* p = parent())
        p->removeChild(this);
}

}  // namespace tools
