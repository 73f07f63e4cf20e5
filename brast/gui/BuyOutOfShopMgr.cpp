/*
 * Builds the price lists of the shop tabs and sells a single XP bonus or chest item entry through
 * popups. A sale looks the entry up in a fresh catalogue, compares its price with the balance,
 * asks the player, then hands the price and a matching pair of give and take-back functions to
 * AxesPurchase. The number of units travels back through one shared callback. Entry positions
 * matter, since callers pass plain indices into these lists.
 */
#include "brast/gui/BuyOutOfShopMgr.hpp"

#include <algorithm>

#include "brast/equip/AEquipItem.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/gui/AxesPurchase.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/gui/ShopPurchaseInfo.hpp"
#include "brast/gui/ShopPurchaseInfoAlt.hpp"
#include "db/ASlotRow.hpp"
#include "i18n/I18n.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using equip::EquipSlot;
using i18n::I18n;

namespace {

std::shared_ptr<ShopPurchaseInfo> entry(double listPrice, int qty, int subType) {
    return std::make_shared<ShopPurchaseInfo>(listPrice, qty, subType);
}

}  // namespace

BuyOutOfShopMgr::BuyOutOfShopMgr() {
    // Skill points by 1, 5, 20 and 100, then the skill reset.
    for (auto [qty, price] : {std::pair{1, 80}, {5, 370}, {20, 1360}, {100, 6000}})
        data2_.push_back(entry(price, qty, 1));
    // Must stay right after the four bundles: SKILL_RESET_INDEX is 4.
    data2_.push_back(entry(90, 1, 1));
    // XP bonus of each category, by one then by ten.
    for (int qty : {1, 10})
        for (int category = 0; category < 3; ++category) {
            // One unit costs 10, 20 or 40 for categories 0, 1 and 2, and ten units cost nine times
            // that: 90, 180 or 360. With the quantity as the outer loop, singles sit at index
            // `category` and tens at 3 + `category`.
            const int one = 10 << category;
            data3_.push_back(entry(qty == 1 ? one : 9 * one, qty, category));
        }
    // Each chest item by one then by ten.
    const int prices[] = {15, 10, 8, 15, 30};
    for (int kind = 0; kind < 5; ++kind) {
        // Singles land at index 2 x kind and tens at 2 x kind + 1: kind 2 costs 8 at index 4 and
        // 72 at index 5.
        data4_.push_back(entry(prices[kind], 1, kind));
        data4_.push_back(entry(9 * prices[kind], 10, kind));
    }
}

BuyOutOfShopMgr::~BuyOutOfShopMgr() = default;

// The pointer refers to a member list, so it must not outlive the catalogue, and new equipment
// offers change what it shows for tab 1.
const BuyOutOfShopMgr::Entries* BuyOutOfShopMgr::getTabData(int tab) const {
    switch (tab) {
        case TAB_EQUIP:
            return &data1_;
        case TAB_SKILLS:
            return &data2_;
        case TAB_XP:
            return &data3_;
        case TAB_CHEST_ITEMS:
            return &data4_;
        default:
            return nullptr;
    }
}

int BuyOutOfShopMgr::equipBasePrice(int level) {
    return utils::Rounding::roundInt(40.0 * (level + 9) / 10.0);
}

void BuyOutOfShopMgr::generateEquipOffers(int level, const std::vector<std::string>& stats,
                                          platform::Random& random) {
    Entries offers;
    const int base = equipBasePrice(level);
    const EquipSlot order[] = {EquipSlot::Feet,  EquipSlot::Chest, EquipSlot::Head,
                               EquipSlot::Sword, EquipSlot::Bow,   EquipSlot::Staff};
    for (int quality = 3; quality <= 5; ++quality) {
        // Each quality step doubles the price: base, 2 x base, 4 x base.
        const int qualityPrice = base * (1 << (quality - 3));
        for (EquipSlot slot : order) {
            auto item = equip::AEquipItem::make(slot, level);
            item->create(level, quality, random, true, false, stats);
            const double factor =
                equip::EquipSlots::isWeapon(slot) ? WEAPON_PRICE_FACTOR : ARMOUR_PRICE_FACTOR;
            // At level 2 the base is 44, so a quality 3 armour piece lists at 39 (from 39.6) and a
            // weapon at 50 (from 50.6).
            const double listPrice = utils::Rounding::trunc(qualityPrice * factor);
            offers.push_back(std::make_shared<ShopPurchaseInfoAlt>(listPrice, std::move(item)));
        }
    }
    // The old offers are replaced only once the whole new list is built.
    data1_ = std::move(offers);
}

game::HumanPlayer* BuyOutOfShopMgr::currentPlayer() {
    auto* players = game::PlayersMgr::gI();
    // Gives null when the current player is not a HumanPlayer. The pointer does not own the
    // player.
    return players ? dynamic_cast<game::HumanPlayer*>(players->currentPlayer().get()) : nullptr;
}

// The result is the `subType` of a chest entry, not its position in the tab, where each kind takes
// two entries.
int BuyOutOfShopMgr::chestItemIndex(const std::string& kind) {
    const auto& names = db::ASlotRow::CONSUMABLES;
    const auto it = std::find(names.begin(), names.end(), kind);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

void BuyOutOfShopMgr::tellShortBalance(std::int64_t missing, std::function<void()> closed) {
    auto popup = PopupYesNo::create();
    // Has to come before `init`: without Yes and No the popup becomes a tap-to-continue notice.
    popup->destroyYesNo();
    popup->init(
        I18n::replaceFirst(I18n::tr(NOT_ENOUGH_KEY), "$X", std::to_string(missing)),
        [closed = std::move(closed)](std::optional<bool>) {
            if (closed) closed();
        },
        nullptr, I18n::tr("_WARNING"));
}

void BuyOutOfShopMgr::buyOutOfShop(int tab, int index, std::function<void(int units)> done) {
    // Copies of `tell` share this one function, and it is emptied before the call, so a second
    // answer through another copy does nothing.
    auto finish = std::make_shared<std::function<void(int)>>(std::move(done));
    auto tell = [finish](int units) {
        if (!*finish) return;
        auto f = std::move(*finish);
        *finish = nullptr;
        f(units);
    };
    BuyOutOfShopMgr catalogue;
    const auto* entries = catalogue.getTabData(tab);
    // The equipment and skill tabs are refused here with 0 units; a fresh catalogue has no
    // equipment offers anyway.
    if ((tab != TAB_XP && tab != TAB_CHEST_ITEMS) || !entries || index < 0 ||
        index >= static_cast<int>(entries->size()) || !currentPlayer()) {
        tell(0);
        return;
    }
    // The shared pointer is copied because the popup's callback needs the entry after the local
    // catalogue is gone.
    const auto info = (*entries)[static_cast<std::size_t>(index)];
    const std::int64_t axes = AxesPurchase::balance();
    if (axes < info->priceAxes) {
        // With 25 axes and a price of 40, the player is told 15 are missing; `done` hears 0 when
        // that notice is closed.
        tellShortBalance(info->priceAxes - axes, [tell] { tell(0); });
        return;
    }
    std::string text = I18n::tr(USE_AXES_KEY);
    text = I18n::replaceFirst(text, "$X", std::to_string(info->qty));
    text = I18n::replaceFirst(text, "$Y", std::to_string(info->priceAxes));
    // `$Z` is the balance left after the purchase. It is only a display value: `pay` checks the
    // balance again after the answer.
    text = I18n::replaceFirst(text, "$Z", std::to_string(axes - info->priceAxes));
    auto popup = PopupYesNo::create();
    popup->init(text, [tab, info, tell](std::optional<bool> yes) {
        // The player is looked up again because the one in play may have changed while the popup
        // was open.
        auto* player = currentPlayer();
        // Closing without an answer counts as a No.
        if (!yes.value_or(false) || !player) {
            tell(0);
            return;
        }
        const int qty = info->qty;
        const int sub = info->subType;
        std::function<void()> give, takeBack;
        if (tab == TAB_XP) {
            give = [player, sub, qty] { player->addXpBonus(sub, qty); };
            takeBack = [player, sub, qty] { player->addXpBonus(sub, -qty); };
        } else {
            const std::string kind = db::ASlotRow::CONSUMABLES[static_cast<std::size_t>(sub)];
            give = [player, kind, qty] { player->addCItem(kind, qty); };
            takeBack = [player, kind, qty] { player->addCItem(kind, -qty); };
        }
        // Only the slot row is written along with the axes; the items and skills parts are left
        // out.
        const auto result = AxesPurchase::pay(info->priceAxes, {true, false, false}, give, takeBack);
        tell(result == AxesPurchase::Result::Done ? qty : 0);
    });
}

}  // namespace brast::gui
