/*
 * Builds the loading screen and drives its bar and message. showScreen() hands make() to
 * ALoadingScreen, which uses it to get a screen already placed on the root, with its progress
 * parts hidden. showProgress() then reveals or hides the bar and the message together, and
 * setProgress() moves the bar. The bar can be dropped ahead of the screen, after which the calls
 * concerning it do nothing.
 */
#include "brast/gui/GUILoadingScreen.hpp"

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/Stage.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

GUILoadingScreen::GUILoadingScreen() {
    GUITools::populate(*this, SYMBOL);
    bar_ = GUITools::childAs<GUIProgressBar>(*this, "loadingBar");
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcText"))) {
        tf->setText(i18n::I18n::tr("_LOADING", "Loading"));
        tools::TextTools::fitWidth(tf.get());
    }
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcMessage"))) tf->setText("");
}

GUILoadingScreen::~GUILoadingScreen() = default;

std::shared_ptr<tools::ALoadingScreen> GUILoadingScreen::make() {
    auto screen = std::make_shared<GUILoadingScreen>();
    if (auto root = GUITools::appRoot()) {
        root->addChild(screen);
        GUITools::centreOnStage(*screen, *root);
    }
    screen->showProgress(false);
    return screen;
}

void GUILoadingScreen::showScreen(Callback startCallBack) {
    ALoadingScreen::show(&GUILoadingScreen::make, std::move(startCallBack));
}

void GUILoadingScreen::hideProgressBar() {
    if (bar_) bar_->setVisible(false);
}

// Without a message the earlier text stays, even when the field is shown again; an empty string
// clears it. The bar's animation is stopped while hidden.
void GUILoadingScreen::showProgress(bool show, std::optional<std::string> message) {
    auto mcMessage = GUITools::child(*this, "mcMessage");
    if (mcMessage) mcMessage->setVisible(show);
    if (bar_) {
        bar_->setVisible(show);
        if (show)
            tools::Tools::playTree(*bar_);
        else
            tools::Tools::stopTree(*bar_);
    }
    if (message)
        if (auto tf = GUITools::txt(mcMessage)) {
            tf->setText(*message);
            tools::TextTools::fitWidth(tf.get());
        }
}

void GUILoadingScreen::setProgress(double fraction) {
    if (bar_) bar_->update(fraction);
}

void GUILoadingScreen::destroyBar() {
    if (!bar_) return;
    bar_->destroy();
    bar_.reset();
}

void GUILoadingScreen::destroy() {
    destroyBar();
    // The stage is fetched before the base destroy(), since a screen taken off the display list no
    // longer has one. The focus is then cleared on it.
    platform::Stage* stage = this->stage();
    ALoadingScreen::destroy();
    if (stage) stage->setFocus(nullptr);
}

}  // namespace brast::gui
