/*
 * Turns the muzzle marker of each newly shown state into a point and an angle for shots. A state
 * that comes up while the clip is off the stage is left unread: a listener waits for the stage and
 * then reads whichever state the switcher shows by that time. A state without a marker clears the
 * point, so the angle has meaning only while a point is set.
 */
#include "brast/lvld/sprites/gfx/MCWithDirections_RepShoot.hpp"

#include "brast/lvld/sprites/gfx/MuzzleTools.hpp"

#include "tools/Tools.hpp"

namespace brast::lvld::sprites::gfx {

MCWithDirections_RepShoot::~MCWithDirections_RepShoot() = default;

void MCWithDirections_RepShoot::onAnimState(const std::shared_ptr<platform::DisplayObject>& state) {
    if (!isOnStage()) {
        if (!onAdded_) onAdded_ = platform::bindListener(this, &MCWithDirections_RepShoot::onAddedToStage);
        MuzzleTools::waitForStage(*this, onAdded_);
        waitingStage_ = true;
        return;
    }
    readMuzzle(state);
}

void MCWithDirections_RepShoot::onAddedToStage() {
    MuzzleTools::stopWaiting(*this, onAdded_);
    waitingStage_ = false;
    if (animSwitcher()) readMuzzle(animSwitcher()->state());
}

void MCWithDirections_RepShoot::readMuzzle(const std::shared_ptr<platform::DisplayObject>& state) {
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(state);
    auto marker = box ? box->getChildByName(MuzzleTools::MARKER) : nullptr;
    if (!marker) {
        muzzlePoint_.reset();
        return;
    }
    // The left side is mirrored, so the angle is reflected: a marker turned by 30 gives 30 on the
    // right side and 150 on the left.
    muzzleAngle_ = isSideRight() ? marker->rotation() : 180.0 - marker->rotation();
    muzzlePoint_ = MuzzleTools::originInSpritesLayer(*marker);
    // Removed last, because its position is worked out through its parents, which it loses here.
    tools::Tools::destroyDO(marker);
}

void MCWithDirections_RepShoot::destroy() {
    if (waitingStage_) MuzzleTools::stopWaiting(*this, onAdded_);
    waitingStage_ = false;
    muzzlePoint_.reset();
    MCWithDirections::destroy();
}

}  // namespace brast::lvld::sprites::gfx
