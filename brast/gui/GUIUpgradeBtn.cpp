/*
 * Extends the base button with a locked look, two icons and two special choices whose plate shows
 * a remaining count instead of a price. The kind is set first, then init sets the locked state,
 * lets the base class place the button, and ends in refreshState, which picks the colour or grey
 * icon. refreshState can be called again alone when the player's means change.
 */
#include "brast/gui/GUIUpgradeBtn.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/lvld/APlayer.hpp"
#include "platform/display/MovieClip.hpp"

#include <algorithm>

namespace brast::gui {

GUIUpgradeBtn::GUIUpgradeBtn() : GUITowerMenuBtn(SYMBOL) {
    for (const char* part : {"mcIconOn", "mcIconOff", "mcSelectedLocked"})
        if (auto c = GUITools::childAs<platform::InteractiveObject>(*this, part)) {
            c->setMouseEnabled(false);
            if (auto* box = c->asContainer()) box->setMouseChildren(false);
        }
    // A locked choice still takes a tap: it shows why it is locked.
    if (auto lock = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcLock"))
        lock->setMouseChildren(false);
    if (auto s = GUITools::child(*this, "mcSelectedLocked")) s->setVisible(false);
}

void GUIUpgradeBtn::init(const std::optional<rules::Cost>& price, bool isLocked, int choiceIndex,
                         const std::optional<platform::Point>& position, int frame,
                         const std::optional<std::string>& key) {
    // The locked flag must be set before the base init, which calls setSelected and so picks
    // between the two highlights by it.
    index = choiceIndex;
    locked = isLocked;
    if (auto lock = GUITools::child(*this, "mcLock")) lock->setVisible(locked);
    for (const char* part : {"btn", "mcCost", "mcIconOn", "mcIconOff"})
        if (auto c = GUITools::child(*this, part)) c->setVisible(!locked);
    GUITowerMenuBtn::init(price, isLocked, choiceIndex, position, frame, key);
    // The base init has just shown the plate by price alone. This puts it right: hidden on a
    // locked choice even with a price, shown on a special choice even without one.
    if (auto plate = GUITools::child(*this, "mcCost"))
        plate->setVisible(!locked && (cost_ || isMiniBallista || isReallocate));
    if (isMiniBallista) setPlateText(std::to_string(GUITowerMenu::miniBallistaeLeft()));
    if (isReallocate) setPlateText(std::to_string(GUITowerMenu::movesLeft()));
    for (const char* part : {"mcIconOn", "mcIconOff"})
        if (auto icon = GUITools::childAs<platform::MovieClip>(*this, part))
            icon->gotoAndStop(std::clamp(frame, 1, std::max(1, icon->totalFrames())));
    refreshState();
}

void GUIUpgradeBtn::refreshState() {
    // A hidden or locked button keeps its icons as they are, so it must be visible and unlocked
    // for the choice between them to be made.
    if (!visible() || locked) return;
    bool affordable = isMiniBallista || isReallocate;
    if (!affordable) {
        auto* player = GUITowerMenu::player();
        // Without a player nothing counts as affordable except the special choices; with one, a
        // missing price counts as payable.
        affordable = player && (!cost_ || player->canPayCost(*cost_));
    }
    if (auto on = GUITools::child(*this, "mcIconOn")) on->setVisible(affordable);
    if (auto off = GUITools::child(*this, "mcIconOff")) off->setVisible(!affordable);
}

bool GUIUpgradeBtn::showsAffordable() const {
    auto on = GUITools::child(*this, "mcIconOn");
    return on && on->visible();
}

int GUIUpgradeBtn::iconFrame() const {
    auto icon = GUITools::childAs<platform::MovieClip>(*this, "mcIconOn");
    return icon ? icon->currentFrame() : 0;
}

void GUIUpgradeBtn::setSelected(bool on) {
    selected_ = on;
    auto normal = GUITools::child(*this, "mcSelected");
    auto lockedOne = GUITools::child(*this, "mcSelectedLocked");
    if (!normal && !lockedOne) return;
    // Switching one highlight also hides the other, so a button reused with a different locked
    // state does not keep the old mark.
    if (locked) {
        if (lockedOne) lockedOne->setVisible(on);
        if (normal) normal->setVisible(false);
        return;
    }
    if (lockedOne) lockedOne->setVisible(false);
    if (normal) normal->setVisible(on);
}

}  // namespace brast::gui
