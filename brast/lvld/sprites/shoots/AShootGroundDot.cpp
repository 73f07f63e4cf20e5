/*
 * Keeps a damaging area on the ground for a fixed number of ticks. init checks the timing and
 * splits the damage, then stateDefault counts ticks, hits on each full period and loops the
 * animation until the life runs out.
 */
#include "brast/lvld/sprites/shoots/AShootGroundDot.hpp"

#include "platform/display/MovieClip.hpp"

#include <stdexcept>

namespace brast::lvld::sprites::shoots {

AShootGroundDot::AShootGroundDot(const std::string& art, double startX, double startY, double targetX,
                                 double targetY, const std::shared_ptr<ASprite>& aimed,
                                 const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake,
                                 double startRotation)
    : AShoot(art, targetX, targetY, targetX, targetY, aimed, shotOwner, fake, startRotation) {
    (void)startX;
    (void)startY;
}

void AShootGroundDot::init() {
    // Checked first because the division below needs a period above 0 and at least one whole
    // period.
    if (periodFrames <= 0 || lifeFrames < periodFrames)
        throw std::invalid_argument("AShootGroundDot: a life of " + std::to_string(lifeFrames) +
                                    " ticks holds no period of " + std::to_string(periodFrames));
    AShoot::init();
    // Integer division counts the hits: a life of 48 and a period of 16 give 3, so 30 damage falls
    // as 10 at ticks 16, 32 and 48. The default life of 30 holds one hit, with the full damage.
    damage = damage / (lifeFrames / periodFrames);
}

void AShootGroundDot::stateDefault() {
    ++framesElapsed;
    // Comes before the end test, so a hit due on the last tick still lands.
    if (framesElapsed % periodFrames == 0) hit();
    if (framesElapsed >= lifeFrames) {
        finish();
        return;
    }
    if (auto* anim = dynamic_cast<platform::MovieClip*>(animClip().get()))
        anim->gotoAndStop(anim->currentFrame() >= anim->totalFrames() ? 1 : anim->currentFrame() + 1);
}

}  // namespace brast::lvld::sprites::shoots
