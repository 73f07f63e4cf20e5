/*
 * Chooses between the listing panel and the silent one from two GameConfig values, and keeps the
 * choice in one static pointer. Loading a panel and setting the ready callback may come in either
 * order, as whichever comes second runs the callback.
 */
#include "launcher/ACheatPanel.hpp"

#include "launcher/CheatPanelMgr.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tools/GameConfig.hpp"

namespace launcher {

std::shared_ptr<ACheatPanel> ACheatPanel::load(const std::shared_ptr<platform::DisplayObjectContainer>& container) {
    if (tools::GameConfig::cheats && tools::GameConfig::debugLevel > 1) {
        auto panel = std::make_shared<CheatPanelMgr>();
        if (container) container->addChild(panel);
        becomeCurrent(panel);
        return panel;
    }
    auto empty = std::make_shared<ACheatPanel>();
    becomeCurrent(empty);
    return empty;
}

void ACheatPanel::becomeCurrent(const std::shared_ptr<ACheatPanel>& panel) {
    current_ = panel;
    // The callback is copied first, so it may replace ready_ while it runs.
    if (auto cb = ready_) cb();
}

void ACheatPanel::setReadyCallback(ReadyCallback callback) {
    ready_ = std::move(callback);
    if (current_ && ready_) ready_();
}

bool ACheatPanel::isRealPanel() {
    return dynamic_cast<CheatPanelMgr*>(current_.get()) != nullptr;
}

void ACheatPanel::resetForTests() {
    if (current_)
        if (auto* p = current_->parent()) p->removeChild(current_.get());
    current_.reset();
    ready_ = nullptr;
    visibleRedButton = false;
}

}  // namespace launcher
