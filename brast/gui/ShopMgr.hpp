#pragma once
// The tabbed content of the shop screen: the five tabs ("axes", "equip", "skills", "xp",
// "chestitems") with their item lists, one item clip per catalogue entry (missing clips are made on
// the two-column grid of the art's first three), the stat chooser of the equipment tab and its
// re-roll, the drag scrollers of the equipment and chest-item lists, the chest-items panel (display
// only) and the free-axes block.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brast/gui/BuyOutOfShopMgr.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "platform/runtime/Random.hpp"

namespace tools::gui {
class LockableDragScrollControler;
}

namespace brast::game {
class HumanPlayer;
}

namespace brast::gui {

class AMCShopItem;
class AMCShopItemFreeAxes;
class FreeAxesClock;
class GUIChestItems;

class ShopMgr : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "ShopTabs";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::ShopTabs";
    static constexpr const char* TAG = "ShopMgr";
    static const std::array<std::string, 5>& TAB_NAMES();
    static constexpr double DIMMED = 0.7;

    ShopMgr();
    ~ShopMgr() override;

    // Once. `player` and `clock` (not owned) outlive the content. An unknown tab name opens the axes tab.
    void init(game::HumanPlayer* player, const std::optional<std::string>& atTab, FreeAxesClock* clock);
    void destroy();

    void selectTab(int tab);
    int currentTab() const { return current_; }
    // Index of a tab name, -1 when unknown.
    static int tabIndex(const std::string& name);

    // The equipment offers again, with the chosen stats.
    void regenerateEquipOffers();
    void setStatSelected(const std::string& stat, bool selected, bool regenerate = true);
    bool statSelected(const std::string& stat) const;
    const std::vector<std::string>& chosenStats() const { return chosenStats_; }

    // Whether the list of that tab was dragged by the last press (its clicks then buy nothing).
    bool listDragged(int tab) const;
    const std::shared_ptr<tools::gui::LockableDragScrollControler>& equipScroller() const {
        return equipScroller_;
    }
    const std::shared_ptr<tools::gui::LockableDragScrollControler>& chestItemsScroller() const {
        return chestScroller_;
    }

    game::HumanPlayer* player() const { return player_; }
    platform::Random& random() { return random_; }
    const BuyOutOfShopMgr& catalogue() const { return catalogue_; }
    std::shared_ptr<platform::DisplayObject> tabButton(int tab) const;
    std::shared_ptr<platform::DisplayObjectContainer> tabItems(int tab) const;
    // Item clip i of a tab, or none.
    std::shared_ptr<AMCShopItem> item(int tab, int i) const;
    std::shared_ptr<AMCShopItemFreeAxes> freeAxesItem() const;
    std::shared_ptr<GUIChestItems> chestItems() const;
    std::shared_ptr<platform::DisplayObject> statButton(const std::string& stat) const;
    std::shared_ptr<platform::DisplayObject> changeItemsButton() const;
    // Whether the stat panel's first slide-in still runs.
    bool panelSliding() const { return static_cast<bool>(onSlide_); }

  private:
    void fillTabItems(int tab);
    void setTabSelected(int tab, bool selected);
    std::vector<std::string> collectChosenStats() const;
    std::shared_ptr<tools::gui::LockableDragScrollControler> makeScroller(int tab, const std::string& mask);
    void listenClick(const std::shared_ptr<platform::DisplayObject>& target, std::function<void()> act);
    std::shared_ptr<platform::DisplayObjectContainer> statPanel() const;
    void startEquipPanelSlide();
    void onSlideFrame();
    void stopSlide();

    game::HumanPlayer* player_ = nullptr;
    BuyOutOfShopMgr catalogue_;
    platform::Random random_;
    int current_ = -1;
    bool initialised_ = false;
    std::array<bool, 5> tabsOpened_{};
    std::vector<std::string> chosenStats_;
    std::shared_ptr<tools::gui::LockableDragScrollControler> equipScroller_, chestScroller_;
    std::vector<std::pair<std::shared_ptr<platform::DisplayObject>, platform::Listener>> clicks_;
    std::vector<std::pair<std::shared_ptr<platform::DisplayObject>, double>> slideRest_;
    platform::Listener onSlide_;
};

}  // namespace brast::gui
