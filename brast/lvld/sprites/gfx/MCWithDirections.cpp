/*
 * Shows a unit's art for an action and a direction through two nested state switchers: the outer
 * picks the side inside mcContent, the inner picks the animation state inside that side. Both
 * sides use the same state names, so left and right differ only in the outer switcher. init must
 * run before the action or direction is changed. A change of animation comes back through
 * handleAnimChange, which refreshes the clip that AMCWithAnim steps.
 */
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"

#include "brast/parseid/SymbolCatalogue.hpp"

#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/state/StateEvent.hpp"

#include "platform/display/ClassName.hpp"
#include "platform/display/ClassRegistry.hpp"

namespace brast::lvld::sprites::gfx {

using tools::ListenerMgr;
using tools::state::StateEvent;
using tools::state::StateSwitcher;

MCWithDirections::~MCWithDirections() = default;

void MCWithDirections::onSetUp() {
    // The clip and everything in it stand still: the sprite steps the animation on ticks.
    tools::Tools::stopTree(*this);
    mcContent_ = getChildByNameAs<platform::DisplayObjectContainer>("mcContent");
    mcUpgrade_ = getChildByName("mcUpgrade");
    mcStun_ = getChildByName("mcStun");
    // Taken off the display but still held in mcStun_, so showStun can put it back. This comes
    // after stopTree so that the marker is stopped too.
    if (mcStun_) removeChild(mcStun_.get());
}

// Gives only the vertical part of a state name, empty when dirY is 0. Both components must lie in
// -1 to 1.
std::string MCWithDirections::suffixOf(int dirX, int dirY) {
    if (dirX < -1 || dirX > 1 || dirY < -1 || dirY > 1)
        tools::Assert::raise("MCWithDirections::suffixOf invalid direction (" + std::to_string(dirX) + ", " +
                             std::to_string(dirY) + ")");
    const int y = signOf(dirY);
    return y == 0 ? std::string() : y < 0 ? std::string(DIR_UP) : std::string(DIR_DOWN);
}

void MCWithDirections::init(const std::string& action, int dirX, int dirY) {
    setUp();
    if (!mcContent_) throw std::logic_error("MCWithDirections::init no mcContent in " + unitName());
    // 1.
    const std::string suffix = suffixOf(dirX, dirY);
    const int x = signOf(dirX);
    // 2. Straight up or down on the right side, otherwise the "Right" states of the facing side.
    std::string side = SIDE_RIGHT;
    std::string state;
    // For action "walk", (0, -1) gives "walk_" plus DIR_UP, and (-1, 1) gives "walk_" plus
    // DIR_RIGHT and DIR_DOWN on the left side. (0, 0) falls to the plain DIR_RIGHT state on the
    // right side.
    if (x == 0 && !suffix.empty())
        state = action + "_" + suffix;
    else
        state = action + "_" + DIR_RIGHT + suffix;
    if (x < 0) side = SIDE_LEFT;
    // 3.
    destroyAnimSwitcher();
    if (sideSwitcher_) sideSwitcher_->destroy();
    sideSwitcher_ = std::make_shared<StateSwitcher>(mcContent_, side);
    // Needs the side switcher made just above, because the animation states are children of the
    // side shown.
    makeAnimSwitcher(state);
    // 4.
    dirX_ = x;
    dirY_ = signOf(dirY);
    action_ = action;
}

void MCWithDirections::makeAnimSwitcher(const std::string& state) {
    auto sideObj = sideObject();
    if (!sideObj) throw std::logic_error("MCWithDirections: no side shown in " + unitName());
    // Bound once and kept, since removeListener is later given this same callback.
    if (!onAnimChange_) onAnimChange_ = platform::bindListener(this, &MCWithDirections::handleAnimChange);
    animSwitcher_ = std::make_shared<StateSwitcher>(sideObj, 0, nullptr, true);
    // Registered before setState, so that the first state also reaches handleAnimChange.
    ListenerMgr::gI().addListener(animSwitcher_, StateEvent::ON_CHANGE, onAnimChange_, LISTENER_GROUP);
    if (!animSwitcher_->setState(state))
        tools::Assert::raise("MCWithDirections: " + unitName() + " has no state " + state, 1);
}

// Detaches the listener before the switcher goes, and does nothing when there is none.
void MCWithDirections::destroyAnimSwitcher() {
    if (!animSwitcher_) return;
    ListenerMgr::gI().removeListener(animSwitcher_, StateEvent::ON_CHANGE, onAnimChange_, LISTENER_GROUP);
    animSwitcher_->destroy();
    animSwitcher_.reset();
    // Drops the cached clip and the raw state pointer, which must not outlive the state they came
    // from.
    lookUpAnimClip(nullptr);
}

// Null before init, or when the state shown is not a container.
std::shared_ptr<platform::DisplayObjectContainer> MCWithDirections::sideObject() const {
    if (!sideSwitcher_) return nullptr;
    return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(sideSwitcher_->state());
}

void MCWithDirections::handleAnimChange(platform::Event& event) {
    // Must come first: the cached clip still belongs to the previous state until this lookup.
    lookUpAnimClip(animSwitcher_ ? animSwitcher_->stateObject() : nullptr);
    // A new animation instance stands still until its sprite steps it.
    if (auto clip = getAnimClip()) tools::Tools::stopTree(*clip);
    if (animSwitcher_) onAnimState(animSwitcher_->state());
    onStateChanged(event);
}

// Returns false when nothing needs to change. A direction of (0, 0) means "keep the one shown", so
// with the same action it is also no change.
bool MCWithDirections::setActionAndDirection(int dirX, int dirY, const std::string& action, bool keepFrame) {
    if (!animSwitcher_) throw std::logic_error("MCWithDirections: init must run first");
    const std::string suffixY = suffixOf(dirX, dirY);
    const int x = signOf(dirX), y = signOf(dirY);
    const bool sameAction = action == action_;
    // 1.
    if (sameAction && ((x == dirX_ && y == dirY_) || (x == 0 && y == 0))) return false;
    // 2.
    auto before = getAnimClip();
    // Read before any switch, which replaces the clip. getAnimClip has already applied a pending
    // frame, so the number is current.
    const int frame = before ? before->currentFrame() : 1;
    // 3. and 4.
    std::string suffix = suffixY;
    if (x == 0) {
        if (y == 0) suffix = directionOfState();  // the direction kept
        // The side is left alone here: a unit facing left that turns straight up stays on its left
        // side, whereas init would put it on the right.
        animSwitcher_->setState(action + "_" + suffix);
    } else {
        const std::string state = action + "_" + DIR_RIGHT + suffix;
        if (sideSwitcher_->setState(x < 0 ? SIDE_LEFT : SIDE_RIGHT)) {
            // The inner switcher works on the old side's object, so a change of side needs a new
            // one built on the new side.
            destroyAnimSwitcher();
            makeAnimSwitcher(state);
        } else {
            animSwitcher_->setState(state);
        }
    }
    // 5. A unit that turns keeps its cycle.
    if (sameAction && keepFrame) {
        if (auto clip = getAnimClip()) {
            // Moves one frame on as well: 4 becomes 5, and in a clip of 10 frames 10 becomes 1.
            // With a new action, or without keepFrame, the frame is not carried over.
            const int next = frame + 1 > clip->totalFrames() ? 1 : frame + 1;
            clip->gotoAndStop(next);
        }
    }
    // 6.
    dirX_ = x;
    // After a (0, 0) request these hold zeros, not the direction on screen; directionOfState gives
    // that.
    dirY_ = y;
    action_ = action;
    return true;
}

bool MCWithDirections::setDirection(int dirX, int dirY, bool keepFrame) {
    return setActionAndDirection(dirX, dirY, action_, keepFrame);
}

// Keeps the side and the direction by reusing the suffix of the current state name, so dirX_ and
// dirY_ need no update.
bool MCWithDirections::setAction(const std::string& action) {
    if (!animSwitcher_) throw std::logic_error("MCWithDirections: init must run first");
    if (action == action_) return false;
    animSwitcher_->setState(action + "_" + directionOfState());
    action_ = action;
    return true;
}

bool MCWithDirections::hasAction(const std::string& action) const {
    auto side = sideObject();
    if (!side || !animSwitcher_) return false;
    // Looks only at the side shown now, for a state named by the bare action or its plain sideways
    // state. An action with only up or down states is not found.
    return animSwitcher_->contains(action) || animSwitcher_->contains(action + "_" + DIR_RIGHT);
}

std::string MCWithDirections::stateName() const {
    if (!animSwitcher_ || !animSwitcher_->state()) return {};
    return animSwitcher_->state()->name();
}

std::string MCWithDirections::actionOfState() const {
    const std::string name = stateName();
    const auto sep = name.find('_');
    // Cuts at the first underscore, so an action name must not contain one. A name without any is
    // returned whole.
    return sep == std::string::npos ? name : name.substr(0, sep);
}

std::string MCWithDirections::directionOfState() const {
    const std::string name = stateName();
    const auto sep = name.find('_');
    if (sep == std::string::npos) {
        tools::Assert::raise("MCWithDirections::directionOfState no direction in state \"" + name + "\"");
        // Reached only if raise returns; callers then still get a usable suffix.
        return DIR_RIGHT;
    }
    return name.substr(sep + 1);
}

bool MCWithDirections::isSideRight() const {
    auto side = sideSwitcher_ ? sideSwitcher_->state() : nullptr;
    return side && side->name() == SIDE_RIGHT;
}

std::shared_ptr<platform::MovieClip> MCWithDirections::getAnimClip() const {
    // Goes through animClipOf, which applies the pending frame, so the clip returned stands on the
    // frame last asked for.
    return animSwitcher_ ? animClipOf(animSwitcher_->stateObject()) : nullptr;
}

std::string MCWithDirections::unitName() const {
    return std::string(platform::ClassName::shortName(platform::getQualifiedClassName(*this)));
}

int MCWithDirections::hitFrame() const {
    // The short class name is the catalogue key.
    return parseid::SymbolCatalogue::gI().hitFrame(unitName());
}

bool MCWithDirections::onHitFrame() const {
    auto clip = getAnimClip();
    const int hit = hitFrame();
    // A hit frame of 0 or less never matches.
    return clip && hit > 0 && clip->currentFrame() == hit;
}

void MCWithDirections::showStun(bool show) {
    // The marker is only known after set-up, which may not have run yet.
    setUp();
    if (!mcStun_) return;
    if (show) {
        // The parent checks make repeated calls with the same value leave the display list
        // unchanged.
        if (mcStun_->parent() != this) addChild(mcStun_);
    } else if (mcStun_->parent() == this) {
        removeChild(mcStun_.get());
    }
    // Stopped on every call, because advanceAnim is what steps it.
    tools::Tools::stopTree(*mcStun_);
}

void MCWithDirections::holdOnTicks() {
    AMCWithAnim::holdOnTicks();
    // Stopped separately, since the marker lies outside the animation clip and may be detached.
    if (mcStun_) tools::Tools::stopTree(*mcStun_);
}

void MCWithDirections::advanceAnim() {
    AMCWithAnim::advanceAnim();
    // The marker loops over its own frame count, independent of the animation, and only moves
    // while shown.
    if (mcStun_ && mcStun_->parent() == this)
        if (auto* stun = dynamic_cast<platform::MovieClip*>(mcStun_.get()))
            tools::Tools::nextFrameLoop(*stun);
}

void MCWithDirections::destroy() {
    // The inner switcher goes before the side switcher that shows its container, and the links to
    // the art are released last.
    destroyAnimSwitcher();
    if (sideSwitcher_) sideSwitcher_->destroy();
    sideSwitcher_.reset();
    mcContent_.reset();
    mcUpgrade_.reset();
    mcStun_.reset();
}

}  // namespace brast::lvld::sprites::gfx
