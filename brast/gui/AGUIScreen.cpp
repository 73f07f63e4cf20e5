#include "brast/gui/AGUIScreen.hpp"

#include <stdexcept>

#include "brast/gui/GUITools.hpp"
#include "platform/display/Stage.hpp"
#include "tools/GameConfig.hpp"
#include "tools/Tools.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace brast::gui {

AGUIScreen::AGUIScreen(const std::string& symbol) {
    if (current_) throw std::logic_error("singleton");
    current_ = this;
    GUITools::populate(*this, symbol);
    if (auto version = GUITools::child(*this, "mcVersion")) {
        ++versionShownCount_;
        auto tf = GUITools::txt(version, "txtVersion");
        if (tools::GameConfig::debugLevel >= 1 && versionShownCount_ <= 2 && tf)
            tf->setText("version : " + tools::system::ScreenInfo::appVersion);
        else
            GUITools::destroyChild(version);
    }
    GUITools::playSound("_clickbtn");
}

AGUIScreen::~AGUIScreen() {
    if (current_ == this) current_ = nullptr;
}

void AGUIScreen::destroyCurrent() {
    if (current_) current_->destroy();
}

void AGUIScreen::resetForTests() {
    current_ = nullptr;
    versionShownCount_ = 0;
}

void AGUIScreen::open(std::shared_ptr<platform::DisplayObjectContainer> container) {
    if (!container) container = GUITools::appRoot();
    if (container) container->addChild(sharedFromThis());
}

void AGUIScreen::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    auto keep = sharedFromThis();
    if (current_ == this) current_ = nullptr;
    platform::Stage* stage = this->stage();
    tools::Tools::destroyDO(std::static_pointer_cast<platform::DisplayObject>(keep));
    if (stage) stage->setFocus(nullptr);
}

}  // namespace brast::gui
