/*
 * Keeps the current panel and a ready handler, and calls the handler as soon as both are there,
 * whichever was set first.
 */
#include "brast/game/ACheatPanel.hpp"

namespace brast::game {

void ACheatPanel::setCurrent(std::shared_ptr<ACheatPanel> panel) {
    current_ = std::move(panel);
    if (current_ && ready_) ready_();
}

void ACheatPanel::setReadyHandler(std::function<void()> handler) {
    ready_ = std::move(handler);
    if (current_ && ready_) ready_();
}

void ACheatPanel::reset() {
    current_.reset();
    ready_ = nullptr;
}

}  // namespace brast::game
