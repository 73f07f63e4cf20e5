#pragma once
// The menu of one save slot: the player's level badge, the strip of maps with Play, and the roads to
// Multiplayer, the shop, the skill trees, the inventory and back to the slot choice. Every road tears
// the menu down first and then asks the application flow for the next screen; Play asks the
// difficulty and starts the map through the map catalogue.
#include <functional>
#include <memory>
#include <vector>

#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/GUIMapSelector.hpp"
#include "brast/gui/GUIPlayerLevel.hpp"
#include "platform/events/Listener.hpp"

namespace db {
class SlotPlayer;
}

namespace brast::game {
class AppFlowMgr;
}

namespace brast::gui {

class PopupChooseMode;

class GUIMainMenu : public AGUIScreen {
  public:
    static constexpr const char* SYMBOL = "GUIMainMenu";
    static constexpr const char* TAG = "GUIMainMenu";
    static constexpr double WIDE_RATIO = 1.47;
    // The developer's strip opens on this entry (counting from 1).
    static constexpr int DEV_START_NUMBER = 58;
    // Multiplayer levels: below the first only a notice, below the second a warning first.
    static constexpr int MULTI_MIN_LEVEL = 2;
    static constexpr int MULTI_ADVISED_LEVEL = 5;

    GUIMainMenu();
    ~GUIMainMenu() override;
    // A new menu of that slot on top of `container` (the application root when none), built; its roads
    // and its map starts go to `flow` (none: the buttons only tear the menu down). `bannerHeight`: the
    // room kept free at the bottom for an advertising banner (root units, 0: none).
    static std::shared_ptr<GUIMainMenu> launch(
        int slot, std::shared_ptr<platform::DisplayObjectContainer> container = nullptr,
        game::AppFlowMgr* flow = nullptr, int bannerHeight = 0);

    void init(int slot, int bannerHeight = 0);
    // Opens the difficulty question on the selected map (nothing while one is open or Play is dimmed).
    void onPlay();
    void destroy() override;

    int slot() const { return slot_; }
    // The difficulty question the menu opened, while it is open.
    PopupChooseMode* modePopup() const;
    std::shared_ptr<GUIMapSelector> mapSelector() const;
    std::shared_ptr<GUIPlayerLevel> playerLevel() const;

    // The campaign's maps as the strip shows them to that player (none: nothing won yet).
    static std::vector<GUIMapSelector::Entry> campaignEntries(const db::SlotPlayer* player);
    // Every map whose art exists, by number: numbers 0 to 15 are all looked at, later ones while they
    // exist.
    static std::vector<GUIMapSelector::Entry> developerEntries(const std::function<bool(int)>& mapExists);
    // The player of the slot in play (nullptr when none): the flow's, else the save context's.
    db::SlotPlayer* currentPlayer() const;

  private:
    void onModeChosen(bool normal);
    void onMultiplayer();
    // Tears the menu down, then takes the flow's road.
    void leave(const std::function<void(game::AppFlowMgr&)>& road);
    void listenClick(const std::shared_ptr<platform::DisplayObject>& target,
                     std::function<void(GUIMainMenu&)> act);

    int slot_ = -1;
    game::AppFlowMgr* flow_ = nullptr;
    std::weak_ptr<PopupChooseMode> modePopup_;
    std::vector<platform::Listener> listeners_;
};

}  // namespace brast::gui
