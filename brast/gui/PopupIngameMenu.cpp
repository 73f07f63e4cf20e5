/*
 * Puts the pause menu over a map and turns its button clicks into actions. The constructor claims
 * the place of the current menu and builds the art; init then displays it, binds the buttons and
 * listens for the end of the current game. A click resumes, restarts, hides the menu behind a
 * notice, or quits, the last after a question when a match or a saved game is at stake. Resuming,
 * restarting and leaving go through destroy, which sets destroyed_, so a late answer finds a dead
 * menu and does nothing.
 */
#include "brast/gui/PopupIngameMenu.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/Assert.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

using i18n::I18n;
using tools::ListenerMgr;

namespace {
int nextMenuSerial() {
    static int serial = 0;
    return ++serial;
}
}  // namespace

// The serial gives each menu its own listener group, so destroying one menu's group cannot take
// away the listeners of the next.
PopupIngameMenu::PopupIngameMenu() : group_("PopupIngameMenu#" + std::to_string(nextMenuSerial())) {
    // Told before this menu takes the place, so that a refused menu never becomes the current one.
    if (current_) tools::Assert::raise("singleton", 1);
    current_ = this;
    setName("PopupIngameMenu");
    GUITools::populate(*this, SYMBOL);
    if (auto bg = GUITools::child(*this, "mcBg")) tools::Tools::disableMouseTree(*bg);
    if (auto title = GUITools::child(*this, "mcTitle")) {
        tools::Tools::disableMouseTree(*title);
        if (auto tf = GUITools::txt(title)) tf->setText(I18n::tr("_INGAME_MENU_TITLE", "Pause"));
    }
}

PopupIngameMenu::~PopupIngameMenu() {
    if (current_ == this) current_ = nullptr;
}

std::shared_ptr<platform::DisplayObject> PopupIngameMenu::button(const std::string& name) const {
    return GUITools::child(*this, name);
}

bool PopupIngameMenu::restartShown() const {
    auto b = button("mcRestart");
    return b && b->visible();
}

// Must run on a menu already owned by a shared pointer, since it takes one to itself. With neither
// a container nor an application root, the buttons are still bound but the menu is not displayed
// and gets no shade.
void PopupIngameMenu::init(bool showRestart, std::shared_ptr<platform::DisplayObjectContainer> container) {
    if (destroyed_) return;
    if (auto b = button("mcRestart")) b->setVisible(showRestart);
    if (!container) container = GUITools::appRoot();
    auto self = std::static_pointer_cast<PopupIngameMenu>(sharedFromThis());
    if (container) {
        container->addChild(self);
        GUITools::centreOnStage(*this, *container);
        shade_ = tools::gui::ModalShade::create(self, 0, SHADE_ALPHA);
    }
    // The menu holds its listeners as members; a strong pointer captured in them would form a
    // cycle and keep the menu alive for good.
    std::weak_ptr<PopupIngameMenu> weakSelf = self;
    auto bind = [&](platform::Listener& slot, const char* name, const char* key, const char* fallback,
                    void (PopupIngameMenu::*action)()) {
        auto b = button(name);
        // Art without this button is accepted: the action is then simply not offered.
        if (!b) return;
        // Only a SimpleButton gets a label here; another kind of object keeps its own look but
        // still receives the click.
        if (auto sb = std::dynamic_pointer_cast<platform::SimpleButton>(b))
            GUITools::labelButton(*sb, I18n::tr(key, fallback));
        slot = platform::makeListener([weakSelf, action](platform::Event&) {
            if (auto me = weakSelf.lock(); me && !me->destroyed_) ((*me).*action)();
        });
        ListenerMgr::gI().addListenerReplace(b, platform::MouseEvent::CLICK, slot, group_);
    };
    bind(onResume_, "btnResume", "_INGAME_RESUME", "Resume", &PopupIngameMenu::resume);
    // The restart button is bound even when it is hidden; its visibility alone decides whether it
    // is offered.
    bind(onRestart_, "mcRestart", "_INGAME_RESTART", "Restart", &PopupIngameMenu::restart);
    bind(onHelp_, "btnHelp", "_HELP", "Help", &PopupIngameMenu::help);
    bind(onAlmanach_, "btnAlmanach", "_INGAME_ALMANACH", "Almanach", &PopupIngameMenu::almanach);
    bind(onQuit_, "btnQuit", "_INGAME_QUIT", "Quit", &PopupIngameMenu::quit);
    onGameGone_ = platform::makeListener([weakSelf](platform::Event&) {
        if (auto me = weakSelf.lock()) me->destroy();
    });
    ListenerMgr::gI().addListenerReplace(tools::GlobalEventBus::gI(), DESTROY_CURRENT_GAME, onGameGone_,
                                         group_);
}

void PopupIngameMenu::resume() {
    // The visible restart button doubles as the sign of play outside a match, where the level was
    // paused and has to be set going again; in a match there is no pause to lift.
    if (restartShown())
        if (auto* game = game::AGameContent::getCurrent(); game && game->lvlD())
            game->lvlD()->switchPause(false);
    destroy();
    GUITools::playSound("_clickbtn");
}

void PopupIngameMenu::restart() {
    // destroy takes the menu off its parent, which may drop the last other reference; this one
    // keeps the object alive until the method ends.
    const auto keep = sharedFromThis();
    destroy();
    if (auto* game = game::AGameContent::getCurrent()) game->restartGame();
    GUITools::playSound("_clickbtn");
}

void PopupIngameMenu::showAside(const std::string& textKey) {
    // The help overlay and the almanach belong to the help subsystem; until they come, a notice stands in
    // their place and brings the menu back when it is closed.
    const auto keep = sharedFromThis();
    std::weak_ptr<PopupIngameMenu> weakSelf = std::static_pointer_cast<PopupIngameMenu>(keep);
    auto notice = std::make_shared<PopupYesNo>(CONFIRM_SYMBOL);
    // The buttons go before init, so the notice has no choice to make, and the callback ignores
    // its answer.
    notice->destroyYesNo();
    notice->init(I18n::tr(textKey), [weakSelf](std::optional<bool>) {
        // The game may be torn down while the notice is up; the menu is then destroyed and must
        // not be shown again.
        if (auto me = weakSelf.lock(); me && !me->destroyed_) {
            me->setVisible(true);
            if (me->shade_) me->shade_->setVisible(true);
        }
    });
    // Hidden rather than destroyed: the menu stays the current one and still hears the end of the
    // game.
    setVisible(false);
    if (shade_) shade_->setVisible(false);
}

void PopupIngameMenu::help() {
    showAside("_INGAME_HELP_SOON");
    GUITools::playSound("_clickbtn");
}

void PopupIngameMenu::almanach() {
    showAside("_INGAME_ALMANACH_SOON");
}

// Chooses the question by what would be lost: a match comes first, then a saved game, whose wave
// replaces "$X" (a save at wave 12 puts "12" in the text). With neither, the map is left at once.
void PopupIngameMenu::quit() {
    const bool match = GUIIngame::inMatch();
    auto* game = game::AGameContent::getCurrent();
    std::optional<std::string> question;
    if (match) {
        question = I18n::tr("_MULTI_CONFIRM_QUIT");
    } else if (game && game->hasSavedGame()) {
        question = I18n::replaceFirst(I18n::tr("_SOLO_CONFIRM_QUIT_DELETESAVE"), "$X",
                                      std::to_string(game->savedWave()));
    }
    if (!question) {
        leaveMap(false);
        return;
    }
    std::weak_ptr<PopupIngameMenu> weakSelf = std::static_pointer_cast<PopupIngameMenu>(sharedFromThis());
    auto popup = std::make_shared<PopupYesNo>(CONFIRM_SYMBOL);
    // The callback keeps the value of `match` from when the question was put, so the answer acts
    // on what the player was asked.
    popup->init(*question, [weakSelf, match](std::optional<bool> yes) {
        auto me = weakSelf.lock();
        // An empty answer counts as No, and the menu stays up.
        if (!me || me->destroyed_ || !yes.value_or(false)) return;
        me->leaveMap(match);
    });
}

void PopupIngameMenu::leaveMap(bool match) {
    const auto keep = sharedFromThis();
    destroy();
    if (match) {
        if (giveUpMatch) giveUpMatch();
        return;
    }
    if (auto* flow = game::AppFlowMgr::getCurrent()) flow->gotoMainMenu(false);
}

void PopupIngameMenu::destroy() {
    if (destroyed_) return;
    // Set before the teardown, so that a call coming back in here meanwhile returns at once.
    destroyed_ = true;
    if (shade_) shade_->destroy();
    shade_.reset();
    ListenerMgr::gI().destroyGroup(group_);
    if (auto* p = parent()) p->removeChild(this);
    if (current_ == this) current_ = nullptr;
}

}  // namespace brast::gui
