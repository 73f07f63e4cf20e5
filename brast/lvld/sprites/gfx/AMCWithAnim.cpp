/*
 * Steps the animation clip of the state shown, either at once or by number. When frames only move
 * parts, showAnimFrame just records the frame in pendingFrame_, and applyPendingChildren later
 * moves the clip there in one go. Other clips are moved immediately.
 */
#include "brast/lvld/sprites/gfx/AMCWithAnim.hpp"

#include "tools/Tools.hpp"

#include <algorithm>

namespace brast::lvld::sprites::gfx {

void AMCWithAnim::setUp() {
    if (setUp_) return;
    // Set before the hook, so a setUp called from inside onSetUp does not run it again.
    setUp_ = true;
    onSetUp();
}

void AMCWithAnim::lookUpAnimClip(const platform::DisplayObject* state) const {
    // The old clip takes its pending frame before animClip_ is replaced; otherwise the number
    // would be applied to the new clip.
    if (pendingFrame_) applyPendingChildren();
    animState_ = state;
    const auto* container = state ? state->asContainer() : nullptr;
    animClip_ = container ? container->getChildByNameAs<platform::MovieClip>("mcContent") : nullptr;
    framesPutOff_ = animClip_ && animClip_->framesOnlyMoveChildren();
    animTotal_ = animClip_ ? animClip_->totalFrames() : 1;
    shownFrame_ = 0;
}

void AMCWithAnim::applyPendingChildren() const {
    const int frame = pendingFrame_;
    pendingFrame_ = 0;
    // With frames that only move the parts, going to the last frame asked leaves the clip as going
    // through each one would have.
    if (animClip_ && frame > 0) animClip_->gotoAndStop(frame);
    shownFrame_ = frame;
}

int AMCWithAnim::animFrame() const {
    if (pendingFrame_) return pendingFrame_;
    if (!shownFrame_) shownFrame_ = animClip_ ? animClip_->currentFrame() : 1;
    return shownFrame_;
}

void AMCWithAnim::showAnimFrame(int frame) {
    if (!animClip_) return;
    frame = std::clamp(frame, 1, animTotal_);
    if (framesPutOff_) {
        if (frame == animFrame()) return;
        // Only the latest request is kept: frames 5, 6 and 7 asked in turn cost one move to 7.
        pendingFrame_ = frame;
        markChildrenPending();
        return;
    }
    animClip_->gotoAndStop(frame);
    // Zero makes the next animFrame ask the clip itself.
    shownFrame_ = 0;
}

void AMCWithAnim::stepAnimFrame() {
    if (!framesPutOff_) {
        if (auto clip = getAnimClip()) tools::Tools::nextFrameLoop(*clip);
        return;
    }
    const int f = animFrame();
    // With 12 frames, 5 goes to 6 and 12 goes back to 1.
    showAnimFrame(f >= animTotal_ ? 1 : f + 1);
}

void AMCWithAnim::advanceAnim() {
    stepAnimFrame();
}

void AMCWithAnim::holdOnTicks() {
    if (auto clip = getAnimClip()) tools::Tools::stopTree(*clip);
}

}  // namespace brast::lvld::sprites::gfx
