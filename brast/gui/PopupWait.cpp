/*
 * Shows a busy overlay that one static pointer, current_, keeps alive and shares between callers.
 * init puts it on the application root with its shade and listeners; later calls change its texts
 * or hide and show it again. A frame listener compares the clock with timeStart_ and destroys the
 * overlay once it has waited too long. Changing a text or the visibility drops the cancel callback
 * by default, so setCancelCallback comes after those calls.
 */
#include "brast/gui/PopupWait.hpp"

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

using tools::ListenerMgr;

PopupWait::PopupWait(bool registered) {
    timeStart_ = platform::Runtime::getTimer();
    GUITools::populate(*this, SYMBOL);
    if (registered) {
        // Registered before the check, so that a reported duplicate is still replaced.
        const bool had = static_cast<bool>(current_);
        // A constructor has no shared pointer to its own object yet, so it can only empty the
        // place; getOrCreate or init fills it.
        current_.reset();
        if (had) tools::Assert::raise("PopupWait: one is registered already", 4);
    }
    registered_ = registered;
}

PopupWait::~PopupWait() = default;

std::shared_ptr<PopupWait> PopupWait::getOrCreate() {
    if (!current_) {
        auto p = std::make_shared<PopupWait>(true);
        current_ = p;
    }
    return current_;
}

// Null when no overlay is registered; unlike getOrCreate it makes none.
std::shared_ptr<PopupWait> PopupWait::getInstance() {
    return current_;
}

void PopupWait::resetForTests() {
    if (current_) current_->destroy();
    current_.reset();
}

// May be called again on a living overlay: the listeners and the shade are made once, while the
// clock, texts and position are set anew. After destroy it does nothing.
void PopupWait::init(const std::optional<std::string>& title, const std::optional<std::string>& message) {
    if (destroyed_) return;
    auto self = std::static_pointer_cast<PopupWait>(sharedFromThis());
    if (registered_ && !current_) current_ = self;
    timeStart_ = platform::Runtime::getTimer();
    auto mcTitle = GUITools::child(*this, "mcTitle");
    if (mcTitle) tools::Tools::disableMouseTree(*mcTitle);
    if (auto tf = GUITools::txt(mcTitle)) titleFontSize_ = tf->getTextFormat().size.value_or(titleFontSize_);
    if (auto bg = GUITools::child(*this, "mcBg")) tools::Tools::disableMouseTree(*bg);
    auto root = GUITools::appRoot();
    if (root) root->addChild(self);
    auto back = GUITools::child(*this, "mcBack");
    if (!initialised_) {
        std::weak_ptr<PopupWait> w = self;
        onBack_ = platform::makeListener([w](platform::Event&) {
            if (auto p = w.lock()) p->onBack();
        });
        onFrame_ = platform::makeListener([w](platform::Event&) {
            if (auto p = w.lock()) p->onFrame();
        });
        if (auto btn = GUITools::childAs<platform::SimpleButton>(*this, "mcBack.btn"))
            GUITools::labelButton(*btn, i18n::I18n::tr("_BACK", "Back"));
    }
    if (auto btn = GUITools::child(*this, "mcBack.btn"))
        ListenerMgr::gI().addListenerReplace(btn, platform::MouseEvent::CLICK, onBack_, TAG);
    if (back) back->setVisible(false);
    if (root) GUITools::centreOnStage(*this, *root);
    // The shade needs the overlay to have a parent, so without a root none is made and a later
    // init tries again.
    if (!shade_ && parent()) shade_ = tools::gui::ModalShade::create(self, 0, 0.5);
    changeTitle(title, message);
    watchTimeout(true);
    initialised_ = true;
}

void PopupWait::restartTimer() {
    timeStart_ = platform::Runtime::getTimer();
}

void PopupWait::watchTimeout(bool on) {
    // The listener exists only from init on; before that there is nothing to add or remove.
    if (!onFrame_) return;
    auto& lm = ListenerMgr::gI();
    if (on)
        lm.addListenerReplace(sharedFromThis(), platform::Event::ENTER_FRAME, onFrame_, TAG);
    else
        lm.removeListener(sharedFromThis(), platform::Event::ENTER_FRAME, onFrame_, TAG);
}

void PopupWait::onFrame() {
    if (destroyed_ || !isOnStage() || !visible()) return;
    // The comparison is strict: at 120000 ms the overlay still stands, at 120001 ms the next frame
    // destroys it.
    if (platform::Runtime::getTimer() - timeStart_ > TIMEOUT_MS) destroy();
}

// The Back button shows exactly while a callback is set; passing null hides it.
void PopupWait::setCancelCallback(std::function<void()> fn) {
    cancelCallback_ = std::move(fn);
    if (auto back = GUITools::child(*this, "mcBack")) back->setVisible(static_cast<bool>(cancelCallback_));
}

void PopupWait::onBack() {
    // The callback may destroy the overlay and drop its last owner, so this pointer keeps it alive
    // to the end.
    auto keep = sharedFromThis();
    // Taken out first, because setShown clears the stored callback and the tap would then call
    // nothing.
    auto cb = std::move(cancelCallback_);
    cancelCallback_ = nullptr;
    setShown(false);
    if (cb) cb();
    GUITools::playSound("_clickbtn");
}

void PopupWait::changeTitle(const std::optional<std::string>& title,
                            const std::optional<std::string>& message) {
    restartTimer();
    setCancelCallback(nullptr);
    auto mcTitle = GUITools::child(*this, "mcTitle");
    if (auto tf = GUITools::txt(mcTitle)) {
        if (title) {
            platform::TextFormat f;
            // Each title starts again from the size read in init, so the fitting of an earlier one
            // does not carry over.
            f.size = titleFontSize_;
            tf->setTextFormat(f);
            tf->setText(*title);
            lastTitle_ = title;
            tools::TextTools::fitWidth(tf.get());
        } else {
            tf->setText("");
        }
    }
    if (mcTitle) mcTitle->setVisible(title.has_value());
    changeMsgOnly(message);
}

// Leaves the title alone and restarts the wait; keepCancel lets a progress message change without
// losing the Back button.
void PopupWait::changeMsgOnly(const std::optional<std::string>& message, bool keepCancel) {
    restartTimer();
    if (!keepCancel) setCancelCallback(nullptr);
    auto mcMsg = GUITools::child(*this, "mcMsg");
    if (auto tf = GUITools::txt(mcMsg)) tf->setText(message.value_or(""));
    if (mcMsg) mcMsg->setVisible(message.has_value());
}

// Hiding also stops the animation and the time check, and showing starts a full wait again. With
// restoreTitle the last title returns and the message keeps its state; otherwise, or when no title
// was ever set, both are hidden.
void PopupWait::setShown(bool show, bool restoreTitle) {
    setVisible(show);
    if (shade_) shade_->setVisible(show);
    setCancelCallback(nullptr);
    auto mcTitle = GUITools::child(*this, "mcTitle");
    auto mcMsg = GUITools::child(*this, "mcMsg");
    if (show) {
        restartTimer();
        watchTimeout(true);
        tools::Tools::playTree(*this);
        if (restoreTitle && lastTitle_) {
            if (auto tf = GUITools::txt(mcTitle)) tf->setText(*lastTitle_);
            if (mcTitle) mcTitle->setVisible(true);
        } else {
            if (auto tf = GUITools::txt(mcTitle)) tf->setText("");
            if (mcTitle) mcTitle->setVisible(false);
            if (mcMsg) mcMsg->setVisible(false);
        }
    } else {
        tools::Tools::stopTree(*this);
        watchTimeout(false);
    }
}

void PopupWait::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // Clearing current_ below may release the last owner, so the object is held until its clip is
    // destroyed.
    auto keep = sharedFromThis();
    watchTimeout(false);
    cancelCallback_ = nullptr;
    ListenerMgr::gI().destroyGroup(TAG);
    if (shade_) {
        shade_->destroy();
        shade_.reset();
    }
    // Another overlay may have taken the place meanwhile; it stays registered.
    if (current_.get() == this) current_.reset();
    tools::Tools::destroyDO(std::static_pointer_cast<platform::DisplayObject>(keep));
}

}  // namespace brast::gui
