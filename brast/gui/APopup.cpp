/*
 * Base for popups that ask a question or wait for a tap. The constructor finds the parts in the
 * art, init() fills in the texts, puts the popup on screen with a shade behind it and starts
 * listening. Yes, No, a tap and close() all end in choose(), which destroys the popup and then
 * reports true, false or no value to the callback. destroy() on its own reports nothing. Changes
 * to the buttons' number or labels belong before init().
 */
#include "brast/gui/APopup.hpp"

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using platform::DisplayObject;
using platform::MouseEvent;
using tools::ListenerMgr;

namespace {
// Gives each popup its own listener group, such as APopup#1, so destroying one leaves the
// listeners of the others alone.
int nextPopupSerial() {
    static int serial = 0;
    return ++serial;
}

void makeMouseTransparent(const std::shared_ptr<DisplayObject>& o) {
    if (o) tools::Tools::disableMouseTree(*o);
}
}  // namespace

// Searches the root's direct children from the front backwards, so the first open popup found is
// the topmost. Without a root the index starts at -1 and the loop is skipped.
std::shared_ptr<APopup> APopup::topOpen() {
    auto root = tools::system::ScreenInfo::root.lock();
    for (int i = root ? root->numChildren() - 1 : -1; i >= 0; --i)
        if (auto p = std::dynamic_pointer_cast<APopup>(root->getChildAt(i)); p && p->isOpen()) return p;
    return nullptr;
}

APopup::APopup(const std::string& symbol) : group_("APopup#" + std::to_string(nextPopupSerial())) {
    GUITools::populate(*this, symbol);
    makeMouseTransparent(GUITools::child(*this, "mcDeco"));
    // Parts that the art lacks stay null, which is why later code tests each of them.
    yes_ = GUITools::child(*this, "btnYes");
    no_ = GUITools::child(*this, "btnNo");
    tap_ = GUITools::child(*this, "mcTapToContinue");
}

APopup::~APopup() = default;

// Cannot run in the constructor, where no shared owner exists yet. The four listeners are made
// together, so onYes_ stands for all of them, and they hold the popup weakly so as not to keep it
// alive.
void APopup::ensureListeners() {
    if (onYes_) return;
    std::weak_ptr<APopup> w = std::static_pointer_cast<APopup>(sharedFromThis());
    auto on = [w](auto fn) {
        return platform::makeListener([w, fn](platform::Event&) {
            if (auto p = w.lock()) fn(*p);
        });
    };
    onYes_ = on([](APopup& p) { p.choose(true); });
    onNo_ = on([](APopup& p) { p.choose(false); });
    onTap_ = on([](APopup& p) { p.choose(std::nullopt); });
    // Uses destroy() and not choose(), so the callback gets no answer when the game ends.
    onGameGone_ = on([](APopup& p) {
        if (p.closesWithGame()) p.destroy();
    });
}

void APopup::init(const std::optional<std::string>& text, Callback callback,
                  std::shared_ptr<platform::DisplayObjectContainer> container,
                  const std::optional<std::string>& title, bool leadingNewline) {
    if (destroyed_) return;
    ensureListeners();
    auto self = std::static_pointer_cast<APopup>(sharedFromThis());
    // 1. Text.
    if (auto mcText = GUITools::child(*this, "mcText")) {
        if (text && !text->empty()) {
            makeMouseTransparent(mcText);
            std::string shown = *text;
            // Short texts start one line lower.
            if (leadingNewline && shown.size() < LEADING_NEWLINE_BELOW) shown = "\n" + shown;
            if (auto tf = GUITools::txt(mcText)) {
                tf->setText(shown);
                tools::TextTools::fitHeight(tf.get());
            }
        } else {
            GUITools::destroyChild(mcText);
        }
    }
    // 2. Container, 3. centring.
    if (!container) container = GUITools::appRoot();
    if (container) container->addChild(self);
    // Measured after the text is set and fitted, so the size used below is the final one.
    const auto bounds = getBounds(this);
    GUITools::centreOnStage(*this, container ? static_cast<const DisplayObject&>(*container) : *this);
    if (container) {
        const double visible = GUITools::visibleHeightIn(*container);
        // Shifts a popup taller than the visible area: 1000 high in 800 visible with an
        // overflowShift of 1 moves it down by 100.
        if (bounds.height > visible && overflowShift != 0)
            setY(y() + utils::Rounding::round((bounds.height - visible) * 0.5 * overflowShift));
    }
    // 4. Callback and shade.
    callback_ = std::move(callback);
    // Needs the parent gained in step 2, and is made only once even if init() runs again.
    if (!shade_ && parent()) shade_ = tools::gui::ModalShade::create(self, 0, shadeAlpha);
    // 5. Title.
    if (title) {
        auto mcTitle = GUITools::child(*this, "mcTitle");
        makeMouseTransparent(mcTitle);
        if (auto tf = GUITools::txt(mcTitle)) tf->setText(*title);
    } else {
        GUITools::destroyChild(GUITools::child(*this, "mcTitle"));
        GUITools::destroyChild(GUITools::child(*this, "mcBg.mcTitle"));
    }
    // 6. The tap line.
    if (auto tf = GUITools::txt(tap_)) tf->setText(i18n::I18n::tr("_TAPTOCONTINUE", "Tap to continue"));
    // 7. Buttons, 8. taps.
    if (!buttonsRelabelled_) {
        if (auto b = std::dynamic_pointer_cast<platform::SimpleButton>(yes_))
            GUITools::labelButton(*b, i18n::I18n::tr("_YES", "Yes"));
        if (auto b = std::dynamic_pointer_cast<platform::SimpleButton>(no_))
            GUITools::labelButton(*b, i18n::I18n::tr("_NO", "No"));
    }
    // The tap line would mislead when the buttons are what answers.
    if (hasButtons() && tap_) {
        GUITools::destroyChild(tap_);
        tap_.reset();
    }
    listenButtons();
    // 9. The end of the current game.
    if (closesWithGame())
        ListenerMgr::gI().addListenerReplace(tools::GlobalEventBus::gI(), DESTROY_CURRENT_GAME, onGameGone_,
                                             group_);
    initialised_ = true;
    // 10. Sound.
    if (createSound) GUITools::playSound(*createSound);
}

void APopup::listenButtons() {
    auto& lm = ListenerMgr::gI();
    if (yes_) lm.addListenerReplace(yes_, MouseEvent::CLICK, onYes_, group_);
    if (no_) lm.addListenerReplace(no_, MouseEvent::CLICK, onNo_, group_);
    // Without buttons a click on the popup or on the shade around it counts as the tap.
    if (!hasButtons()) {
        lm.addListenerReplace(sharedFromThis(), MouseEvent::CLICK, onTap_, group_);
        if (shade_) lm.addListenerReplace(shade_, MouseEvent::CLICK, onTap_, group_);
    }
}

// The pointers are reset as well, or listenButtons() and enableButtons() would go on using a
// removed button.
void APopup::destroyYesNo(bool removeYes, bool removeNo) {
    if (removeYes && yes_) {
        GUITools::destroyChild(yes_);
        yes_.reset();
    }
    if (removeNo && no_) {
        GUITools::destroyChild(no_);
        no_.reset();
    }
}

void APopup::changeButtonsText_beforeInit(const std::string& yesLabel, const std::string& noLabel,
                                          bool wide) {
    if (wide) {
        // The x positions below are for a design 2048 wide; at 1024 the factor is 0.5, so 138
        // becomes 69 and 814 becomes 407.
        const double s = tools::system::ScreenInfo::designWidth / 2048.0;
        auto replace = [&](std::shared_ptr<DisplayObject>& old, double x) {
            if (!old) return;
            auto btn = platform::AssetLibrary::gI().create(std::string(GUITools::SYMBOL_PATH) + "BtnWide");
            tools::TextTools::applyGameFont(*btn);
            btn->setName(old->name());
            btn->setX(utils::Rounding::round(x * s));
            btn->setY(utils::Rounding::round(old->y()));
            // The new button takes over the old one's name and depth, or goes in front if the old
            // one was not a direct child. It has no listener yet; init() adds it.
            const int at = getChildIndex(old);
            GUITools::destroyChild(old);
            addChildAt(btn, at < 0 ? numChildren() : at);
            old = btn;
        };
        replace(yes_, 138);
        replace(no_, 814);
    }
    for (auto [b, label] : {std::pair{yes_, &yesLabel}, std::pair{no_, &noLabel}}) {
        auto btn = std::dynamic_pointer_cast<platform::SimpleButton>(b);
        if (!btn) continue;
        GUITools::labelButton(*btn, *label);
        if (wide) tools::TextTools::centerButtonTexts(*btn);
    }
    buttonsRelabelled_ = true;
}

// Takes the buttons and the tap line off the display and brings them back after the given number
// of frames. With -1 or less they stay away until enableButtons() is called.
void APopup::disableButtons(int frames) {
    auto& lm = ListenerMgr::gI();
    if (yes_) lm.removeListener(yes_, MouseEvent::CLICK, onYes_, group_);
    if (no_) lm.removeListener(no_, MouseEvent::CLICK, onNo_, group_);
    if (onTap_) {
        lm.removeListener(sharedFromThis(), MouseEvent::CLICK, onTap_, group_);
        if (shade_) lm.removeListener(shade_, MouseEvent::CLICK, onTap_, group_);
    }
    // Only removed from the display: the members still hold them, so enableButtons() can add them
    // again.
    for (const auto& o : {yes_, no_, tap_})
        if (o && o->parent()) o->parent()->removeChild(o);
    if (frames > -1) {
        std::weak_ptr<APopup> weak = std::static_pointer_cast<APopup>(sharedFromThis());
        tools::Tools::callAfterFrames(
            std::static_pointer_cast<DisplayObject>(sharedFromThis()),
            [weak] {
                if (auto p = weak.lock(); p && !p->destroyed_) p->enableButtons();
            },
            frames);
    }
}

void APopup::enableButtons() {
    if (destroyed_) return;
    ensureListeners();
    // Parts that are still on display are skipped, and those added go in front of the other
    // children.
    for (const auto& o : {yes_, no_, tap_})
        if (o && !o->parent()) addChild(o);
    listenButtons();
}

void APopup::close() {
    // Gives the same answer as a tap: no value.
    choose(std::nullopt);
}

void APopup::choose(std::optional<bool> answer) {
    if (destroyed_) return;
    auto keep = sharedFromThis();
    // Moved out first because destroy() clears callback_. The callback runs last, so it finds this
    // popup already closed and can open another one.
    Callback cb = std::move(callback_);
    callback_ = nullptr;
    destroy();
    if (cb) cb(answer);
}

void APopup::destroy() {
    if (destroyed_) return;
    // Set before the clean-up, so a nested call returns at once. The extra reference below keeps
    // the popup alive until the end of the method.
    destroyed_ = true;
    auto keep = sharedFromThis();
    ListenerMgr::gI().destroyGroup(group_);
    if (shade_) {
        shade_->destroy();
        shade_.reset();
    }
    callback_ = nullptr;
    tools::Tools::destroyDO(std::static_pointer_cast<DisplayObject>(keep));
}

}  // namespace brast::gui
