#pragma once

#include "platform/display/MovieClip.hpp"

#include <memory>

namespace brast::lvld::sprites::gfx {

// The base of the art clips of the units on the map. It names the clip that holds the frames of the
// current animation. Unit animations follow the level's ticks, never the display frame rate: the
// animation clip is kept stopped and its sprite steps it once per tick (advanceAnim), so it pauses
// with the game and follows its speed. An animation whose frames only move its parts is stepped by
// number: the clip goes to the frame reached when the battle asks for the clip (getAnimClip) or when
// the clip is looked at (drawn, hit-tested, measured), never on ticks nobody sees.
class AMCWithAnim : public platform::MovieClip {
  public:
    AMCWithAnim() = default;
    ~AMCWithAnim() override = default;

    // Run once by the sprite when the clip becomes its content (the art's children are in place by
    // then); the operations below also run it when it has not run yet.
    void setUp();
    // The clip holding the frames of the current animation; none in the base.
    virtual std::shared_ptr<platform::MovieClip> getAnimClip() const { return nullptr; }
    // One frame on, back to frame 1 after the last (the clip stays stopped).
    virtual void advanceAnim();
    // The animation of the state shown, read and stepped without going to the clip's frames at once
    // (for the ticks: the clip takes the frame when it is looked at or asked for).
    bool hasAnimClip() const { return animClip_ != nullptr; }
    // The frame the animation stands on (1 without one).
    int animFrame() const;
    int animTotalFrames() const { return animTotal_; }
    // Asks the memory for what stepping the animation reads, for a caller about to step many in turn.
    void prefetchAnim() const {
        __builtin_prefetch(&animClip_);
        __builtin_prefetch(&shownFrame_);
    }
    // Then the animation clip's play state (what stopping it reads), once prefetchAnim's lines are in.
    void prefetchAnimClip() const {
        if (animClip_) animClip_->prefetchPlayState();
    }
    // Goes to the frame and stops, as gotoAndStop on the animation clip.
    void showAnimFrame(int frame);
    // One frame on, back to frame 1 after the last, as advanceAnim does for the animation clip alone.
    void stepAnimFrame();
    // Stops the animation clip again (after the whole tree was set playing on a resume).
    virtual void holdOnTicks();
    // Releases the clip's own links before its sprite drops it.
    virtual void destroy() {}

  protected:
    // What the clip does once its art is in place.
    virtual void onSetUp() {}
    bool isSetUp() const { return setUp_; }
    // The child "mcContent" of the state shown, as a clip (none when the state is not a container, or its
    // first child of that name is not a clip). Asked for several times a tick, it is kept from the last
    // change of state (lookUpAnimClip, run on every change) and looked up again only for another state.
    // The frame put off so far is taken first (the caller may step the clip itself from there).
    std::shared_ptr<platform::MovieClip> animClipOf(const platform::DisplayObject* state) const {
        if (state != animState_) lookUpAnimClip(state);
        if (pendingFrame_) applyPendingChildren();
        shownFrame_ = 0;
        return animClip_;
    }
    // Stops the animation clip of the state last looked up, leaving the frame put off for when it is
    // looked at.
    void stopShownAnimClip() const {
        if (animClip_) animClip_->stop();
    }
    // The clip of a new state (after the steps counted for the old one were taken).
    void lookUpAnimClip(const platform::DisplayObject* state) const;
    // Takes the frame put off since the clip was last shown or asked for.
    void applyPendingChildren() const override;

  private:
    bool setUp_ = false;
    mutable const platform::DisplayObject* animState_ = nullptr;
    mutable std::shared_ptr<platform::MovieClip> animClip_;
    // The animation's frames may be put off (its frames only move its parts).
    mutable bool framesPutOff_ = false;
    mutable int animTotal_ = 1;
    // The frame to go to when the clip is looked at (0: none); the clip's frame when known (0: ask it).
    mutable int pendingFrame_ = 0;
    mutable int shownFrame_ = 0;
};

}  // namespace brast::lvld::sprites::gfx
