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
// This class is the HUD's interface and, until the HUD screens exist, the HUD itself: it keeps each
// call in `calls` (as "updateLivesLeft 7") so that the battle can be played and checked without a
// screen. The screen's HUD derives from it.
class IngameHud : public platform::Sprite {
  public:
    IngameHud();
    ~IngameHud() override;
    IngameHud(const IngameHud&) = delete;
    IngameHud& operator=(const IngameHud&) = delete;

    // The HUD that is up (between init and destroy), or none.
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
    // Destroys every overlay button (the new-enemy buttons).
    virtual void destroyOverlayButtons();
    // What destroyOverlayButtons takes away (the GUI sets it at start-up).
    static inline std::function<void()> overlayTeardown;
    virtual void showBallistaButton(bool show);
    virtual void setInputEnabled(bool on);
    // Whether the path preview is available on this map.
    virtual bool pathPreviewOn() const { return false; }

    bool isUp() const { return up_; }
    // The calls received, oldest first.
    std::vector<std::string> calls;
    int livesShown = -1;
    bool ballistaButtonShown = false;

  protected:
    void record(std::string call) { calls.push_back(std::move(call)); }

  private:
    static inline IngameHud* current_ = nullptr;
    bool up_ = false;
};

}  // namespace brast::game
