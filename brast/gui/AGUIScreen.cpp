/*
 * Builds a screen from its art symbol, keeps its version clip hidden until labelVersion() shows or
 * removes it, and on destroy() takes the screen down once and clears the stage's focus.
 */
#include "brast/gui/AGUIScreen.hpp"

#include "brast/gui/GUITools.hpp"
#include "platform/display/Stage.hpp"
#include "tools/GameConfig.hpp"
#include "tools/Tools.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace brast::gui {

AGUIScreen::AGUIScreen(const std::string& symbol) {
    GUITools::populate(*this, symbol);
    if (auto version = GUITools::child(*this, "mcVersion")) version->setVisible(false);
    GUITools::playSound("_clickbtn");
}

AGUIScreen::~AGUIScreen() = default;

void AGUIScreen::labelVersion(int& shownSoFar) {
    auto version = GUITools::child(*this, "mcVersion");
    if (!version) return;
    ++shownSoFar;
    auto tf = GUITools::txt(version, "txtVersion");
    if (tools::GameConfig::debugLevel >= 1 && shownSoFar <= 2 && tf) {
        tf->setText("version : " + tools::system::ScreenInfo::appVersion);
        version->setVisible(true);
    } else {
        GUITools::destroyChild(version);
    }
}

void AGUIScreen::open(std::shared_ptr<platform::DisplayObjectContainer> container) {
    if (!container) container = GUITools::appRoot();
    if (container) container->addChild(sharedFromThis());
}

void AGUIScreen::destroy() {
    if (destroyed_) return;
    // Set first, so that a call coming back in during the teardown returns at once.
    destroyed_ = true;
    auto keep = sharedFromThis();
    // The stage is read before destroyDO(), after which the screen may have none; keep holds the
    // object, since its parent may have owned the last reference.
    platform::Stage* stage = this->stage();
    tools::Tools::destroyDO(std::static_pointer_cast<platform::DisplayObject>(keep));
    if (stage) stage->setFocus(nullptr);
}

}  // namespace brast::gui
