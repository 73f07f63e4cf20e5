#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// The base of the one full-screen loading screen and its static show/hide protocol. Each wait
// runs its callback on the third frame event of `frameSource` after it was armed, so that the
// runtime draws the screen before heavy work starts and its last state before it goes away.
class ALoadingScreen : public platform::Sprite {
  public:
    using Callback = std::function<void()>;
    using Factory = std::function<std::shared_ptr<ALoadingScreen>()>;
    // The tag shared by both waits' frame subscriptions.
    static constexpr std::string_view TAG = "ALoadingScreen_wait";

    // Becomes the current screen; a second one while a screen exists throws "singleton". Make
    // screens through show().
    ALoadingScreen();
    ~ALoadingScreen() override;

    // The object whose frame events drive the waits (the game root).
    static void setFrameSource(const std::shared_ptr<platform::EventDispatcher>& source);
    static const std::shared_ptr<platform::EventDispatcher>& frameSource() { return frameSource_; }
    // The current screen, or none; never makes one.
    static std::shared_ptr<ALoadingScreen> gI();

    // Makes the screen with `screenClass` when there is none (otherwise the class is ignored), then
    // arms the start wait when a callback is given (no callback clears a pending one).
    static void show(const Factory& screenClass, Callback startCallBack = {});
    template <class T>
    static void show(Callback startCallBack = {}) {
        show([] { return std::static_pointer_cast<ALoadingScreen>(std::make_shared<T>()); },
             std::move(startCallBack));
    }
    // Takes the screen down: at once with no callback and wait false (and nothing pending), else
    // three frame events later, then runs the callback (emptyWaitFunction by default).
    static void destroyInstance(Callback endCallBack = {}, bool wait = true);
    static void emptyWaitFunction() {}

    static bool startPending() { return static_cast<bool>(startCb2Frames_); }
    static bool destroyPending() { return static_cast<bool>(destroyCb2Frames_); }
    static int frameCount() { return frameCount_; }
    // Drops both waits (and their subscriptions) and takes the current screen down at once
    // (tests, and a fresh start of the program state).
    static void reset();

    // Drawn by the concrete screen; empty here.
    virtual void hideProgressBar() {}
    virtual void showProgress(bool visible, std::optional<std::string> message = std::nullopt) {
        (void)visible;
        (void)message;
    }
    virtual void setProgress(double ratio) { (void)ratio; }
    virtual void destroyBar() {}

  protected:
    // Forgets the screen as current and takes it out of the display tree. Overrides destroy their
    // own parts, then call this.
    virtual void destroy();

  private:
    static void assertNoWait(const char* op);
    static void framingStart();
    static void framingDestroy();
    static const platform::Listener& startListener();
    static const platform::Listener& destroyListener();

    static inline ALoadingScreen* current_ = nullptr;
    static inline std::shared_ptr<ALoadingScreen> hold_;  // keeps the current screen alive
    static inline Callback startCb2Frames_;
    static inline Callback destroyCb2Frames_;
    static inline std::shared_ptr<platform::EventDispatcher> frameSource_;
    static inline int frameCount_ = 0;
};

}  // namespace tools
