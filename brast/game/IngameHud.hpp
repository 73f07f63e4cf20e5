#pragma once

#include "platform/display/Sprite.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brast::lvld {
class APlayer;
}

namespace brast::game {

// What the map being played, the level managers and the level clock ask of the in-game HUD: the root
// above the map (banners and notices are added to it as children), its set-up and removal, the lives
// and gold counters, the path preview, the overlay buttons, the ballista button and pointer input.
//
// This class is the HUD's interface and, where no screen is made (a map played headless), a HUD that
// keeps only the state the battle reads back (the lives shown, the ballista button). The screen's HUD
// derives from it.
class IngameHud : public platform::Sprite {
  public:
    IngameHud();
    ~IngameHud() override;
    IngameHud(const IngameHud&) = delete;
    IngameHud& operator=(const IngameHud&) = delete;

    // The HUD of the map being played while it is up (between init and destroy), or none.
    static IngameHud* gI();

    virtual void init();
    // Leaves the display and is no longer the HUD that is up.
    virtual void destroy();
    virtual void updateLivesLeft(int lives);
    virtual void updateGold(int gold);
    // After a change or reset of the human player's resources (gold shown; with refreshPrices the build
    // prices are worked out again). Here: updateGold with the player's gold.
    virtual void updateResources(const lvld::APlayer& player, bool refreshPrices);
    // After the current wave changed (a wave launched).
    virtual void updateWave();
    // Destroys a shown path preview.
    virtual void destroyPaths();
    // Destroys every overlay button (the new-enemy buttons; the screen's HUD has them).
    virtual void destroyOverlayButtons();
    virtual void showBallistaButton(bool show);
    virtual void setInputEnabled(bool on);
    // Whether the path preview is available on this map.
    virtual bool pathPreviewOn() const { return false; }
    // A match's construction phase starts (again): its countdown restarts.
    virtual void onConstructionStart() {}

    bool isUp() const { return up_; }
    int livesShown = -1;
    bool ballistaButtonShown = false;

  private:
    bool up_ = false;
};

}  // namespace brast::game
