// ctest-label: shop
// The shop's catalogue: the price in axes of every fixed entry, the equipment offers made for a level
// (their order, kinds, qualities and prices), and the free-axes item's clock text.
#include <gtest/gtest.h>

#include "brast/equip/AEquipItem.hpp"
#include "brast/gui/AMCShopItemFreeAxes.hpp"
#include "brast/gui/BuyOutOfShopMgr.hpp"
#include "brast/gui/ShopMgr.hpp"
#include "brast/gui/ShopPurchaseInfo.hpp"
#include "brast/gui/ShopPurchaseInfoAlt.hpp"
#include "platform/runtime/Random.hpp"

using brast::equip::EquipSlot;
using brast::gui::BuyOutOfShopMgr;
using brast::gui::ShopPurchaseInfo;
using brast::gui::ShopPurchaseInfoAlt;

TEST(ShopCatalogue, FixedTabsHoldTheirEntriesAtTheirPricesInAxes) {
    BuyOutOfShopMgr c;
    // Tabs without goods priced in axes give null rather than an empty list, so a caller has to
    // test the pointer before reading entries.
    EXPECT_EQ(c.getTabData(0), nullptr) << "the axes tab sells nothing for axes";
    EXPECT_EQ(c.getTabData(5), nullptr);
    struct Row {
        int tab, index, qty, subType, price;
    };
    // Every pack needs its own row, because its price is not a multiple of the single one: in tab
    // 4, one of subtype 4 costs 29 and ten cost 257, not 290.
    const Row rows[] = {
        {2, 0, 1, 1, 76},   {2, 1, 5, 1, 352}, {2, 2, 20, 1, 1292}, {2, 3, 100, 1, 5700}, {2, 4, 1, 1, 86},
        {3, 0, 1, 0, 10},   {3, 1, 1, 1, 19},  {3, 2, 1, 2, 38},    {3, 3, 10, 0, 86},    {3, 4, 10, 1, 171},
        {3, 5, 10, 2, 342}, {4, 0, 1, 0, 14},  {4, 1, 10, 0, 128},  {4, 2, 1, 1, 10},     {4, 3, 10, 1, 86},
        {4, 4, 1, 2, 8},    {4, 5, 10, 2, 68}, {4, 6, 1, 3, 14},    {4, 7, 10, 3, 128},   {4, 8, 1, 4, 29},
        {4, 9, 10, 4, 257},
    };
    EXPECT_EQ(c.getTabData(2)->size(), 5u);
    EXPECT_EQ(c.getTabData(3)->size(), 6u);
    EXPECT_EQ(c.getTabData(4)->size(), 10u);
    for (const auto& r : rows) {
        // The trace names the tab and entry in a failure, since the checks below are shared by all
        // rows.
        SCOPED_TRACE(testing::Message() << "tab " << r.tab << " entry " << r.index);
        const auto& e = *(*c.getTabData(r.tab))[static_cast<std::size_t>(r.index)];
        EXPECT_EQ(e.qty, r.qty);
        EXPECT_EQ(e.subType, r.subType);
        EXPECT_EQ(e.priceAxes, r.price);
    }
    // Halves round up: 9.5 gives 10, 85.5 gives 86, 7.6 gives 8.
    EXPECT_EQ(ShopPurchaseInfo::priceOf(10), 10);
    EXPECT_EQ(ShopPurchaseInfo::priceOf(90), 86);
    // The three results fit 0.95 of the argument, rounded to the nearest whole axe: 90 gives 85.5,
    // then 86. Cutting the fraction off would give 9, 85 and 7.
    EXPECT_EQ(ShopPurchaseInfo::priceOf(8), 8);
    EXPECT_EQ(BuyOutOfShopMgr::chestItemIndex("Bomb"), 4);
    // An unknown name yields -1, which must not be used as an index.
    EXPECT_EQ(BuyOutOfShopMgr::chestItemIndex("Nope"), -1);
}

TEST(ShopCatalogue, EquipmentOffersFollowTheLevelInOrderOfQualityAndKind) {
    BuyOutOfShopMgr c;
    // A fixed seed keeps the random draws the same from run to run.
    platform::Random random(5);
    struct Level {
        int level;
        // Both arrays are indexed by quality step. Prices roughly double per step, but rounding
        // comes after the scaling: at level 1, armour goes 68 to 137, not 136.
        int armour[3], weapon[3];
    };
    const Level levels[] = {{1, {34, 68, 137}, {44, 87, 175}},
                            {10, {65, 129, 259}, {83, 165, 332}},
                            {20, {99, 198, 396}, {126, 253, 506}},
                            {30, {133, 266, 533}, {170, 340, 681}},
                            {50, {201, 403, 807}, {257, 515, 1031}}};
    const EquipSlot kinds[] = {EquipSlot::Feet,  EquipSlot::Chest, EquipSlot::Head,
                               EquipSlot::Sword, EquipSlot::Bow,   EquipSlot::Staff};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        c.generateEquipOffers(l.level, {"dmgPct"}, random);
        const auto& offers = *c.getTabData(1);
        // The same manager is refilled for each level, so a steady 18 shows that new offers
        // replace the old ones. The assertion stops the test before the loop could index a shorter
        // list.
        ASSERT_EQ(offers.size(), 18u);
        for (int i = 0; i < 18; ++i) {
            auto alt = std::dynamic_pointer_cast<ShopPurchaseInfoAlt>(offers[static_cast<std::size_t>(i)]);
            ASSERT_TRUE(alt && alt->item);
            // Offers run through all six kinds before the quality rises. Offer 7 has q = 1 and
            // kind 1, so it is a Chest of quality 4, costing 129 at level 10.
            const int q = i / 6;
            EXPECT_EQ(alt->item->itemQuality(), 3 + q);
            EXPECT_EQ(alt->item->slotKind(), kinds[i % 6]);
            EXPECT_EQ(alt->item->itemLvl(), l.level);
            EXPECT_EQ(alt->priceAxes, i % 6 < 3 ? l.armour[q] : l.weapon[q]);
            EXPECT_EQ(alt->qty, 1);
        }
    }
    // Only the chosen stat is drawn; with none chosen every stat may be.
    c.generateEquipOffers(12, {"rangePct"}, random);
    for (const auto& e : *c.getTabData(1)) {
        const auto& stats = std::dynamic_pointer_cast<ShopPurchaseInfoAlt>(e)->item->equipStats();
        EXPECT_TRUE(stats.rangePct.isPresent());
        EXPECT_FALSE(stats.dmgPct.isPresent());
    }
    // An empty stat list means no restriction, not no offers, so the full 18 still appear.
    c.generateEquipOffers(12, {}, random);
    EXPECT_EQ(c.getTabData(1)->size(), 18u);
}

TEST(ShopCatalogue, TabNamesAndTheFreeAxesClock) {
    EXPECT_EQ(brast::gui::ShopMgr::tabIndex("axes"), 0);
    EXPECT_EQ(brast::gui::ShopMgr::tabIndex("chestitems"), 4);
    // An unknown tab name gives -1, as 0 is already a real tab.
    EXPECT_EQ(brast::gui::ShopMgr::tabIndex("shoes"), -1);
    using brast::gui::AMCShopItemFreeAxes;
    EXPECT_EQ(AMCShopItemFreeAxes::clockText(31000), "00:00:31");
    // A started second counts as whole: 30001 ms shows 31 seconds, so the clock does not reach
    // zero while time remains.
    EXPECT_EQ(AMCShopItemFreeAxes::clockText(30001), "00:00:31");
    EXPECT_EQ(AMCShopItemFreeAxes::clockText(1000), "00:00:01");
    EXPECT_EQ(AMCShopItemFreeAxes::clockText(3723000), "01:02:03");
    // Time already past is held at zero instead of showing a negative clock.
    EXPECT_EQ(AMCShopItemFreeAxes::clockText(-5), "00:00:00");
}
