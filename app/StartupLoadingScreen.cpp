/*
 * Draws the start-up progress in one of two forms, picked once in the constructor: the artwork
 * from the asset library, or a plain text field when that cannot be had. The other methods test
 * for the parts they touch, so the same calls work in both forms and after the bar is gone.
 * Progress and message are also kept as plain values, which the getters return whatever is on
 * screen.
 */
#include "app/StartupLoadingScreen.hpp"

#include <algorithm>
#include <cmath>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/text/TextField.hpp"
#include "platform/text/TextFormat.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace app {

namespace {

std::shared_ptr<platform::DisplayObjectContainer> asContainer(const std::shared_ptr<platform::DisplayObject>& o) {
    return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
}

std::shared_ptr<platform::DisplayObject> child(const std::shared_ptr<platform::DisplayObject>& o, const char* name) {
    // A null or childless object gives null here, so nested lookups need no checks between their
    // steps.
    auto c = asContainer(o);
    return c ? c->getChildByName(name) : nullptr;
}

}  // namespace

StartupLoadingScreen::StartupLoadingScreen() {
    using tools::system::ScreenInfo;
    setName("GUILoadingScreen");
    try {
        // An unknown symbol and a failing creation both end in the plain text form.
        if (platform::AssetLibrary::gI().hasSymbol(SYMBOL)) art_ = platform::AssetLibrary::gI().create(SYMBOL);
    } catch (const std::exception&) {
        art_.reset();
    }
    const double scale = static_cast<double>(ScreenInfo::designWidth) / ScreenInfo::REFERENCE_WIDTH;
    const auto centre = ScreenInfo::screenCentre.value_or(
        ScreenInfo::Point{ScreenInfo::designWidth / 2, ScreenInfo::designHeight / 2});
    if (art_) {
        art_->setScaleX(scale);
        art_->setScaleY(scale);
        art_->setX(centre.x);
        art_->setY(centre.y);
        addChild(art_);
        bar_ = child(art_, "loadingBar");
        // The bar stays hidden until showProgress(true).
        if (bar_) bar_->setVisible(false);
    } else {
        plainText_ = platform::TextField::create();
        plainText_->setDefaultTextFormat(platform::TextFormat("_sans", 40 * scale, 0xf5f0e1u, true, std::nullopt,
                                                              std::nullopt, platform::TextFormatAlign::CENTER));
        plainText_->setMultiline(true);
        plainText_->setWordWrap(true);
        plainText_->setWidth(ScreenInfo::designWidth * 0.8);
        plainText_->setHeight(ScreenInfo::designHeight * 0.3);
        plainText_->setX(ScreenInfo::designWidth * 0.1);
        plainText_->setY(centre.y);
        plainText_->setText("Loading");
        addChild(plainText_);
    }
    setProgress(0);
}

std::shared_ptr<platform::TextField> StartupLoadingScreen::fieldOf(const char* group) const {
    return std::dynamic_pointer_cast<platform::TextField>(child(child(art_, group), "txt"));
}

bool StartupLoadingScreen::barVisible() const {
    return bar_ && bar_->visible();
}

void StartupLoadingScreen::hideProgressBar() {
    if (bar_) bar_->setVisible(false);
}

void StartupLoadingScreen::showProgress(bool visible, std::optional<std::string> message) {
    if (bar_) bar_->setVisible(visible);
    // Without a message the old text stays; an empty string, by contrast, clears it.
    if (!message) return;
    message_ = *message;
    if (auto tf = fieldOf("mcMessage")) tf->setText(message_);
    if (plainText_) plainText_->setText(message_);
}

void StartupLoadingScreen::setProgress(double ratio) {
    // The finite test comes first because clamp would let NaN through; infinity thus counts as 0,
    // while 1.7 becomes 1.
    progress_ = std::clamp(std::isfinite(ratio) ? ratio : 0.0, 0.0, 1.0);
    if (!bar_) return;
    // The floor keeps the fill's scale above zero at the start.
    if (auto fill = child(bar_, "mcFill")) fill->setScaleX(std::max(progress_, 0.001));
    // A ratio of 0.256 reads "26 %".
    if (auto pct = std::dynamic_pointer_cast<platform::TextField>(child(child(bar_, "mcPercent"), "txt")))
        pct->setText(std::to_string(static_cast<int>(std::round(progress_ * 100))) + " %");
}

void StartupLoadingScreen::destroyBar() {
    if (!bar_) return;
    // Later setProgress calls then only record the ratio.
    if (auto* p = bar_->parent()) p->removeChild(bar_.get());
    bar_.reset();
}

}  // namespace app
