#pragma once

#include "brast/rules/Cost.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Point.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brast::lvld {
class APlayer;
}
namespace brast::rules {
class TowerPrice;
class TowerPriceTable;
}  // namespace brast::rules

namespace brast::lvld::sprites {
class ABuilding;
class ASprite;
namespace towers {
class ATower;
}
}  // namespace brast::lvld::sprites

namespace brast::gui {

class GUISellBtn;
class GUITowerMenuBtn;
class GUIUpgradeBtn;
class GUIUpgradeStats;

// The menu that opens over a tower or wall of the map when the player taps it: up to three round choice
// buttons around the building (the upgrades along its branches and, in the last place, the mini ballista
// of a wall or the move of a tower), the sell button, the information panel with the title, text and
// stats of the building or of the chosen upgrade, and the range circles on the map's ground layer. A first
// tap on a button with a title only chooses it and shows its description; a second tap acts.
//
// It also holds the price table of every buildable class and level (the map's table, or its own when the
// map has none): the build buttons take their prices here, buildings refresh their entry after an
// upgrade and ask their resale value from it.
//
// One instance, made on first use by gI(); destroyAll() at the end of a map drops it with its prices.
class GUITowerMenu : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUITowerMenu";
    static constexpr const char* LISTENER_GROUP = "GUITowerMenu";
    static constexpr int STAGE_CLICK_PRIORITY = 5;
    static constexpr int BUTTON_PLACES = 3;
    static constexpr int POSITION_COUNT = 9;
    // The texts of a building key K: UPGRADE_PREFIX + K + "_TITLE", "_TEXT" and "_PROCONS".
    static constexpr const char* UPGRADE_PREFIX = "_UPGRADE_";
    static constexpr const char* SELL_KEY = "SELL";
    static constexpr const char* MINI_BALLISTA_KEY = "MINIBALISTE";
    static constexpr const char* REALLOCATE_KEY = "REALLOCATE";

    // Throws std::logic_error("singleton") when a menu exists. Builds the price table (the sprites
    // catalogue must be built) and connects the buildings' calls to the menu.
    GUITowerMenu();
    ~GUITowerMenu() override;
    GUITowerMenu(const GUITowerMenu&) = delete;
    GUITowerMenu& operator=(const GUITowerMenu&) = delete;

    // The menu, made when there is none.
    static GUITowerMenu& gI();
    // The menu when there is one.
    static GUITowerMenu* current() { return current_.get(); }
    // Closes and drops the menu and its price table (the end of a map); nothing without one.
    static void destroyAll();
    // destroyAll, and the flags and hooks back to their defaults.
    static void resetForTests();

    // ---- prices (class names short, "TowerArcher3a", or registered, "com.quorl.brast.lvld.sprites::...")
    static rules::TowerPrice& priceFor(const std::string& buildingClass, int level);
    // A new Cost: the sum of the previous prices of levels 0 to `level` of the class.
    static rules::Cost getTotalPaid(const std::string& buildingClass, int level);
    static void refreshAllPrices();
    // The price table in use: the one the map's starter made, else one the menu makes and keeps.
    rules::TowerPriceTable& prices();
    // The shown upgrade buttons look again at what the current player can pay.
    static void refreshAffordability();

    // ---- what the build buttons and the battle ask
    // Set while a build button is dragged (the menu does not open) and while an opponent's wave is
    // replayed.
    static inline bool buildMode = false;
    static inline bool replayLock = false;
    // A tower dragged from a build button: the menu, without its buttons and panel, stands over it with
    // its range circle.
    static void initBuildTower(lvld::sprites::towers::ATower& tower);
    // Closes the menu when there is one.
    static void remove();
    // Closes the menu when it is open on a frozen tower.
    static void closeIfFrozen();
    // Redraws the path preview after a wall was sold (the action bar sets it); none by default.
    static inline std::function<void()> updatePaths;

    // ---- keys and frames
    // The building text key of a class at a level: "TowerArcher3a", 2 -> "ARCHER3A_2"; "Wall1", 0 ->
    // "WALL1_0"; another name stays as it is.
    static std::string textKeyOf(const std::string& buildingClass, int level);
    // The icon frame of the target of an upgrade: 1 + kind offset (Footman 0, Archer 6, Mage 12, wall
    // 18) + level, plus 2 for a b branch class; 1 for another kind (developer assertion).
    static int iconFrameOf(const lvld::sprites::ABuilding& building, const std::string& target, int level);
    // The player who pays: the level's current player, else the slot's.
    static lvld::APlayer* player();
    // The skill's mini ballistae not yet placed, and the tower moves left on this map.
    static int miniBallistaeLeft();
    static int movesLeft();

    // ---- the open menu
    void init(lvld::sprites::ABuilding& building);
    // The menu at a map object's place; with the circle, the range circle follows.
    void followMapObject(const lvld::sprites::ASprite& mapObject, bool withCircle);
    // Drops the selection, leaves the display, hides both circles and removes the stage listener.
    void close();
    bool isShown() const { return parent() != nullptr; }
    // The building the menu is open on (none once it is gone).
    std::shared_ptr<lvld::sprites::ABuilding> building() const { return building_.lock(); }
    // The k-th shown choice button, or none.
    GUIUpgradeBtn* getUpgradeButton(int k) const;
    // The button of a place (0 to 2), shown or not.
    GUIUpgradeBtn* buttonAt(int place) const;
    GUISellBtn* sellButton() const { return sell_.get(); }
    const std::vector<int>& shownButtons() const { return shownButtons_; }
    GUITowerMenuBtn* selected() const { return selected_; }
    // The key whose texts the panel shows.
    const std::string& textKey() const { return textKey_; }
    const std::vector<platform::Point>& positions() const { return positions_; }
    double minPanelY() const { return minPanelY_; }

    // Taps (the buttons' handlers; the tests call them too).
    void onUpgradeClick(GUIUpgradeBtn& button);
    void onSellClick();
    // A first tap on a button with a title: it becomes the selection and its description is shown.
    bool selectButton(GUITowerMenuBtn& button);
    void showCurrentInfo();

    // The parts.
    std::shared_ptr<platform::DisplayObject> buttonsClip() const { return buttons_; }
    std::shared_ptr<platform::DisplayObject> infoPanel() const { return info_; }
    std::shared_ptr<platform::DisplayObject> rangeCircle() const { return circle_; }
    std::shared_ptr<platform::DisplayObject> previewCircle() const { return preview_; }
    GUIUpgradeStats* currentStats() const { return currentStats_.get(); }
    GUIUpgradeStats* nextStats() const { return nextStats_.get(); }
    // The text of a part of the panel ("mcTitle", "mcText", "mcProcons", "mcLocked").
    std::string panelText(const std::string& part) const;

  private:
    void takeArt();
    void connectLinks();
    void onStageClick(bool onButtons);
    void showRange(const lvld::sprites::towers::ATower& tower);
    void placeCircle(platform::DisplayObject& circle, double width);
    void hideCircles();
    void placeButtons(const lvld::sprites::ABuilding& b, bool extra, bool miniBallista);
    void placePanel(const lvld::sprites::ABuilding& b);
    void showPanelTexts(const std::string& key, bool withNext, const std::optional<std::string>& nextKey,
                        bool locked);
    std::shared_ptr<platform::DisplayObjectContainer> mapContent() const;
    int mapColumns() const;

    static inline std::shared_ptr<GUITowerMenu> current_;
    static inline bool constructed_ = false;

    std::unique_ptr<rules::TowerPriceTable> table_;
    std::shared_ptr<platform::DisplayObjectContainer> buttons_;
    std::shared_ptr<platform::DisplayObject> info_;
    std::shared_ptr<GUIUpgradeBtn> upgrade_[BUTTON_PLACES];
    std::shared_ptr<GUISellBtn> sell_;
    std::shared_ptr<GUIUpgradeStats> currentStats_;
    std::shared_ptr<GUIUpgradeStats> nextStats_;
    std::shared_ptr<platform::DisplayObject> circle_;
    std::shared_ptr<platform::DisplayObject> preview_;
    std::vector<platform::Point> positions_;
    platform::Point panelPlace_;
    platform::Point circleCentre_;
    double titleY_ = 0;
    double minPanelY_ = 0;
    double buttonWidth_ = 0;
    double panelWidth_ = 0;
    std::optional<platform::ColorTransform> statsTint_;

    std::weak_ptr<lvld::sprites::ABuilding> building_;
    std::vector<int> shownButtons_;
    GUITowerMenuBtn* selected_ = nullptr;
    bool justSelected_ = false;
    std::int32_t openTick_ = -1;
    std::string textKey_;
    platform::Listener stageClick_;
    platform::Listener buttonClick_[BUTTON_PLACES];
    platform::Listener sellClick_;
    std::weak_ptr<platform::EventDispatcher> stage_;
};

}  // namespace brast::gui
