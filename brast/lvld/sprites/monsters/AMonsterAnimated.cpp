/*
 * Steps the walk animation by a fractional cursor instead of letting the clip play. Taking the art
 * or a change of the speed factors recomputes the frames per tick, and moveState then advances the
 * cursor after each walking step. The rate also goes into the tick fields.
 */
#include "brast/lvld/sprites/monsters/AMonsterAnimated.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"

#include <cmath>

namespace brast::lvld::sprites::monsters {

void AMonsterAnimated::setContent(std::shared_ptr<platform::DisplayObject> clip) {
    AMonster::setContent(std::move(clip));
    if (auto* dirs = directions()) {
        if (auto anim = dirs->getAnimClip()) {
            anim->stop();
            walkFrames = anim->totalFrames();
        }
    }
    computeWalkFramesPerTick();
    animCursor = 2;
}

void AMonsterAnimated::computeWalkFramesPerTick() {
    // A walkAnimFactor or length scale that is not positive would give a useless rate or a
    // division by zero, so speedFactor itself is then the frames per tick.
    walkFramesPerTick = walkAnimFactor > 0 && AMapContainer::layout().lengthScale > 0
                            ? walkFrames * walkAnimFactor * (speed() * speedFactor) /
                                  (1000 * AMapContainer::layout().lengthScale)
                            : speedFactor;
}

void AMonsterAnimated::onSpeedFactorsChanged() {
    AMonster::onSpeedFactorsChanged();
    computeWalkFramesPerTick();
}

void AMonsterAnimated::moveState() {
    AMonster::moveState();
    // The base step may have switched to another state, whose clip must not be moved by the walk's
    // cursor.
    if (isStateFunction(static_cast<StateFn>(&Mobile::moveState))) stepWalkAnim();
}

void AMonsterAnimated::addTickFields(TickFields& fields) const {
    AMonster::addTickFields(fields);
    fields.add(walkFramesPerTick);
}

void AMonsterAnimated::stepWalkAnim() {
    // Read and stepped by number: the clip takes its frame when it is drawn or asked for.
    auto* dirs = directions();
    if (!dirs || !dirs->hasAnimClip()) return;
    animCursor += walkFramesPerTick;
    const int f = dirs->animFrame();
    const int total = dirs->animTotalFrames();
    // Whole frames due; the fraction stays in the cursor. With 20 frames, frame 20 shown and the
    // cursor at 21.1, d is 1, the cursor wraps to 1.1 and frame 1 shows.
    const int d = static_cast<int>(std::floor(animCursor - f));
    if (f + d > total) {
        animCursor -= total;
        dirs->showAnimFrame(f + d - total);
    } else if (d > 0) {
        dirs->showAnimFrame(f + d);
    }
}

}  // namespace brast::lvld::sprites::monsters
