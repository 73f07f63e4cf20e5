/*
 * Shows one named state of the clip at a time and keeps its animation clip at hand. The public
 * calls run setUp first, so they work before the art has been asked for; onSetUp then builds the
 * switcher over mcContent. Changes come back through the switcher's event to handleChange, which
 * informs subclasses. Art without mcContent leaves the switcher null: the setters and hasState
 * then return false and currentState returns null.
 */
#include "brast/lvld/sprites/gfx/MCWithStates.hpp"

#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/state/StateEvent.hpp"

namespace brast::lvld::sprites::gfx {

using tools::ListenerMgr;
using tools::state::StateEvent;
using tools::state::StateSwitcher;

MCWithStates::~MCWithStates() = default;

void MCWithStates::onSetUp() {
    tools::Tools::stopTree(*this);
    mcContent_ = getChildByNameAs<platform::DisplayObjectContainer>("mcContent");
    if (!mcContent_) return;
    onChange_ = platform::bindListener(this, &MCWithStates::handleChange);
    switcher_ = std::make_shared<StateSwitcher>(mcContent_, 0, nullptr, true);
    // Subscribed before setState(0), so that the change to the first state already passes through
    // handleChange.
    ListenerMgr::gI().addListener(switcher_, StateEvent::ON_CHANGE, onChange_, LISTENER_GROUP);
    switcher_->setState(0);
}

void MCWithStates::handleChange(platform::Event& event) {
    // The clip is looked up and stopped before the hooks, so onNewState and onStateChanged find
    // the new state's animation at rest.
    lookUpAnimClip(switcher_ ? switcher_->stateObject() : nullptr);
    if (auto clip = getAnimClip()) tools::Tools::stopTree(*clip);
    if (switcher_) onNewState(switcher_->state());
    onStateChanged(event);
}

bool MCWithStates::hasState(const std::string& name) {
    setUp();
    return switcher_ && switcher_->contains(name);
}

bool MCWithStates::setState(const std::string& name) {
    setUp();
    return switcher_ && switcher_->setState(name);
}

bool MCWithStates::setState(int index) {
    setUp();
    return switcher_ && switcher_->setState(index);
}

std::shared_ptr<platform::DisplayObject> MCWithStates::currentState() {
    setUp();
    return switcher_ ? switcher_->state() : nullptr;
}

std::shared_ptr<platform::MovieClip> MCWithStates::getAnimClip() const {
    return switcher_ ? animClipOf(switcher_->stateObject()) : nullptr;
}

void MCWithStates::destroy() {
    if (switcher_) {
        // The listener goes while the switcher still exists, and before its destroy, so nothing
        // the switcher reports while closing down reaches handleChange.
        ListenerMgr::gI().removeListener(switcher_, StateEvent::ON_CHANGE, onChange_, LISTENER_GROUP);
        switcher_->destroy();
    }
    switcher_.reset();
    lookUpAnimClip(nullptr);
    mcContent_.reset();
}

}  // namespace brast::lvld::sprites::gfx
