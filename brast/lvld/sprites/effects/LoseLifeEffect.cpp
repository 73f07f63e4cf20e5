/*
 * Puts the clip on the effects layer at a sprite's centre, then steps its frames and checks its
 * position on ticks. showAt attaches it and calls init, which measures the body only if the battle
 * holds no corners yet. keepOnScreen turns those shared corners into screen coordinates and moves
 * the clip when one lies outside.
 */
#include "brast/lvld/sprites/effects/LoseLifeEffect.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::effects {

namespace {
struct Body {
    std::optional<platform::Point> topLeft;
    std::optional<platform::Point> bottomRight;
};
}  // namespace

std::optional<platform::Point>& LoseLifeEffect::bodyTopLeft() {
    return Battle::runningPartOrBlank<Body>().topLeft;
}

std::optional<platform::Point>& LoseLifeEffect::bodyBottomRight() {
    return Battle::runningPartOrBlank<Body>().bottomRight;
}

void LoseLifeEffect::onArtReady() {
    gotoAndStop(1);
    // A clip of 20 frames stopped on frame 1 needs 19 steps to reach its last, hence one less than
    // the total.
    duration = totalFrames() - 1;
}

void LoseLifeEffect::init(double atX, double atY) {
    AGfxEffect::init(atX, atY);
    if (!bodyTopLeft()) {
        auto body = getChildByName("mcContent");
        const double w = body ? body->width() : width(), h = body ? body->height() : height();
        // Corners are relative to the centre: a body of 40 by 20 gives (-20, -10) and (20, 10).
        bodyTopLeft() = platform::Point{-w / 2, -h / 2};
        bodyBottomRight() = platform::Point{w / 2, h / 2};
    }
    keepOnScreen();
}

void LoseLifeEffect::showAt(ASprite& sprite) {
    // Attached before init, because init ends in keepOnScreen, whose localToGlobal depends on the
    // parents.
    if (auto layer = effectsLayer()) layer->addChild(sharedFromThis());
    init(utils::Rounding::round(sprite.centerX()), utils::Rounding::round(sprite.centerY()));
}

void LoseLifeEffect::keepOnScreen() {
    if (!bodyTopLeft() || !bodyBottomRight()) return;
    const double halfW = width() / 2, halfH = height() / 2;
    const auto topLeft = localToGlobal(*bodyTopLeft());
    if (topLeft.x < 0) setX(utils::Rounding::round(AMapContainer::layout().screenTopLeftOnMap.x + halfW));
    if (topLeft.y < 0) setY(utils::Rounding::round(AMapContainer::layout().screenTopLeftOnMap.y + halfH));
    // Converted only after the left and top moves, so these tests see the corrected position.
    const auto bottomRight = localToGlobal(*bodyBottomRight());
    if (bottomRight.x > tools::system::ScreenInfo::screenWidth)
        setX(utils::Rounding::round(AMapContainer::layout().screenBottomRightOnMap.x - halfW));
    if (bottomRight.y > tools::system::ScreenInfo::screenHeight)
        setY(utils::Rounding::round(AMapContainer::layout().screenBottomRightOnMap.y - halfH));
}

void LoseLifeEffect::onTick(platform::Event& event) {
    nextFrame();
    keepOnScreen();
    AGfxEffect::onTick(event);
}

}  // namespace brast::lvld::sprites::effects
