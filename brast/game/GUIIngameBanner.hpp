#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class MovieClip;
}

namespace brast::game {

// An animated banner of the in-game HUD ("Wave 3 complete !"). Its art runs one frame per frame event;
// with the hold flag it holds frame 28 while the text is read (text length / 2 frames, or the hold
// length given), runs its "next" callback at frame 53 and, at its last frame, leaves the display and runs
// its end callback. With SHORT_BANNERS the callback comes at frame 15 and the end at frame 22.
class GUIIngameBanner : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "com.quorl.brast.parseid.GUIIngameBanner";
    static constexpr const char* LISTENER_GROUP = "GUIIngameBanner";
    static constexpr int HOLD_FRAME = 28;
    static constexpr int NEXT_FRAME = 53;
    static constexpr int SHORT_NEXT_FRAME = 15;
    static constexpr int SHORT_END_FRAME = 22;
    static inline bool SHORT_BANNERS = false;

    GUIIngameBanner();
    ~GUIIngameBanner() override;

    void init(const std::string& text, std::function<void()> next, std::function<void()> end = {},
              bool hold = true, int holdLength = -1);
    void setEndCallback(std::function<void()> end) { end_ = std::move(end); }
    const std::string& text() const { return text_; }
    // Frames of the art shown so far (1 on the first).
    int frame() const { return frame_; }
    bool started() const { return started_; }
    // Starts the animation (the banner is shown).
    void start();
    // Leaves the display and runs the end callback (once).
    void remove();

  private:
    void onFrame();
    int lastFrame() const;

    std::shared_ptr<platform::MovieClip> art_;
    std::string text_;
    std::function<void()> next_;
    std::function<void()> end_;
    int holdFrames_ = 0;
    int held_ = 0;
    int frame_ = 0;
    bool started_ = false;
    bool removed_ = false;
    platform::Listener frameListener_;
};

}  // namespace brast::game
