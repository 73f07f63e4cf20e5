#pragma once
// The shop screen: its title, the axes balance shared by the three slots (rewritten each time the
// balance is saved), a back button to the main menu and the tabbed content (ShopMgr), opened on a tab
// by name (the axes tab when none). The flow opens it with AppFlowMgr::gotoShop(tab): the skill
// screen's shop button gives "skills".
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "brast/gui/AGUIScreen.hpp"
#include "platform/events/Listener.hpp"

namespace brast::game {
class HumanPlayer;
}

namespace brast::gui {

class FreeAxesClock;
class ShopMgr;

class GUIShop : public AGUIScreen {
  public:
    static constexpr const char* SYMBOL = "GUIShop";
    static constexpr const char* TAG = "GUIShop";
    static constexpr const char* DESTROYSHOP = "GUIShop_DESTROYSHOP";

    GUIShop();
    ~GUIShop() override;

    // `player` and `clock` (not owned) outlive the screen; `back` runs after the screen is torn down
    // by its back button (the flow's road to the main menu). `bannerHeight`: the room kept free at the
    // bottom for an advertising banner (root units, 0: none).
    void init(game::HumanPlayer* player, const std::optional<std::string>& atTab, FreeAxesClock* clock,
              std::function<void()> back, int bannerHeight = 0);
    void refreshAxes();
    void onClickBack();
    void destroy() override;

    std::shared_ptr<ShopMgr> tabs() const;
    std::shared_ptr<platform::DisplayObject> backButton() const;
    // The balance as the counter shows it.
    std::string axesShown() const;

  private:
    std::function<void()> back_;
    platform::Listener onAxes_, onBack_;
};

}  // namespace brast::gui
