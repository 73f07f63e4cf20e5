#include "brast/game/IngameHud.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/lvld/APlayer.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace brast::game {

IngameHud::IngameHud() {
    setName("GUIIngame");
}

IngameHud::~IngameHud() = default;

IngameHud* IngameHud::gI() {
    auto* game = AGameContent::getCurrent();
    IngameHud* hud = game ? game->getGui().get() : nullptr;
    return hud && hud->isUp() ? hud : nullptr;
}

void IngameHud::init() {
    up_ = true;
}

void IngameHud::destroy() {
    up_ = false;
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

void IngameHud::destroyOverlayButtons() {}

void IngameHud::showBallistaButton(bool show) {
    ballistaButtonShown = show;
}

void IngameHud::setInputEnabled(bool on) {
    (void)on;
}

}  // namespace brast::game
