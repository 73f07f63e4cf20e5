/*
 * Shows a spell's cool-down on its button and turns presses and drops into casts. The count lives
 * in SpellCooldowns; the button listens to the level clock and on each tick either redraws its
 * mask or returns to the ready look. A cast goes through place(), whether the ghost was dropped on
 * the map or released at once by onPress(). A locked button follows no clock and only answers with
 * a toast.
 */
#include "brast/gui/GUISpellButton.hpp"

#include "brast/game/ADevOptions.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/sprites/spells/ASpell.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/geom/Rectangle.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using Cooldowns = lvld::sprites::spells::SpellCooldowns;

const char* GUISpellButton::symbolOf(Spell spell) {
    switch (spell) {
        case Cooldowns::Firebolt:
            return "GUISpellButtonFirebolt";
        case Cooldowns::Freeze:
            return "GUISpellButtonFreeze";
        case Cooldowns::Berserk:
            return "GUISpellButtonBerserk";
    }
    return "GUISpellButtonFirebolt";
}

GUISpellButton::GUISpellButton(Spell spell) : spell_(spell) {
    GUITools::populate(*this, symbolOf(spell));
    bindButtonArt();
    disabled_ = GUITools::child(*this, "mcDisabled");
    if (disabled_) tools::Tools::disableMouseTree(*disabled_);
    // The shade of the base is this button's cool-down mask, clipped by a window of its full size.
    if (auto mask = GUITools::child(*this, "mcUnavailable")) {
        // The bounds are taken in the mask's own coordinates, so right and bottom give the
        // window's size as measured from its origin.
        const auto b = mask->getBounds(mask.get());
        maskWidth_ = utils::Rounding::roundInt(b.right());
        maskFullHeight_ = utils::Rounding::roundInt(b.bottom());
        maskStartY_ = utils::Rounding::roundInt(mask->y());
        mask->setScrollRect(
            platform::Rectangle{0, 0, static_cast<double>(maskWidth_), static_cast<double>(maskFullHeight_)});
        // The window starts at full height, and recording that lets drawMask() skip a redraw until
        // the height changes. Without mask art the value stays -1.
        maskHeight_ = maskFullHeight_;
        tools::Tools::disableMouseTree(*mask);
    }
}

GUISpellButton::~GUISpellButton() = default;

void GUISpellButton::makeUnit() {
    setUnit(Cooldowns::makeGhost(spell_, currentPlayer()));
}

int GUISpellButton::cooldownTotal() const {
    return Cooldowns::length(spell_);
}

int GUISpellButton::cooldownLeft() const {
    return Cooldowns::remaining(spell_);
}

// A locked button never reports a cool-down, even if the spell's shared count is above zero.
bool GUISpellButton::isCoolingDown() const {
    return !levelLocked_ && cooldownLeft() > 0;
}

int GUISpellButton::maskHeight() const {
    return maskHeight_;
}

void GUISpellButton::followClock(bool on) {
    auto& lm = tools::ListenerMgr::gI();
    // The old listener goes first, so repeated setCooldown() calls leave one tick listener, and a
    // button kept into another level stops hearing the former one. With no current level it is
    // left following nothing.
    if (auto old = clock_.lock(); old && tickListener_)
        lm.removeListener(old, tools::events::LvlDEvent::DO_ACTION, tickListener_, LISTENER_GROUP);
    clock_.reset();
    if (!on) return;
    auto* clock = lvld::ALvlD::getCurrent();
    if (!clock) return;
    auto shared = std::static_pointer_cast<lvld::ALvlD>(clock->shared_from_this());
    clock_ = shared;
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    tickListener_ = platform::makeListener([self](platform::Event&) {
        if (auto me = std::static_pointer_cast<GUISpellButton>(self.lock())) me->onTick();
    });
    lm.addListener(shared, tools::events::LvlDEvent::DO_ACTION, tickListener_, LISTENER_GROUP);
}

void GUISpellButton::setCooldown() {
    if (!levelLocked_) {
        followClock(true);
        applyReadyLook(cooldownLeft() <= 0);
        return;
    }
    // The locked look is permanent for this button: its button and mask are destroyed, not hidden.
    // The pointers are reset so that later calls skip them.
    if (btn_) {
        tools::Tools::destroyDO(btn_);
        btn_.reset();
    }
    if (unavailable_) {
        tools::Tools::destroyDO(unavailable_);
        unavailable_.reset();
    }
    if (disabled_) disabled_->setVisible(true);
}

void GUISpellButton::onTick() {
    // The battle counts; the button follows what is left on the same ticks.
    if (cooldownLeft() <= 0) {
        // Only the first tick after the count runs out changes the look; once the button is
        // visible again, later ticks do nothing.
        if (btn_ && !btn_->visible()) refreshState(currentPlayer().get(), false);
        return;
    }
    drawMask();
}

void GUISpellButton::drawMask() {
    if (!unavailable_ || maskFullHeight_ <= 0) return;
    const int total = cooldownTotal();
    // With a full height of 60, a cool-down of 300 ticks and 100 left, h is 20 and top is 40. The
    // window then shows rows 40 to 60 of the shade.
    const int h =
        total > 0 ? utils::Rounding::roundInt(static_cast<double>(maskFullHeight_) * cooldownLeft() / total)
                  : 0;
    // Many ticks round to the same height, and those skip the redraw.
    if (h == maskHeight_) return;
    maskHeight_ = h;
    const int top = maskFullHeight_ - h;
    unavailable_->setScrollRect(platform::Rectangle{0, static_cast<double>(top),
                                                    static_cast<double>(maskWidth_), static_cast<double>(h)});
    // The clip moves down by the rows cut from its top, so the shade's lower edge stays still
    // while its upper edge sinks.
    unavailable_->setY(top + maskStartY_);
}

void GUISpellButton::applyReadyLook(bool ready) {
    if (btn_) btn_->setVisible(ready);
    if (disabled_) {
        disabled_->setVisible(!ready);
        // The greyed plate goes to the bottom of the child list, so the mask and the other parts
        // draw over it.
        if (!ready) setChildIndex(disabled_.get(), 0);
    }
    if (unavailable_) unavailable_->setVisible(!ready);
}

void GUISpellButton::refreshState(const lvld::APlayer* /*player*/, bool /*prices*/) {
    if (!unit_ || levelLocked_) return;
    const bool ready = cooldownLeft() <= 0;
    // The button's visibility doubles as the record of the last look applied, so nothing is redone
    // while it already matches.
    if (btn_ && ready == btn_->visible()) return;
    applyReadyLook(ready);
    if (!ready) drawMask();
}

// Readiness depends on the cool-down alone; the player passed in is not consulted.
bool GUISpellButton::canUse(const lvld::APlayer& /*player*/) {
    return cooldownLeft() <= 0;
}

void GUISpellButton::setCooldownLeft(int ticks) {
    if (levelLocked_) return;
    Cooldowns::setRemaining(spell_, ticks);
    // Only visibility changes here; the mask's height follows on the next tick.
    applyReadyLook(cooldownLeft() <= 0);
}

void GUISpellButton::onPress() {
    const auto* ghost = dynamic_cast<const lvld::sprites::spells::ASpell*>(unit_.get());
    if (!ghost || ghost->needsPlacement()) return AGUITowerSpellButton::onPress();
    // Cast on the press: the ghost is prepared and dropped at once, with the pointer on the button.
    endSelection(false);
    startGhost();
    onDrop(true);
}

void GUISpellButton::place(const std::shared_ptr<lvld::APlayer>& /*player*/) {
    const auto* ghost = dynamic_cast<const lvld::sprites::spells::ASpell*>(unit_.get());
    if (!ghost) return;
    // With this option the spell is cast straight from the ghost and no cool-down is started
    // through tryCast(). A spell that needs aiming also stays selected, so it can be dropped
    // again.
    if (game::ADevOptions::NO_SPELL_COOLDOWN) {
        ghost->castFromGhost();
        if (!ghost->needsPlacement()) endSelection(true);
    } else if (Cooldowns::tryCast(spell_, *ghost)) {
        endSelection(true);
    }
    refreshState(currentPlayer().get(), false);
}

void GUISpellButton::onLockedPress() {
    if (!links.showToast) return;
    // For a required level of 5 the fallback text becomes "Available at level 5".
    links.showToast(i18n::I18n::replaceFirst(i18n::I18n::tr(AVAILABLE_AT_LEVEL, "Available at level $X"),
                                             "$X", std::to_string(requiredLevel_)));
}

void GUISpellButton::destroy() {
    // The clock is let go before the base class tears the button down, so no tick reaches a
    // half-destroyed button.
    followClock(false);
    AGUITowerSpellButton::destroy();
}

}  // namespace brast::gui
