/*
 * Carries a sprite from construction to its end. The constructor stores its arguments,
 * completeConstruction numbers the sprite and lists it with its owner, and init joins the current
 * level and builds the content, which setContent places and shows. From then on ticks reach
 * doAction, which calls the current state function and steps the animation, while updateDepth
 * keeps the layer's sorting in line with the position. The range scans at the end measure from the
 * sprite's centre. destroy undoes the links in a fixed order and then announces the end.
 */
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/SpriteTicks.hpp"

#include "brast/lvld/Battle.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/SpriteLinks.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "brast/lvld/sprites/gfx/AMCWithAnim.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"

#include "tools/Assert.hpp"
#include "tools/GeomTools.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "utils/Rounding.hpp"

#include "platform/display/ClassRegistry.hpp"
#include "platform/display/InteractiveObject.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace brast::lvld::sprites {

using tools::ListenerMgr;
using tools::events::LvlDEvent;

namespace {

// The weak pointer stays empty when the object is null or no shared_ptr owns it. The cast is
// needed because weak_from_this may be typed on a base class.
template <class T>
std::weak_ptr<T> weakOf(T* object) {
    if (object == nullptr) return {};
    auto shared = object->weak_from_this().lock();
    if (!shared) return {};
    return std::static_pointer_cast<T>(shared);
}

// The range as the scans test it: truncated toward zero.
int rangeOf(double range) {
    // A range of 99.9 is tested as 99, so a target 99.5 pixels away is out.
    return utils::Rounding::truncInt(range);
}

}  // namespace

const platform::ColorTransform ASprite::colorNormal{};
const platform::ColorTransform ASprite::colorEnraged{1, 1, 1, 1, 70, 0, 0};
const platform::ColorTransform ASprite::colorForbidden{1, 0.7, 0.7, 0.7, 200, 0, 0};
const platform::ColorTransform ASprite::colorReallocating{0.8, 0.8, 1, 0.6, 0, 0, 200};
platform::Point ASprite::scratchDirection{};

std::int32_t ASprite::lastId() {
    Battle* b = Battle::running();
    return b ? b->lastSpriteId : 0;
}

// The owner waits in pendingOwner_ because joining its list needs shared_from_this, which does not
// work inside a constructor.
ASprite::ASprite(std::string contentClassString, int startCaseX, int startCaseY,
                 const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : fake_(fake),
      contentClassString_(std::move(contentClassString)),
      pendingOwner_(owner),
      startCaseX_(startCaseX),
      startCaseY_(startCaseY) {
    // 1. The layers and the map of the moment.
    spritesLayer_ = weakOf(SpritesLayer::getCurrent());
    container = std::static_pointer_cast<platform::DisplayObjectContainer>(spritesLayer_.lock());
    mapContainer_ = weakOf(AMapContainer::getCurrent());
}

// After destroy there is nothing left to undo here: the owner, level, clip and content links are
// already empty, and each step checks for that.
ASprite::~ASprite() {
    // A sprite let go without destroy leaves its owner's list, the level's events and the map all
    // the same.
    try {
        if (auto owner = owner_.lock(); owner && !fake_) SpriteLinks::removeFromOwner(*owner, *this);
    } catch (const std::exception&) {  // not in the list: nothing to undo
    }
    // A try of its own, so that an exception from the owner's list does not skip the level, depth
    // and content steps.
    try {
        unsubscribeFromLevel(false);
        if (displayClip_ && inSpritesLayer()) spritesLayer_.lock()->depthMgr()->destroyDepth(*displayClip_);
        dropContent();
    } catch (const std::exception&) {  // a destructor never throws
    }
}

// Must run once a shared_ptr holds the sprite, since setOwner may call shared_from_this. A second
// call does nothing, so a sprite never takes two numbers.
void ASprite::completeConstruction() {
    if (constructed_) return;
    constructed_ = true;
    // 3. Fake sprites take no id.
    if (fake_) {
        fake_ = false;  // makeFake sets it again
        // Comes before setOwner: owner_ is still empty, so there is no list to leave, and setOwner
        // then sees fake_ set and records the owner without listing the sprite.
        makeFake();
    } else {
        // Numbered in its battle; a picture made outside every battle (a menu's) has no number.
        if (Battle* battle = Battle::running()) {
            // Tested before the increment, because overflowing a signed integer is undefined
            // behaviour.
            if (battle->lastSpriteId == std::numeric_limits<std::int32_t>::max())
                throw std::overflow_error("ASprite: no sprite id left");
            // With the counter at 41 the sprite becomes 42, and the counter stays on the last
            // number given.
            id_ = ++battle->lastSpriteId;
        } else {
            id_ = 0;
        }
    }
    // 4. The owner.
    auto owner = std::move(pendingOwner_);
    pendingOwner_.reset();
    setOwner(owner);
    // 5. The description.
    loadDescription();
}

// A description set beforehand through setSpriteDescription is kept; the lookup fills in a missing
// one. The hook runs in both cases.
void ASprite::loadDescription() {
    if (description_ == nullptr) description_ = SpriteLinks::descriptionOf(*this);
    onDescriptionSet();
}

// The pointer is borrowed: the sprite never deletes the description, which must therefore outlive
// its use here.
void ASprite::setSpriteDescription(const rules::SpriteDesc* description) {
    description_ = description;
    onDescriptionSet();
}

const GridShapeUtils::BoolMask& ASprite::footprint() const {
    return SpriteLinks::footprintOf(description_);
}

std::string ASprite::className() const {
    return platform::getQualifiedClassName(*this);
}

bool ASprite::isInstanceOfClass(std::string_view name) const {
    return platform::isInstanceOf(*this, name);
}

// An owner that has expired locks to null and counts as no owner: setting null then changes
// nothing, and setting a new owner just adds.
void ASprite::setOwner(const std::shared_ptr<lvld::APlayer>& owner) {
    auto current = owner_.lock();
    if (current == owner) return;
    changeOwnerList(current, owner);
    owner_ = owner;
}

// Leaving a list needs just a reference, but joining one needs a shared pointer to the sprite, so
// a sprite that no shared_ptr holds throws here when it is given an owner.
void ASprite::changeOwnerList(const std::shared_ptr<lvld::APlayer>& from,
                              const std::shared_ptr<lvld::APlayer>& to) {
    if (fake_) return;
    if (from) SpriteLinks::removeFromOwner(*from, *this);
    if (to) SpriteLinks::addToOwner(*to, std::static_pointer_cast<ASprite>(shared_from_this()));
}

// Raises the battle's counter so that later sprites do not repeat a number set by hand. With the
// counter at 10, setId(25) makes the next sprite 26, while setId(7) leaves the counter alone.
void ASprite::setId(std::int32_t id) {
    id_ = id;
    if (Battle* battle = Battle::running(); battle && id > battle->lastSpriteId) battle->lastSpriteId = id;
}

void ASprite::makeFake() {
    // Refused while there is content, because by then the subscriptions and the depth key have
    // been settled from the old value of fake_.
    if (content_) throw std::logic_error("appeler avant l'init");
    // A fake is in no owner's list.
    if (auto owner = owner_.lock(); owner && !fake_) SpriteLinks::removeFromOwner(*owner, *this);
    // Set after the removal above, which tests the old value. owner_ itself is kept, so a fake can
    // still name its owner.
    fake_ = true;
    id_ = -1;
    stopState();
}

// Makes a fake act on the replay's REPLAY_ACTION events, through the same doAction that the
// level's ticks call for real sprites. Call it after init, whose unsubscribe would end the replay
// subscription. A null replay changes nothing.
void ASprite::setFakeIdWarning(const std::shared_ptr<platform::EventDispatcher>& replay) {
    if (!fake_) {
        tools::Assert::raise("ASprite::setFakeIdWarning a sprite that is not fake", 1);
        return;
    }
    if (!replay) return;
    makeListeners();
    if (auto lvl = lvlD_.lock()) lvl->spriteTicks().leave(*this);
    ListenerMgr::gI().addListenerReplace(replay, REPLAY_ACTION, onTick_, LISTENER_GROUP);
    replaySource_ = replay;
    replaySubscribed_ = true;
}

// --- subscriptions ---

void ASprite::makeListeners() {
    // onTick_ stands for all six listeners. They are bound once and kept, so that a removal passes
    // the same objects as the subscription did.
    if (onTick_) return;
    onDestroyAll_ = platform::bindListener(this, &ASprite::onDestroyAll);
    onGameStarted_ = platform::bindListener(this, &ASprite::onGameStarted);
    onTick_ = platform::bindListener(this, &ASprite::doAction);
    onSwitchPause_ = platform::bindListener(this, &ASprite::switchPause);
    onEndWave_ = platform::bindListener(this, &ASprite::onEndWave);
    onGetList_ = platform::bindListener(this, &ASprite::onGetList);
}

void ASprite::subscribeToLevel() {
    auto lvl = lvlD_.lock();
    if (!lvl) return;
    makeListeners();
    // Clears earlier subscriptions first, so that a second call does not register the sprite
    // twice.
    unsubscribeFromLevel(false);
    auto& lm = ListenerMgr::gI();
    lm.addListenerReplace(lvl, LvlDEvent::DESTROY_ASPRITES, onDestroyAll_, LISTENER_GROUP);
    // A fake hears just the call to clear all sprites: no ticks, pause, wave end or list request.
    if (fake_) return;
    if (!lvl->gameStarted()) lm.addListener(lvl, LvlDEvent::GAME_START, onGameStarted_, LISTENER_GROUP);
    lvl->spriteTicks().join(*this);
    lm.addListener(lvl, LvlDEvent::SWITCH_PAUSE, onSwitchPause_, LISTENER_GROUP);
    lm.addListener(lvl, LvlDEvent::END_WAVE, onEndWave_, LISTENER_GROUP);
    lm.addListener(lvl, LvlDEvent::GETLIST, onGetList_, LISTENER_GROUP);
}

// With keepDestroyAll the sprite goes quiet but can still be cleared by the level's
// DESTROY_ASPRITES. Without listeners nothing was ever subscribed, hence the early return.
void ASprite::unsubscribeFromLevel(bool keepDestroyAll) {
    if (!onTick_) return;
    auto& lm = ListenerMgr::gI();
    // Handled before the level is looked up, because a fake may still follow a replay when its
    // level is gone.
    if (replaySubscribed_) {
        if (auto replay = replaySource_.lock())
            lm.removeListener(replay, REPLAY_ACTION, onTick_, LISTENER_GROUP);
        replaySubscribed_ = false;
        replaySource_.reset();
    }
    auto lvl = lvlD_.lock();
    if (!lvl) return;
    if (!keepDestroyAll) lm.removeListener(lvl, LvlDEvent::DESTROY_ASPRITES, onDestroyAll_, LISTENER_GROUP);
    lm.removeListener(lvl, LvlDEvent::GAME_START, onGameStarted_, LISTENER_GROUP);
    lvl->spriteTicks().leave(*this);
    lm.removeListener(lvl, LvlDEvent::SWITCH_PAUSE, onSwitchPause_, LISTENER_GROUP);
    lm.removeListener(lvl, LvlDEvent::END_WAVE, onEndWave_, LISTENER_GROUP);
    lm.removeListener(lvl, LvlDEvent::GETLIST, onGetList_, LISTENER_GROUP);
}

// Joins or leaves the tick list alone, with the other subscriptions untouched. Fakes are turned
// away, as they take their actions from a replay.
void ASprite::followTicks(bool on) {
    auto lvl = lvlD_.lock();
    if (!lvl || fake_) return;
    makeListeners();
    if (on)
        lvl->spriteTicks().join(*this);
    else
        lvl->spriteTicks().leave(*this);
}

void ASprite::followPause(bool on) {
    auto lvl = lvlD_.lock();
    if (!lvl || fake_) return;
    makeListeners();
    if (on)
        ListenerMgr::gI().addListener(lvl, LvlDEvent::SWITCH_PAUSE, onSwitchPause_, LISTENER_GROUP);
    else
        ListenerMgr::gI().removeListener(lvl, LvlDEvent::SWITCH_PAUSE, onSwitchPause_, LISTENER_GROUP);
}

// --- life ---

void ASprite::init() {
    // completeConstruction must have run, since the number, owner and description are settled
    // there.
    if (!constructed_) throw std::logic_error("ASprite::init: made without ASprite::make");
    if (destroyReason) throw std::logic_error("ASprite::init: the sprite was destroyed");
    // 1. The level clock (off an earlier one first, when the sprite is set up again).
    unsubscribeFromLevel(false);
    // Stored after the unsubscribe, which needs the old link to find the level it has to leave.
    lvlD_ = weakOf(ALvlD::getCurrent());
    subscribeToLevel();
    // 2. The content.
    setContent(createContent());
    // 3. The state function.
    if (fake_)
        stopState();
    else
        setStateDefault();
}

std::shared_ptr<platform::ObjectPool> ASprite::runningPool() {
    Battle* battle = Battle::running();
    return battle ? battle->spritePool : nullptr;
}

std::shared_ptr<platform::DisplayObject> ASprite::createContent() {
    auto& registry = platform::ClassRegistry::instance();
    if (!registry.has(contentClassString_)) throw std::runtime_error("pas trouvé " + contentClassString_);
    // Beside the sprite, in its battle's pool: a tick reads both.
    return registry.createDisplayObject(contentClassString_, runningPool());
}

// The order matters: the marker children give the centre and the depth offset, setCell then
// positions the clip, and showing comes last because the depth key is computed from that position.
void ASprite::setContent(std::shared_ptr<platform::DisplayObject> clip) {
    // 1. The content takes no pointer input.
    content_ = std::move(clip);
    // The cached directions pointer belongs to the previous clip.
    forgetDirections();
    if (!content_) return;
    if (auto* anim = dynamic_cast<gfx::AMCWithAnim*>(content_.get())) anim->setUp();
    setMouseEnabled(false);
    auto* box = dynamic_cast<platform::DisplayObjectContainer*>(content_.get());
    // 2. The centre.
    centerXY_ = platform::Point{0, 0};
    if (box) {
        if (auto center = box->getChildByName("mcCenter")) {
            // The marker is read for its position and then removed, so it is not drawn. Content
            // without one keeps a centre of (0, 0).
            centerXY_ = platform::Point{center->x(), center->y()};
            tools::Tools::destroyDO(center);
        }
    }
    // 3.
    contentReady_ = true;
    // 4. The depth reference.
    std::shared_ptr<platform::DisplayObject> zero = box ? box->getChildByName("mcZero") : nullptr;
    // The offset makes the depth key follow the marker instead of the clip's origin. With the
    // marker at y 12 and a scale of 1.5 the offset is -18, so a real sprite's clip at y 200 gets
    // the key -200 - 18 = -218.
    if (zero) {
        depthOffset = -zero->y() * content_->scaleY();
        box->removeChild(zero.get());
    } else {
        depthOffset = -centerXY_->y * content_->scaleY();
    }
    // 5.
    displayClip_ = content_;
    // 6. Cell sprites occupy their cells and take their position.
    setCell(startCaseX_, startCaseY_, true);
    // 7. Show.
    displayClip_->setVisible(true);
    auto into = container.lock();
    // A clip that already sits in the container is not added again, so it keeps its depth entry.
    if (into && displayClip_->parent() != into.get()) showIn(into);
}

// Sorting applies just to the sprites layer; in another container the clip is added without a
// depth. The key and the ticket are kept for updateDepth.
void ASprite::showIn(const std::shared_ptr<platform::DisplayObjectContainer>& into) {
    into->addChild(displayClip_);
    auto layer = spritesLayer_.lock();
    if (layer && into == std::static_pointer_cast<platform::DisplayObjectContainer>(layer) &&
        layer->depthMgr()) {
        depthGiven_ = depthKey();
        depthTicket_ = layer->depthMgr()->addDepth(displayClip_, depthGiven_);
    }
}

// Leaves content_ set: releaseContent and destroy reset it themselves, together with the pointers
// that refer to the same clip.
void ASprite::dropContent() {
    if (!content_) return;
    if (auto* anim = dynamic_cast<gfx::AMCWithAnim*>(content_.get())) anim->destroy();
    tools::Tools::destroyDO(content_);
}

// Unlike destroy, this keeps the number, owner and description and sets no destroyReason, so init
// can set the sprite up again.
void ASprite::releaseContent() {
    unsubscribeFromLevel(false);
    // Has to precede dropContent: inSpritesLayer looks at the clip's parent, so the clip must
    // still hang in the layer.
    if (displayClip_ && inSpritesLayer()) spritesLayer_.lock()->depthMgr()->destroyDepth(*displayClip_);
    dropContent();
    content_.reset();
    forgetDirections();
    displayClip_.reset();
    contentReady_ = false;
    stopState();
}

void ASprite::destroy(DestroyReason reason) {
    if (destroyReason) return;  // ended already: nothing is announced twice
    // Leaving the owner's list may drop the last shared pointer; this one keeps the sprite alive
    // until the event has been sent.
    auto keep = shared_from_this();
    // 1. and 2. Every subscription.
    unsubscribeFromLevel(false);
    // 3. The owner's list.
    setOwner(nullptr);
    // 4.
    contentReady_ = false;
    stopState();
    // 5. The depth sorter.
    if (displayClip_ && inSpritesLayer()) spritesLayer_.lock()->depthMgr()->destroyDepth(*displayClip_);
    // 6.
    spritesLayer_.reset();
    // The layer, map and level links go after steps 1 to 5, which reach the level and the depth
    // sorter through them.
    mapContainer_.reset();
    lvlD_.reset();
    centerXY_.reset();
    centerIJ_.reset();
    // 7. The content.
    dropContent();
    // 8.
    content_.reset();
    forgetDirections();
    displayClip_.reset();
    description_ = nullptr;
    // 9.
    destroyReason = reason;
    // Sent last, so listeners find the reason set, no owner, and x() and y() reading 0 because the
    // content is gone.
    dispatchEvent(ASpriteEvent(ASpriteEvent::DESTROYED, reason));
}

std::shared_ptr<ASprite> ASprite::clone(bool fake, bool atCurrentCell) const {
    const GridPoint cell = cloneCell(atCurrentCell);
    return createClone(fake && fake_, cell.x, cell.y);
}

// A plain sprite records no cell but its start cell, so the argument makes no difference here;
// ACellSprite overrides this.
GridPoint ASprite::cloneCell(bool /*atCurrentCell*/) const {
    return GridPoint{startCaseX_, startCaseY_};
}

// className() gives the class of the actual object, so a derived sprite is cloned as its own class
// and not as the base.
std::shared_ptr<ASprite> ASprite::createClone(bool fake, int column, int row) const {
    return SpriteFactory::make(className(), contentClassString_, column, row, owner(), fake);
}

// Null unless the clip is a direct child of the sprites layer. A clip lifted into another
// container therefore takes no part in depth changes.
tools::lvld::IncrementalDepthMgr* ASprite::layerDepthOrder() const {
    auto* layer = spritesLayer_.get();
    return layer && displayClip_ && displayClip_->parent() == layer ? layer->depthMgr() : nullptr;
}

// Being a child of the layer is not enough: the sorter must also hold an entry for the clip before
// one can be removed.
bool ASprite::inSpritesLayer() const {
    auto* order = layerDepthOrder();
    return order && order->isManaged(*displayClip_);
}

// --- state function ---

void ASprite::setStateDefault() {
    setStateFunction(&ASprite::stateDefault);
}

// Replaces the state function and nothing else: doAction still steps the animation when
// animateOnTicks is set.
void ASprite::pause() {
    setStateFunction(&ASprite::doNothing);
}

void ASprite::setInert() {
    setStateDefault();
    stopState();
}

void ASprite::doAction() {
    if (stateFunction_ != nullptr) (this->*stateFunction_)();
    // Checked after the state function, which may have released the content or destroyed the
    // sprite during this very tick.
    if (animateOnTicks && contentReady_) {
        if (auto* anim = dynamic_cast<gfx::AMCWithAnim*>(content_.get())) anim->advanceAnim();
    }
}

// --- geometry and display ---

double ASprite::x() const {
    return content_ ? content_->x() : 0.0;
}
double ASprite::y() const {
    return content_ ? content_->y() : 0.0;
}
std::string ASprite::name() const {
    return content_ ? content_->name() : std::string();
}
// The clip's position plus the mcCenter offset: a clip at x 100 with the marker at 8 gives 108.
// Without content or centre the missing part counts as 0.
double ASprite::centerX() const {
    return x() + (centerXY_ ? centerXY_->x : 0.0);
}
double ASprite::centerY() const {
    return y() + (centerXY_ ? centerXY_->y : 0.0);
}

gfx::MCWithDirections* ASprite::directions() const {
    if (!content_) return nullptr;
    // Compares serials and not addresses, since a new clip may be allocated where an old one
    // stood. A failed cast is remembered too, so clips without directions are not cast again on
    // each call.
    if (content_->serial() != directionsOf_) {
        directionsOf_ = content_->serial();
        directions_ = dynamic_cast<gfx::MCWithDirections*>(content_.get());
    }
    return directions_;
}

void ASprite::prefetchForTick() const {
    // A move reads the clip's placement, and a walk steps its animation; the rest of its tree is read
    // only when it is drawn. Fetching more than a tick reads only takes the memory's time from what it
    // does read. The clip with directions is the one last found (a stale one costs a wasted fetch).
    if (content_) content_->prefetchPlacement();
    if (directions_) directions_->prefetchAnim();
}

void ASprite::prefetchTurn() const {
    if (directions_) directions_->prefetchTurn();
}

void ASprite::prefetchTurnClip() const {
    if (directions_) directions_->prefetchAnimClip();
}

// Addresses are counted in 64-byte lines. The base is the line before the sprite's, so bit 0 can
// stand for data just ahead of the object.
ASprite::TickFields::TickFields(const ASprite& sprite)
    : baseLine_((reinterpret_cast<std::uintptr_t>(&sprite) >> 6) - 1) {}

// Marks each line that the bytes touch, the last byte included. For a sprite at 0x1040 the base
// line is 0x40, and the 24 bytes from 0x1028 to 0x103F fall in that line, so bit 0 is set.
void ASprite::TickFields::addBytes(const void* first, std::size_t bytes) {
    if (bytes == 0) return;
    const auto from = reinterpret_cast<std::uintptr_t>(first) >> 6;
    const auto to = (reinterpret_cast<std::uintptr_t>(first) + bytes - 1) >> 6;
    // Lines beyond the 32 that the mask can hold are dropped; shifting by 32 or more would be
    // undefined.
    for (auto line = from; line <= to; ++line)
        if (line >= baseLine_ && line - baseLine_ < 32) mask_ |= std::uint32_t{1} << (line - baseLine_);
}

// The mask depends on how this object lies across the lines, so it does not carry over to a sprite
// with another alignment.
std::uint32_t ASprite::tickLines() const {
    TickFields fields(*this);
    addTickFields(fields);
    return fields.mask();
}

void ASprite::addTickFields(TickFields& fields) const {
    // The shared block's counts (the tick list takes a share for the call) and the table of calls. The
    // counts lie just before the sprite when make_shared made it and 16 bytes earlier in the battle's
    // pool, whose allocator lies between them.
    fields.addBytes(reinterpret_cast<const char*>(this) - 24, 24);
    fields.addBytes(this, sizeof(void*));
    fields.add(dead);
    fields.add(animateOnTicks);
    fields.add(depthOffset);
    // Takes everything from stateFunction_ through directions_ as one block, so the declaration
    // order of the members decides what is covered. Moving either of the two changes the mask.
    const auto* first = reinterpret_cast<const char*>(&stateFunction_);
    fields.addBytes(first, reinterpret_cast<const char*>(&directions_ + 1) - first);
}

// A larger y gives a smaller key. A fake is sorted as if it stood 100 pixels further down: at y
// 200 with no offset it gets -300 where a real sprite gets -200.
double ASprite::depthKey() const {
    return -y() + depthOffset - (fake_ ? 100.0 : 0.0);
}

void ASprite::updateDepth() {
    // Only this sprite gives its clip's depth to the order, so an unchanged key moves nothing (most
    // steps of a walker stay on the same pixel row).
    const double key = depthKey();
    if (key == depthGiven_) return;
    auto* order = layerDepthOrder();
    // The new key is recorded only when the sorter accepts it, so a change that did not go through
    // is tried again on the next call.
    if (order && order->changeDepthOf(depthTicket_, *displayClip_, key)) depthGiven_ = key;
}

void ASprite::liftDisplayInto(const std::shared_ptr<platform::DisplayObjectContainer>& above) {
    if (!displayClip_ || !above) return;
    // The depth entry goes before the clip moves; once it has another parent, inSpritesLayer would
    // answer false and the entry would stay behind.
    if (inSpritesLayer()) spritesLayer_.lock()->depthMgr()->destroyDepth(*displayClip_);
    above->addChild(displayClip_);
}

// Undoes liftDisplayInto, which leaves container untouched. showIn gives the clip a fresh depth
// ticket, the old entry having been destroyed by the lift.
void ASprite::restoreDisplay() {
    auto into = container.lock();
    if (!displayClip_ || !into || displayClip_->parent() == into.get()) return;
    showIn(into);
}

// The content needs both switches when it is a container: its own input and that of its children.
// Without content both casts give null and nothing happens.
void ASprite::setMouseEnabled(bool on) {
    if (auto* io = dynamic_cast<platform::InteractiveObject*>(content_.get())) io->setMouseEnabled(on);
    if (auto* box = dynamic_cast<platform::DisplayObjectContainer*>(content_.get()))
        box->setMouseChildren(on);
}

// The forbidden tint wins over the caller's transform; with neither, the normal colours come back.
void ASprite::setPlacementTint(bool forbidden, const std::optional<platform::ColorTransform>& transform) {
    if (!content_) return;
    content_->setColorTransform(forbidden ? colorForbidden : transform ? *transform : colorNormal);
}

void ASprite::hide() {
    if (content_) content_->setVisible(false);
}

void ASprite::show() {
    if (content_) content_->setVisible(true);
}

std::string ASprite::toScreenData() {
    throw std::logic_error("override this");
}

// --- level events ---

void ASprite::onDestroyAll() {
    destroy(DestroyReason::Cleared);
}

void ASprite::switchPause(platform::Event& event) {
    if (!content_) return;
    const auto* lvlEvent = dynamic_cast<const LvlDEvent*>(&event);
    // An event of another type carries no flag and counts as a pause.
    const bool paused = lvlEvent ? lvlEvent->flag : true;
    if (paused) {
        tools::Tools::stopTree(*content_);
    } else {
        tools::Tools::playTree(*content_);
        // Unit animations follow the ticks, not the frames: they stay stopped between steps.
        if (auto* anim = dynamic_cast<gfx::AMCWithAnim*>(content_.get())) anim->holdOnTicks();
    }
}

// The sprite hands itself to the event, whose sender thus collects the real sprites of the level;
// fakes do not subscribe to it.
void ASprite::onGetList(platform::Event& event) {
    if (auto* lvlEvent = dynamic_cast<LvlDEvent*>(&event)) lvlEvent->offer(shared_from_this());
}

// --- range scans ---

bool ASprite::isInRangePix(const ASprite& other, double range) const {
    if (!other.content_) return false;
    return tools::GeomTools::distanceEucl(other.x() - centerX(), other.y() - centerY()) <= rangeOf(range);
}

// Measures centre to centre, unlike isInRangePix.
bool ASprite::isSpriteInRangePix(const ASprite& other, double range) const {
    if (!other.content_) return false;
    return tools::GeomTools::distanceEucl(other.centerX() - centerX(), other.centerY() - centerY()) <=
           rangeOf(range);
}

bool ASprite::isCellInRangePix(double px, double py, double range, int column, int row) {
    const double d = tools::GeomTools::distanceEucl(AMapContainer::cellCentreX(column) - px,
                                                    AMapContainer::cellCentreY(row) - py);
    // Gives the cell a quarter of its height as slack: with a quarter of 10 and a range of 100, a
    // centre 110 pixels away still counts.
    return d - AMapContainer::layout().quarterCellHeight <= rangeOf(range);
}

namespace {
// Prefers the recorded centre cell; a sprite without one gets the cell under its centre in pixels.
GridPoint centreCellOf(const ASprite& s) {
    if (const auto& ij = s.getCenterIJ()) return *ij;
    return GridPoint{AMapContainer::columnOf(s.centerX()), AMapContainer::rowOf(s.centerY())};
}
}  // namespace

std::vector<MapCell*> ASprite::getCellsInRangePix(double range) const {
    std::vector<MapCell*> out;
    auto map = mapContainer_.lock();
    if (!map || AMapContainer::layout().cellWidth <= 0) return out;
    const int r = rangeOf(range);
    // Rounded up so that a partly reached cell is tested too: a range of 100 over cells 40 wide
    // gives ceil(2.5) = 3, a square of 7 by 7 cells. The check above keeps the width from being
    // zero.
    const int d = static_cast<int>(std::ceil(static_cast<double>(r) / AMapContainer::layout().cellWidth));
    const GridPoint c = centreCellOf(*this);
    const double cx = centerX(), cy = centerY();
    for (int i = c.x - d; i <= c.x + d; ++i) {
        if (i < 0 || i >= map->gridSize().x) continue;
        for (int j = c.y - d; j <= c.y + d; ++j) {
            if (j < 0 || j >= map->gridSize().y) continue;
            if (isCellInRangePix(cx, cy, r, i, j)) out.push_back(map->cellAt(i, j));
        }
    }
    return out;
}

// Takes the whole rectangle with no distance test: di 1 and dj 2 give up to 3 x 5 = 15 cells,
// fewer at the map's edge, where cells read as null are left out.
std::vector<MapCell*> ASprite::getCellsAround(int di, int dj) const {
    std::vector<MapCell*> out;
    auto map = mapContainer_.lock();
    if (!map) return out;
    const GridPoint c = centreCellOf(*this);
    for (int i = c.x - di; i <= c.x + di; ++i) {
        for (int j = c.y - dj; j <= c.y + dj; ++j) {
            if (MapCell* cell = map->cellAt(i, j)) out.push_back(cell);
        }
    }
    return out;
}

namespace {
// The first mobile of the cells, in scan order, that passes the test.
template <class Test>
ASprite* firstMobile(const std::vector<MapCell*>& cells, Test test) {
    // The order of the cells decides, not the distance, so the result need not be the nearest
    // mobile. Occupants that are not sprites fail the cast and are passed over.
    for (MapCell* cell : cells) {
        if (cell == nullptr) continue;
        for (CellOccupant* occupant : cell->getMobiles()) {
            auto* sprite = dynamic_cast<ASprite*>(occupant);
            if (sprite != nullptr && test(*sprite, *occupant)) return sprite;
        }
    }
    return nullptr;
}
}  // namespace

ASprite* ASprite::findFirstMobileInRangePix(const std::vector<MapCell*>& cells, double range) const {
    return firstMobile(
        cells, [&](const ASprite& s, const CellOccupant&) { return s.isAlive() && isInRangePix(s, range); });
}

ASprite* ASprite::findFirstGroundMobileInRangePix(const std::vector<MapCell*>& cells, double range) const {
    // Flying is asked of the occupant and life of the sprite, which is why firstMobile passes both
    // views of the same object.
    return firstMobile(cells, [&](const ASprite& s, const CellOccupant& o) {
        return !o.isFlyingMonster() && s.isAlive() && isInRangePix(s, range);
    });
}

// A null other excludes nobody.
ASprite* ASprite::findFirstOtherMobileInRangePix(const std::vector<MapCell*>& cells, double range,
                                                 const ASprite* other) const {
    return firstMobile(cells, [&](const ASprite& s, const CellOccupant&) {
        return &s != other && s.isAlive() && isInRangePix(s, range);
    });
}

ASprite* ASprite::findOtherMobileAround(double range, const ASprite* other) const {
    if (AMapContainer::layout().cellWidth <= 0) return nullptr;
    const int r = rangeOf(range);
    const int d = static_cast<int>(std::ceil(static_cast<double>(r) / AMapContainer::layout().cellWidth));
    // The rectangle of cells is enough here, because each mobile found in it is tested by its own
    // distance afterwards.
    return findFirstOtherMobileInRangePix(getCellsAround(d, d), r, other);
}

// Collects in scan order and does not test isAlive, unlike the searches for a first mobile.
std::vector<ASprite*> ASprite::findMobilesInRangePix(const std::vector<MapCell*>& cells, double range) const {
    std::vector<ASprite*> out;
    for (MapCell* cell : cells) {
        if (cell == nullptr) continue;
        for (CellOccupant* occupant : cell->getMobiles()) {
            auto* sprite = dynamic_cast<ASprite*>(occupant);
            if (sprite != nullptr && isInRangePix(*sprite, range)) out.push_back(sprite);
        }
    }
    return out;
}

std::vector<ASprite*> ASprite::findTowersInRangePix(const std::vector<MapCell*>& cells, double range,
                                                    std::string_view towerClass) const {
    std::vector<ASprite*> out;
    for (MapCell* cell : cells) {
        if (cell == nullptr) continue;
        // An empty cell gives a null placeable, which the cast passes on as null. Towers are then
        // measured centre to centre, while the mobile searches use the target's position.
        auto* sprite = dynamic_cast<ASprite*>(cell->getPlaceable());
        if (sprite != nullptr && sprite->isInstanceOfClass(towerClass) && isSpriteInRangePix(*sprite, range))
            out.push_back(sprite);
    }
    return out;
}

}  // namespace brast::lvld::sprites
