/*
 * Keeps the muzzle point and angle of a state clip that turns to aim. A new state is read at once
 * when the clip is on the stage, or on arrival there otherwise, and updateMuzzle can be called
 * again after a turn because the marker is kept.
 */
#include "brast/lvld/sprites/gfx/MCWithStates_RepShoot.hpp"

#include "brast/lvld/sprites/gfx/MuzzleTools.hpp"

namespace brast::lvld::sprites::gfx {

MCWithStates_RepShoot::~MCWithStates_RepShoot() = default;

void MCWithStates_RepShoot::updateMuzzle(std::shared_ptr<platform::DisplayObject> state) {
    if (!state) state = currentState();
    // 1. Positions are read on the stage.
    if (!isOnStage()) {
        if (!onAdded_) onAdded_ = platform::bindListener(this, &MCWithStates_RepShoot::onAddedToStage);
        MuzzleTools::waitForStage(*this, onAdded_);
        waitingStage_ = true;
        return;
    }
    // 2.
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(state);
    auto marker = box ? box->getChildByName(MuzzleTools::MARKER) : nullptr;
    if (!marker) {
        muzzlePoint_.reset();
        return;
    }
    // The turn of mcContent is added to the marker's own: a marker at 10 inside an mcContent
    // turned to 45 gives 55.
    muzzleAngle_ = marker->rotation() + (mcContent() ? mcContent()->rotation() : 0.0);
    muzzlePoint_ = MuzzleTools::originInSpritesLayer(*marker);
}

void MCWithStates_RepShoot::onAddedToStage() {
    MuzzleTools::stopWaiting(*this, onAdded_);
    waitingStage_ = false;
    // Called without a state, so it reads the one shown on arrival, which may differ from the one
    // that began the wait.
    updateMuzzle();
}

void MCWithStates_RepShoot::onNewState(const std::shared_ptr<platform::DisplayObject>& state) {
    updateMuzzle(state);
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(state);
    // Hidden even when updateMuzzle has put the reading off, so the marker does not show when the
    // clip reaches the stage.
    if (auto marker = box ? box->getChildByName(MuzzleTools::MARKER) : nullptr) marker->setVisible(false);
}

void MCWithStates_RepShoot::destroy() {
    if (waitingStage_ && onAdded_) MuzzleTools::stopWaiting(*this, onAdded_);
    waitingStage_ = false;
    muzzlePoint_.reset();
    MCWithStates::destroy();
}

}  // namespace brast::lvld::sprites::gfx
