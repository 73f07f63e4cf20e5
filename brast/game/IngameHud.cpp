#include "brast/game/IngameHud.hpp"

#include "brast/lvld/APlayer.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace brast::game {

IngameHud::IngameHud() {
    setName("GUIIngame");
}

IngameHud::~IngameHud() {
    if (current_ == this) current_ = nullptr;
}

IngameHud* IngameHud::gI() {
    return current_;
}

void IngameHud::init() {
    up_ = true;
    current_ = this;
}

void IngameHud::destroy() {
    up_ = false;
    if (current_ == this) current_ = nullptr;
    removeChildren();
    if (auto* p = parent()) p->removeChild(this);
}

void IngameHud::updateLivesLeft(int lives) {
    livesShown = lives;
}

void IngameHud::updateGold(int gold) {
    (void)gold;
}

void IngameHud::updateResources(const lvld::APlayer& player, bool refreshPrices) {
    (void)refreshPrices;
    updateGold(player.wood());
}

void IngameHud::updateWave() {}

void IngameHud::destroyPaths() {}

void IngameHud::destroyOverlayButtons() {
    if (overlayTeardown) overlayTeardown();
}

void IngameHud::showBallistaButton(bool show) {
    ballistaButtonShown = show;
}

void IngameHud::setInputEnabled(bool on) {
    (void)on;
}

}  // namespace brast::game
