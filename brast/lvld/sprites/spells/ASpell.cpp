/*
 * Runs a spell's life from drag ghost to real cast. The ghost follows the pointer; castFromGhost
 * clones it as a real spell and calls init, which plays the sound and starts the "run" state.
 * setContent prepares art with inner states, and animClip then exposes the current state's clip as
 * the animation. The state switcher is owned here and is released on replacement, in destroy or in
 * the destructor.
 */
#include "brast/lvld/sprites/spells/ASpell.hpp"

#include "brast/lvld/sprites/ACellSprite.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "tools/state/StateSwitcher.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::spells {

namespace {
constexpr const char* STATE_CONTAINER = "com.quorl.brast.tools::StateContainer";
}  // namespace

ASpell::ASpell(const std::string& art, double startX, double startY, double targetX, double targetY,
               const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
               bool fake, double startRotation)
    : AShootAtTarget(art, startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation) {}

ASpell::~ASpell() {
    // Covers a spell dropped without destroy; after destroy the pointer is already empty.
    if (states_) states_->destroy();
}

void ASpell::init() {
    AShootAtTarget::init();
    // A ghost stays silent, and the base init may already have ended the spell.
    if (fake() || destroyReason) return;
    initSounds();
    if (auto* withStates = dynamic_cast<gfx::MCWithStates*>(content().get());
        withStates && withStates->hasState("run"))
        withStates->setState("run");
}

void ASpell::initSounds() {
    // Stays false when no sound name is set.
    createSound = !castSound_.empty() && effects::BattleSound::play(castSound_);
}

void ASpell::setContent(std::shared_ptr<platform::DisplayObject> clip) {
    // Art whose mcContent holds states: the ghost shows its thumbnail, the real spell runs.
    if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(clip)) {
        auto inner =
            std::dynamic_pointer_cast<platform::DisplayObjectContainer>(box->getChildByName("mcContent"));
        // Clips that are MCWithStates themselves are left to init, which switches them to "run".
        if (inner && !dynamic_cast<gfx::MCWithStates*>(clip.get()) &&
            platform::ClassRegistry::instance().isSubclassOf(platform::getQualifiedClassName(*inner),
                                                             STATE_CONTAINER)) {
            auto switcher = std::make_shared<tools::state::StateSwitcher>(inner, 0, nullptr, true);
            if (switcher->length() > 0) {
                // A ghost whose art has no "thumb" falls through to "run", then to the first
                // state.
                const bool thumb = fake() && switcher->contains("thumb");
                if (thumb)
                    switcher->setState("thumb");
                else if (switcher->contains("run"))
                    switcher->setState("run");
                else
                    switcher->setState(0);
                // The old switcher is dropped only once the new one is known to have states.
                if (states_) states_->destroy();
                states_ = switcher;
            }
        }
    }
    AShootAtTarget::setContent(std::move(clip));
}

std::shared_ptr<platform::DisplayObject> ASpell::animClip() const {
    if (states_ && states_->state()) return states_->state();
    return AShootAtTarget::animClip();
}

void ASpell::destroy(DestroyReason reason) {
    if (destroyReason) return;
    // Keeps the object alive until the end of this method, even if the base lets go of the last
    // other reference.
    auto keep = shared_from_this();
    if (states_) {
        states_->destroy();
        states_.reset();
    }
    AShootAtTarget::destroy(reason);
}

platform::Point ASpell::clipPosition() const {
    return {x(), y()};
}

void ASpell::followPointer(const std::optional<platform::ColorTransform>& /*transform*/) {
    auto clip = displayClip();
    auto* layer = SpritesLayer::getCurrent();
    if (!clip || !layer) return;
    // The pointer is measured in the layer, so the centre offset is subtracted. With mouseY 300,
    // offset 20 and fingerLift 60, the clip lands at y 220.
    const double ox = getCenterXY() ? getCenterXY()->x : 0, oy = getCenterXY() ? getCenterXY()->y : 0;
    clip->setX(utils::Rounding::round(layer->mouseX() - ox));
    clip->setY(utils::Rounding::round(layer->mouseY() - oy - ACellSprite::fingerLift));
}

std::shared_ptr<ASpell> ASpell::castFromGhost() const {
    // The result is null if the clone is not an ASpell; otherwise init has already run on it.
    auto real = std::dynamic_pointer_cast<ASpell>(createClone(false, startCaseX(), startCaseY()));
    if (real) real->init();
    return real;
}

}  // namespace brast::lvld::sprites::spells
