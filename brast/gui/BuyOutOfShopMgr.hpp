#pragma once
// What the shop sells for axes, tab by tab ("axes" 0 holds no entry: only the free-axes block), with
// the equipment offers made for the player's level; and the purchase of one entry where it is needed,
// without opening the shop (a chest item during a map, an XP bonus at the end of one).
//
// The fixed tabs are the same for every catalogue; the equipment offers belong to the catalogue that
// made them (the shop screen's), so two catalogues never share state.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Random;
}

namespace brast::game {
class HumanPlayer;
}

namespace brast::gui {

class ShopPurchaseInfo;

class BuyOutOfShopMgr {
  public:
    static constexpr int TAB_AXES = 0;
    static constexpr int TAB_EQUIP = 1;
    static constexpr int TAB_SKILLS = 2;
    static constexpr int TAB_XP = 3;
    static constexpr int TAB_CHEST_ITEMS = 4;
    static constexpr int SKILL_RESET_INDEX = 4;
    static constexpr double ARMOUR_PRICE_FACTOR = 0.9;
    static constexpr double WEAPON_PRICE_FACTOR = 1.15;
    static constexpr const char* USE_AXES_KEY = "_POPUP_BUYOUTOFSHOP_USEAXES";
    static constexpr const char* NOT_ENOUGH_KEY = "_SHOP_PURCHASE_NOT_ENOUGH_AXES";

    using Entries = std::vector<std::shared_ptr<ShopPurchaseInfo>>;

    BuyOutOfShopMgr();
    ~BuyOutOfShopMgr();

    // The entries of a tab (tab 1: the last offers made), or none for tab 0 and unknown tabs.
    const Entries* getTabData(int tab) const;
    // 18 new equipment offers of quality 3, 4 and 5, each of Feet, Chest, Head, Sword, Bow, Staff, for
    // that level, with stats drawn among `stats` only (empty: all five); they replace the last ones.
    void generateEquipOffers(int level, const std::vector<std::string>& stats, platform::Random& random);
    // The base price of the equipment offers of a level: round(40 x (level + 9) / 10).
    static int equipBasePrice(int level);

    // Sells entry `index` of a fixed tab (3: XP bonus, 4: chest items) after the player's yes, for
    // axes: the units are added to the player and saved with the balance in one transaction, then
    // `done` is told how many units were bought (0 after a No, a short balance or a failed save). It
    // runs exactly once. A short balance is told to the player first.
    static void buyOutOfShop(int tab, int index, std::function<void(int units)> done);

    // Tells the player how many axes are missing (titled "_WARNING"); `closed` runs when it is closed.
    static void tellShortBalance(std::int64_t missing, std::function<void()> closed);
    // The player of the slot in play (the shop's buyer), or none.
    static game::HumanPlayer* currentPlayer();
    // Index of a chest item kind in the slot's consumables, -1 when unknown.
    static int chestItemIndex(const std::string& kind);

  private:
    Entries data1_, data2_, data3_, data4_;
};

}  // namespace brast::gui
