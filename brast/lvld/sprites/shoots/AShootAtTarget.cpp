/*
 * Plays a strike animation on the spot it hits, one frame per tick, with the damage tied to a
 * chosen frame. The clip is placed and sized in setContent, then stateDefault reads the frame,
 * hits, and either finishes or advances.
 */
#include "brast/lvld/sprites/shoots/AShootAtTarget.hpp"

#include "platform/display/MovieClip.hpp"

namespace brast::lvld::sprites::shoots {

// The target point is passed to the base as the start too, so the shot's cell is the struck one.
AShootAtTarget::AShootAtTarget(const std::string& art, double startX, double startY, double targetX,
                               double targetY, const std::shared_ptr<ASprite>& aimed,
                               const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake,
                               double startRotation)
    : AShoot(art, targetX, targetY, targetX, targetY, aimed, shotOwner, fake, startRotation) {
    (void)startX;
    (void)startY;
}

void AShootAtTarget::setContent(std::shared_ptr<platform::DisplayObject> clip) {
    // Shown where it strikes: the target point, which init may have moved onto the target's centre.
    startPixX = targetPixX;
    startPixY = targetPixY;
    // The base places the clip from startPixX and startPixY, so both must be set before this call.
    AShoot::setContent(std::move(clip));
    fitAreaGfx(animClip());
}

void AShootAtTarget::stateDefault() {
    auto* anim = dynamic_cast<platform::MovieClip*>(animClip().get());
    // Without an animation there is no frame to wait for: the shot hits and ends on its first
    // step.
    if (!anim) {
        hitAndFinish();
        return;
    }
    const int frame = anim->currentFrame();
    // Tested before the end of the clip, so a frameDamage equal to the last frame still hits.
    if (frame == frameDamage) hit();
    if (destroyReason) return;
    if (frame >= anim->totalFrames()) {
        finish();
        return;
    }
    anim->gotoAndStop(frame + 1);
}

}  // namespace brast::lvld::sprites::shoots
