/*
 * Builds a tutorial popup's picture, opens the popup and keeps its no-tips box in step with the
 * tips setting. The constructor settles the picture and looks up the box and its label; initTuto
 * then opens the popup and wires the box. Taps change only ticked_, and the setting is written
 * once, on closing. The box therefore has to be removed before initTuto, and the popup must
 * already be owned by a shared_ptr when initTuto runs.
 */
#include "brast/gui/PopupTuto.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupTutoHint.hpp"
#include "brast/gui/TipsSetting.hpp"
#include "brast/gui/TutorialMgr.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

PopupTuto::PopupTuto(const std::string& symbol, const std::optional<std::string>& pictureName,
                     std::shared_ptr<platform::DisplayObject> picture)
    : PopupWood(symbol) {
    overflowShift = VERTICAL_SHIFT;
    if (pictureName && picture) tools::Assert::raise("PopupTuto: a picture name and a picture", 2);
    auto placeholder = GUITools::child(*this, "mcPicture");
    if (pictureName) {
        auto& lib = platform::AssetLibrary::gI();
        const std::string name = std::string(TutorialMgr::TUTORIAL_PACKAGE) + *pictureName;
        // A name the library lacks leaves the picture as it was passed, normally null, so the
        // placeholder is kept below.
        if (lib.hasSymbol(name)) picture = lib.create(name);
    }
    if (picture) {
        picture_ = picture;
        if (placeholder) {
            // The position is copied first, because the placeholder is destroyed a few lines on.
            picture_->setX(placeholder->x());
            picture_->setY(placeholder->y());
        }
        tools::Tools::disableMouseTree(*picture_);
        GUITools::destroyChild(placeholder);
        // A picture made here (or handed in loose) stands in the placeholder's room; one that belongs to
        // another screen stays there.
        if (!picture_->parent()) addChild(picture_);
    } else {
        // The layout's own picture stays (the popups of the guided steps draw theirs in the art).
        picture_ = placeholder;
        if (picture_) tools::Tools::disableMouseTree(*picture_);
    }
    checkBox_ = GUITools::child(*this, "mcCheckNoTips");
    checkLabel_ = GUITools::child(*this, "mcCheckNoTipsLabel");
}

PopupTuto::~PopupTuto() = default;

// Clearing both pointers matters as much as removing the clips: initTuto and storeTipsSetting test
// them, so the popup then neither shows nor stores an answer.
void PopupTuto::destroyTipCheckBox() {
    GUITools::destroyChild(checkBox_);
    GUITools::destroyChild(checkLabel_);
    checkBox_.reset();
    checkLabel_.reset();
}

void PopupTuto::initTuto(const std::string& text, std::function<void()> onClosed,
                         std::shared_ptr<platform::DisplayObjectContainer> container,
                         const std::optional<std::string>& title) {
    // The callbacks hold the popup weakly; the box's listener is a member, so a strong pointer in
    // it would keep the popup alive for good.
    std::weak_ptr<PopupTuto> weakSelf = std::static_pointer_cast<PopupTuto>(sharedFromThis());
    init(
        text,
        [weakSelf, onClosed](std::optional<bool>) {
            // The setting is stored before onClosed runs, so the caller already sees the new
            // answer.
            if (auto me = weakSelf.lock()) me->storeTipsSetting();
            if (onClosed) onClosed();
        },
        std::move(container), title, false);
    // The picture over the layout; the title lowered by a quarter of the room left above its text.
    if (picture_ && picture_->parent() == this) addChild(picture_);
    if (auto mcTitle = GUITools::child(*this, "mcTitle"))
        if (auto tf = GUITools::txt(mcTitle)) {
            // With a field 40 high and text 24 high, 16 are free and the title moves down by 4;
            // text that fills or exceeds the field stays put.
            const double free = tf->height() - tf->textHeight();
            if (free > 0) mcTitle->setY(mcTitle->y() + free / 4);
        }
    if (checkBox_) {
        ticked_ = !TipsSetting::on();
        showTicked();
        onCheck_ = platform::makeListener([weakSelf](platform::Event& e) {
            // Stopped here, the tap does not travel on to the popup, where it would count as a
            // closing tap.
            e.stopPropagation();
            if (auto me = weakSelf.lock()) me->toggleCheckBox();
        });
        tools::ListenerMgr::gI().addListenerReplace(checkBox_, platform::MouseEvent::CLICK, onCheck_,
                                                    group());
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(checkBox_.get())) io->setMouseEnabled(true);
    }
    if (checkLabel_) {
        tools::Tools::disableMouseTree(*checkLabel_);
        if (auto tf = GUITools::txt(checkLabel_))
            tf->setText(i18n::I18n::tr("_POPUP_CHECKBOX_NOTIPS", "Do not show tips"));
    }
}

void PopupTuto::showTicked() {
    if (auto tick = checkBox_ ? GUITools::child(*checkBox_, "mcTick") : nullptr) tick->setVisible(ticked_);
}

void PopupTuto::toggleCheckBox() {
    if (!checkBox_ || isDestroyed()) return;
    ticked_ = !ticked_;
    showTicked();
    GUITools::playSound("_clickbtn");
    if (ticked_) {
        // Where the tips can be switched back on.
        auto info = std::make_shared<PopupTutoHint>("PopupInfoAlmanach");
        info->initTuto(i18n::I18n::tr("_POPUP_INFO_TIPS_TEXT"));
    }
}

// Ticked with tips on stores off; ticked with tips off writes nothing. The box test is needed:
// without a box ticked_ stays false, and closing would switch disabled tips back on.
void PopupTuto::storeTipsSetting() {
    // The box says "no tips": the setting follows it when they disagree.
    if (checkBox_ && ticked_ == TipsSetting::on()) TipsSetting::set(!ticked_);
}

}  // namespace brast::gui
