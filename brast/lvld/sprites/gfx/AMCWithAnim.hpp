#pragma once

#include "platform/display/MovieClip.hpp"

#include <memory>

namespace brast::lvld::sprites::gfx {

// The base of the art clips of the units on the map. It names the clip that holds the frames of the
// current animation. Unit animations follow the level's ticks, never the display frame rate: the
// animation clip is kept stopped and its sprite steps it once per tick (advanceAnim), so it pauses
// with the game and follows its speed.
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
    std::shared_ptr<platform::MovieClip> animClipOf(const platform::DisplayObject* state) const {
        if (state != animState_) lookUpAnimClip(state);
        return animClip_;
    }
    void lookUpAnimClip(const platform::DisplayObject* state) const;

  private:
    bool setUp_ = false;
    mutable const platform::DisplayObject* animState_ = nullptr;
    mutable std::shared_ptr<platform::MovieClip> animClip_;
};

}  // namespace brast::lvld::sprites::gfx
