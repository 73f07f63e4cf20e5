/*
 * Logs the HUD calls it receives as text and keeps a few shown values, while a static pointer
 * tracks the one HUD that is up. init sets that pointer; destroy and the destructor clear it only
 * if it still names this object, so an older HUD can go without unseating a newer one.
 */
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
    record("init");
    up_ = true;
    current_ = this;
}

void IngameHud::destroy() {
    record("destroy");
    up_ = false;
    if (current_ == this) current_ = nullptr;
    removeChildren();
    if (auto* p = parent()) p->removeChild(this);
}

void IngameHud::updateLivesLeft(int lives) {
    livesShown = lives;
    record("updateLivesLeft " + std::to_string(lives));
}

void IngameHud::updateGold(int gold) {
    record("updateGold " + std::to_string(gold));
}

void IngameHud::updateResources(const lvld::APlayer& player, bool refreshPrices) {
    (void)refreshPrices;
    // The amount shown as gold is the player's wood count.
    updateGold(player.wood());
}

void IngameHud::updateWave() {
    record("updateWave");
}

void IngameHud::destroyPaths() {
    record("destroyPaths");
}

void IngameHud::destroyOverlayButtons() {
    record("destroyOverlayButtons");
    if (overlayTeardown) overlayTeardown();
}

void IngameHud::showBallistaButton(bool show) {
    ballistaButtonShown = show;
    record(std::string("showBallistaButton ") + (show ? "1" : "0"));
}

void IngameHud::setInputEnabled(bool on) {
    record(std::string("setInputEnabled ") + (on ? "1" : "0"));
}

}  // namespace brast::game
