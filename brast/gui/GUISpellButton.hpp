#pragma once

#include "brast/gui/AGUITowerSpellButton.hpp"
#include "brast/lvld/sprites/spells/SpellCooldowns.hpp"
#include "platform/events/Listener.hpp"

#include <memory>
#include <string>

namespace brast::lvld {
class ALvlD;
}

namespace brast::gui {

// A spell button (Firebolt, Freeze, Berserk): locked below the player level that opens the spell (a
// press then only tells which level), otherwise cast by dragging its ghost onto the map, or by a tap for
// a spell that needs no aiming. Its cool-down is the battle's own count (SpellCooldowns, in ticks of the
// level clock, only while a wave runs): the button shows it, a mask covering the lower part of the button
// in proportion to the time left, and never counts on its own.
class GUISpellButton : public AGUITowerSpellButton {
  public:
    using Spell = lvld::sprites::spells::SpellCooldowns::Spell;
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUISpellButton";
    static constexpr const char* AVAILABLE_AT_LEVEL = "_SPELL_AVAILABLE_AT_LEVEL";

    // The art symbol of each spell's button.
    static const char* symbolOf(Spell spell);

    explicit GUISpellButton(Spell spell);
    ~GUISpellButton() override;

    Spell spell() const { return spell_; }
    // Gives the button the spell's ghost (made by the cool-down model for the current player).
    void makeUnit();
    // Follows the level clock to redraw its mask, and shows itself ready or not; a locked button loses
    // its button and mask and shows its greyed plate.
    void setCooldown();

    // The whole cool-down and what is left of it, in ticks (the battle's count).
    int cooldownTotal() const;
    int cooldownLeft() const;
    void setCooldownLeft(int ticks);
    bool isCoolingDown() const;
    // The height of the mask as last drawn.
    int maskHeight() const;

    void refreshState(const lvld::APlayer* player, bool prices) override;
    bool canUse(const lvld::APlayer& player) override;
    void place(const std::shared_ptr<lvld::APlayer>& player) override;
    void onLockedPress() override;
    void destroyContent() override {}
    void destroy() override;

  protected:
    void onPress() override;

  private:
    void onTick();
    void drawMask();
    void applyReadyLook(bool ready);
    void followClock(bool on);

    Spell spell_;
    std::shared_ptr<platform::DisplayObject> disabled_;
    int maskFullHeight_ = 0;
    int maskWidth_ = 0;
    int maskStartY_ = 0;
    int maskHeight_ = -1;
    std::weak_ptr<lvld::ALvlD> clock_;
    platform::Listener tickListener_;
};

}  // namespace brast::gui
