/*
 * Runs the options drop-down, in which either the Options button or the opened panel is shown.
 * init() labels the buttons and ties each to a method through one table, then closes the panel.
 * Open or closed is read from the display tree, and sound on or off from QuorlSound, so the class
 * keeps no copy of either state.
 */
#include "brast/gui/GUIOptionsPanel.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/gui/SavedGamesRestore.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "sound/QuorlSound.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

using i18n::I18n;
using platform::DisplayObject;
using tools::ListenerMgr;

GUIOptionsPanel::GUIOptionsPanel(platform::UrlOpener* browser, const std::string& symbol)
    : browser_(browser) {
    GUITools::populate(*this, symbol);
    optionsBtn_ = GUITools::child(*this, "mcOptionsBtn");
    panel_ = GUITools::child(*this, "mcOptionsPanel");
}

GUIOptionsPanel::~GUIOptionsPanel() = default;

// Needs a shared_ptr owner. The listeners hold the panel weakly, so they do not keep it alive and
// do nothing once it is gone.
void GUIOptionsPanel::init() {
    std::weak_ptr<GUIOptionsPanel> w = std::static_pointer_cast<GUIOptionsPanel>(sharedFromThis());
    // Takes a plain function pointer, so the lambdas passed in must capture nothing and reach the
    // panel through their argument.
    auto on = [w](void (*fn)(GUIOptionsPanel&)) {
        return platform::makeListener([w, fn](platform::Event&) {
            if (auto p = w.lock()) fn(*p);
        });
    };
    onOpen_ = on([](GUIOptionsPanel& p) { p.open(); });
    onClose_ = on([](GUIOptionsPanel& p) { p.closePanel(); });
    onForum_ = on([](GUIOptionsPanel& p) {
        if (p.browser_) p.browser_->open(forumUrl());
    });
    onRestore_ = on([](GUIOptionsPanel& p) { p.onRestore(); });
    // The two sound buttons show the present state, and a press reverses it: the one reading "on"
    // turns the sound off.
    onSoundOn_ = on([](GUIOptionsPanel& p) { p.toggleSound(false); });
    onSoundOff_ = on([](GUIOptionsPanel& p) { p.toggleSound(true); });

    struct Wiring {
        const char* path;
        const char* key;
        const char* fallback;
        platform::Listener* listener;
    };
    const Wiring wiring[] = {
        {"mcOptionsBtn.btn", "_OPTIONS", "Options", &onOpen_},
        {"mcOptionsPanel.btnClose", "_CLOSE", "Close", &onClose_},
        {"mcOptionsPanel.btnForum", "_FORUM", "Forum", &onForum_},
        {"mcOptionsPanel.btnRestore", "_RESTORE_SAVED_GAMES", "Restore saves", &onRestore_},
        {"mcOptionsPanel.btnSoundOn", "_SOUND_IS_ON", "Sound: on", &onSoundOn_},
        {"mcOptionsPanel.btnSoundOff", "_SOUND_IS_OFF", "Sound: off", &onSoundOff_}};
    for (const auto& wire : wiring) {
        auto target = GUITools::child(*this, wire.path);
        // A layout may lack some of the buttons; those are skipped.
        if (!target) continue;
        if (auto btn = std::dynamic_pointer_cast<platform::SimpleButton>(target))
            GUITools::labelButton(*btn, I18n::tr(wire.key, wire.fallback));
        ListenerMgr::gI().addListenerReplace(target, platform::MouseEvent::CLICK, *wire.listener, TAG);
    }
    // Comes after the loop, whose paths lead through mcOptionsPanel and so need it to be a child
    // of this object.
    closePanel();
    showSoundButton();
}

void GUIOptionsPanel::open() {
    tools::Tools::showIn(panel_, this, true);
    tools::Tools::showIn(optionsBtn_, this, false);
}

void GUIOptionsPanel::closePanel() {
    tools::Tools::showIn(panel_, this, false);
    tools::Tools::showIn(optionsBtn_, this, true);
}

// Open means attached here, not merely visible.
bool GUIOptionsPanel::isOpen() const {
    return panel_ && panel_->parent() == this;
}

void GUIOptionsPanel::showSoundButton() {
    const bool on = sound::QuorlSound::USER_WANT_PLAY();
    if (!panel_) return;
    // Searched from panel_ itself, so the buttons are found while the panel is closed too.
    if (auto b = GUITools::child(*panel_, "btnSoundOn")) b->setVisible(on);
    if (auto b = GUITools::child(*panel_, "btnSoundOff")) b->setVisible(!on);
}

void GUIOptionsPanel::toggleSound(bool on) {
    // Stored first, because showSoundButton() reads the setting back.
    sound::QuorlSound::setUSER_WANT_PLAY(on);
    showSoundButton();
    if (on) GUITools::playMenuMusic(1);
}

void GUIOptionsPanel::onRestore() {
    if (auto* restore = SavedGamesRestore::gI())
        restore->restoreSavedGames(false);
    else
        PopupYesNo::notice(I18n::tr("_RESTORE_SAVED_GAMES_FAILED", "The saved games could not be restored."));
}

std::string GUIOptionsPanel::forumUrl() {
    // Read at each press of Forum, not once in init(); an address that fails the check gives way
    // to the default.
    const std::string url = tools::GameConfig::getString(FORUM_URL_SETTING, DEFAULT_FORUM_URL);
    return platform::UrlOpener::isWebAddress(url) ? url : std::string(DEFAULT_FORUM_URL);
}

// Drops the listeners of the whole TAG group, which other panels of this class would share. It
// must be called while a shared_ptr still owns the panel, so not from the destructor.
void GUIOptionsPanel::destroy() {
    ListenerMgr::gI().destroyGroup(TAG);
    tools::Tools::destroyDO(std::static_pointer_cast<DisplayObject>(sharedFromThis()));
}

}  // namespace brast::gui
