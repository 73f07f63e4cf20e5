/*
 * Lays the help over the action bar and closes it on a press. init() aligns the picture with the
 * bar, notes in spellsShown_ and wallShown_ how the bar stood, changes the bar to match the
 * labels, then adds the shade and the root listener. close() puts the bar back from those two
 * flags, tears the overlay down through destroy() and calls onClose. destroy() called alone leaves
 * the bar as it is.
 */
#include "brast/gui/GUIHelpInGame.hpp"

#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUISpellButton.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerButton.hpp"
#include "i18n/I18n.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

namespace {

struct Label {
    const char* child;
    const char* key;
};
constexpr Label kLabels[] = {
    {"mcPause", "_HELP_INGAME_BOTTOM_PAUSE"},
    {"mcGoldLife", "_HELP_INGAME_BOTTOM_GOLDLIFE"},
    {"mcSpeed", "_HELP_INGAME_BOTTOM_SPEED"},
    {"mcTowers", "_HELP_INGAME_BOTTOM_TOWERS"},
    {"mcWall", "_HELP_INGAME_BOTTOM_WALL"},
    {"mcChest", "_HELP_INGAME_BOTTOM_CHEST"},
    {"mcNextWave", "_HELP_INGAME_BOTTOM_NEXTWAVE"},
    {"mcSpells.mcTitle", "_HELP_INGAME_BOTTOM_SPELLS_TITLE"},
    {"mcSpells.mcFirebolt", "_HELP_INGAME_BOTTOM_SPELLS_FIREBOLT"},
    {"mcSpells.mcFreeze", "_HELP_INGAME_BOTTOM_SPELLS_FREEZE"},
    {"mcSpells.mcBerserk", "_HELP_INGAME_BOTTOM_SPELLS_BERSERK"},
    {"mcSpells.mcShowBuild", "_HELP_INGAME_BOTTOM_SPELLS_SHOWBUILD"},
    {"mcSpells.mcShowSpells", "_HELP_INGAME_BOTTOM_SPELLS_SHOWSPELLS"},
    {"mcTapToClose", "_HELP_INGAME_TAP_CLOSE"},
};

}  // namespace

GUIHelpInGame::GUIHelpInGame() {
    setName("GUIHelpInGame");
    GUITools::populate(*this, SYMBOL);
    tools::Tools::disableMouseTree(*this);
}

GUIHelpInGame::~GUIHelpInGame() = default;

void GUIHelpInGame::init(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    auto* bar = GUIActionBar::current();
    auto* root = parent();
    // 1. Over the bar.
    if (bar && bar->parent() && root) {
        // The bar and the overlay may have different parents, so the position goes through global
        // coordinates into the root's own.
        const auto at = root->globalToLocal(bar->parent()->localToGlobal({bar->x(), bar->y()}));
        setX(at.x);
        setY(at.y);
        setScaleX(bar->scaleX());
        setScaleY(bar->scaleY());
    }
    // 2. to 4. The build buttons and the wall button are what the labels point at.
    if (bar) {
        // The first spell button stands for all of them: if it is visible, the bar counts as
        // showing its spells.
        const auto& spell = bar->spellButtons()[0];
        spellsShown_ = spell && spell->visible();
        wallShown_ = bar->wallButton() && bar->wallButton()->visible();
        if (spellsShown_) {
            bar->showSpells(false);
            if (bar->btnShowSpells()) bar->btnShowSpells()->setVisible(false);
        }
        if (!wallShown_ && bar->wallButton()) bar->wallButton()->setVisible(true);
    }
    // 5. The spells' group stays inside the screen.
    if (auto spells = GUITools::child(*this, "mcSpells"); spells && root) {
        const double top = localToGlobal({0, spells->y() - 40}).y;
        // top is a global height, so it is divided by the scale to become a local move. With y at
        // -300, a scale of 0.5 and top at -60, the move is 120 down: y becomes -180 and top 0. The
        // floor of 0.01 avoids a division by zero.
        if (top < 0) spells->setY(spells->y() - utils::Rounding::round(top / std::max(0.01, scaleY())));
    }
    // 6. Texts, and the press that closes it.
    for (const auto& l : kLabels)
        if (auto tf = GUITools::txt(GUITools::child(*this, l.child))) tf->setText(i18n::I18n::tr(l.key));
    auto self = sharedFromThis();
    if (root) shade_ = tools::gui::ModalShade::create(self, 0, 0.2);
    // Weak, because the overlay owns onPress_: a shared pointer captured there would keep the
    // overlay alive.
    std::weak_ptr<platform::DisplayObject> weakSelf = self;
    onPress_ = platform::makeListener([weakSelf](platform::Event&) {
        if (auto me = std::static_pointer_cast<GUIHelpInGame>(weakSelf.lock())) me->close();
    });
    if (auto appRoot = GUITools::appRoot())
        tools::ListenerMgr::gI().addListener(appRoot, platform::MouseEvent::MOUSE_DOWN, onPress_,
                                             LISTENER_GROUP);
}

// Relies on init() having recorded both flags.
void GUIHelpInGame::close() {
    if (destroyed_) return;
    if (auto* bar = GUIActionBar::current()) {
        if (!wallShown_ && bar->wallButton()) bar->wallButton()->setVisible(false);
        if (spellsShown_) bar->showSpells(true);
    }
    // destroy() takes the overlay off its parent, which may hold the last reference; keep lets the
    // rest of this method run.
    const auto keep = sharedFromThis();
    // Moved out beforehand, so that the callback runs once at most, and after the overlay has been
    // taken down.
    auto onClose = std::move(onClose_);
    destroy();
    if (onClose) onClose();
}

void GUIHelpInGame::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (auto appRoot = GUITools::appRoot())
        tools::ListenerMgr::gI().removeListener(appRoot, platform::MouseEvent::MOUSE_DOWN, onPress_,
                                                LISTENER_GROUP);
    if (shade_) shade_->destroy();
    shade_.reset();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui
