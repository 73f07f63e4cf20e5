// ctest-label: equip
// The equipment model: one stat and its transforms, the item-level budget, seeded generation of
// every kind at levels 1 to 60 and qualities 0 to 5, item names and icons, and the bag and characters
// of the manager (room, places, wearing, refused moves, the Footman's adjustment).
#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "platform/runtime/Random.hpp"
#include "tests/support/ShippedTexts.hpp"
#include "tests/support/StaticStateTest.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using brast::equip::AEquipChar;
using brast::equip::AEquipItem;
using brast::equip::EquipMgr;
using brast::equip::EquipSlot;
using brast::equip::EquipSlots;
using brast::equip::EquipStats;

namespace {

class EquipModelTest : public test_support::StaticStateTest {};

// Counts what the manager tells the player.
struct RecordingHost : brast::equip::EquipHost {
    int level = 1;
    int saves = 0;
    std::vector<std::pair<std::string, std::string>> messages;
    int playerLevel() const override { return level; }
    void saveItems() override { ++saves; }
    void showMessage(const std::string& text, const std::string& title) override {
        messages.emplace_back(text, title);
    }
};

std::shared_ptr<AEquipItem> itemOf(EquipSlot slot, int dmg = 0, int range = 0) {
    auto item = AEquipItem::make(slot);
    item->assignNewId();
    item->level = 5;
    item->setStatPoints("dmgPct", dmg);
    item->setStatPoints("rangePct", range);
    return item;
}

}  // namespace

TEST_F(EquipModelTest, OneStatFollowsItsPointsAndTransform) {
    EquipStats s(10);
    EXPECT_EQ(s.rangePct.itemLevel(), 0);
    EXPECT_EQ(s.rangePct.computedValue(), 0);
    EXPECT_FALSE(s.rangePct.isPresent());
    s.rangePct.setFromItemLevel(0.3);
    EXPECT_EQ(s.rangePct.value(), 0);
    s.rangePct.setFromItemLevel(5);
    EXPECT_EQ(s.rangePct.value(), 2);
    EXPECT_DOUBLE_EQ(s.rangePct.itemLevel(), 6.4);
    EXPECT_DOUBLE_EQ(s.rangePct.computedValue(), std::round(std::pow(2, 0.7) * 10) / 10);
    // Critical points at player level 10: 20 points give 25.7 %, and the chance never passes 100.
    s.critPoints.setValue(20);
    EXPECT_DOUBLE_EQ(s.critPoints.computedValue(), 25.7);
    s.critPoints.setValue(100000);
    EXPECT_DOUBLE_EQ(s.critPoints.computedValue(), 100.0);
    s.computeIndexes();
    EXPECT_EQ(s.damageIndex(), 200);  // crit chance capped at 1, multiplier 2
    EXPECT_EQ(EquipStats().damageIndex(), 105);
    EXPECT_EQ(EquipStats().dpsIndex(), 105);
}

TEST_F(EquipModelTest, BudgetFollowsTheLevelCurveAndQuality) {
    const std::map<int, std::pair<std::array<int, 6>, std::array<int, 6>>> table = {
        {1, {{2, 3, 5, 7, 9, 15}, {3, 4, 7, 10, 13, 21}}},
        {5, {{7, 9, 11, 15, 20, 30}, {10, 12, 16, 21, 29, 43}}},
        {10, {{17, 20, 27, 34, 45, 64}, {24, 29, 38, 49, 64, 93}}},
        {20, {{54, 66, 83, 104, 135, 193}, {78, 95, 120, 150, 195, 279}}},
        {30, {{144, 174, 218, 270, 351, 499}, {208, 251, 315, 390, 507, 721}}}};
    for (const auto& [level, budgets] : table)
        for (int q = 0; q < 6; ++q) {
            EXPECT_EQ(AEquipItem::itemLevelBudget(level, q, false),
                      budgets.first[static_cast<std::size_t>(q)])
                << level << " " << q;
            EXPECT_EQ(AEquipItem::itemLevelBudget(level, q, true),
                      budgets.second[static_cast<std::size_t>(q)])
                << level << " " << q;
        }
}

// Every kind, levels 1 to 60, qualities 0 to 5: a seed gives the same item every time, worth its
// budget, with no critical damage below level 10.
TEST_F(EquipModelTest, SeededGenerationIsRepeatableAndWithinBudget) {
    test_support::loadShippedTexts("en");
    std::set<std::string> iconsSeen;
    for (EquipSlot slot : EquipSlots::ALL)
        for (int level = 1; level <= 60; ++level)
            for (int q = 0; q <= 5; ++q) {
                const std::uint64_t seed = 1000u * static_cast<unsigned>(level) +
                                           10u * static_cast<unsigned>(q) + static_cast<unsigned>(slot);
                platform::Random r1(seed), r2(seed);
                auto a = AEquipItem::make(slot);
                auto b = AEquipItem::make(slot);
                a->create(level, q, r1);
                b->create(level, q, r2);
                const std::string where = EquipSlots::name(slot) + " level " + std::to_string(level) +
                                          " quality " + std::to_string(q);
                for (const auto& [name, points] : a->stats) EXPECT_EQ(points, b->stats.at(name)) << where;
                EXPECT_EQ(a->displayName(), b->displayName()) << where;
                EXPECT_EQ(a->iconClassname, b->iconClassname) << where;
                EXPECT_EQ(a->itemLevel(), b->itemLevel()) << where;
                const double budget = AEquipItem::itemLevelBudget(level, q, a->isWeapon());
                EXPECT_NEAR(a->itemLevel(), budget, 1.61) << where;
                if (level < 10) {
                    EXPECT_EQ(a->equipStats().critDmgPct.value(), 0) << where;
                }
                int present = 0;
                for (const auto* s : a->equipStats().statList()) {
                    EXPECT_GE(s->value(), 0) << where;
                    EXPECT_LE(s->value(), AEquipItem::maxStatPoints(*s, level)) << where;
                    present += s->isPresent();
                }
                EXPECT_GE(present, 1) << where;
                EXPECT_EQ(a->nameIds, "_Q" + std::to_string(q) + "_S" +
                                          (slot == EquipSlot::Head    ? "HEAD"
                                           : slot == EquipSlot::Chest ? "CHEST"
                                           : slot == EquipSlot::Feet  ? "FEET"
                                           : slot == EquipSlot::Bow   ? "BOW"
                                           : slot == EquipSlot::Sword ? "SWORD"
                                                                      : "STAFF") +
                                          "_L" + std::to_string(level));
                EXPECT_NE(a->displayName().find(std::to_string(level)), std::string::npos)
                    << a->displayName();
                iconsSeen.insert(a->iconClassname);
            }
    // Three finishes of each of the six kinds, all used.
    EXPECT_EQ(iconsSeen.size(), 18u);
    // Critical damage appears from level 10 on.
    bool critDamage = false;
    for (std::uint64_t seed = 0; seed < 200 && !critDamage; ++seed) {
        platform::Random r(seed);
        auto item = AEquipItem::make(EquipSlot::Sword);
        item->create(10, 5, r);
        critDamage = item->equipStats().critDmgPct.isPresent();
    }
    EXPECT_TRUE(critDamage);
}

TEST_F(EquipModelTest, NamesIconsAndRestrictedGeneration) {
    test_support::loadShippedTexts("en");
    platform::Random r(3);
    auto bow = AEquipItem::make(EquipSlot::Bow);
    bow->create(12, 3, r);
    EXPECT_EQ(bow->displayName(), "Rare Bow, level 12");
    EXPECT_EQ(bow->qualityColour(), 0x0099FFu);
    EXPECT_EQ(bow->classname(), "com.quorl.brast.equip::EquipItemBow");
    test_support::loadShippedTexts("fr");
    bow->makeNames();
    EXPECT_EQ(bow->displayName(), "Arc (Rare), niveau 12");
    EXPECT_EQ(bow->equipStats().dmgPct.text().find("$X"), std::string::npos);
    test_support::loadShippedTexts("en");
    auto none = AEquipItem::make(EquipSlot::Head);
    none->create(0, 2, r);
    EXPECT_EQ(none->displayName(), "");
    EXPECT_EQ(none->nameIds, "");
    // Only the named stats, or the offensive three.
    auto only = AEquipItem::make(EquipSlot::Chest);
    only->create(30, 4, r, true, false, {"rangePct", "critPoints"});
    EXPECT_EQ(only->equipStats().atkSpeedPct.value() + only->equipStats().critDmgPct.value(), 0);
    auto offensive = AEquipItem::make(EquipSlot::Feet);
    offensive->create(40, 5, r, true, true);
    EXPECT_EQ(offensive->equipStats().critPoints.value() + offensive->equipStats().critDmgPct.value(), 0);
    // Icons: 0 and 1 always tried, from 2 on the first gap ends the list.
    const auto with = [](std::set<std::string> names) {
        return [names](const std::string& n) { return names.count(n) > 0; };
    };
    const std::string p = AEquipItem::ICON_PREFIX;
    EXPECT_EQ(AEquipItem::iconClassNames(EquipSlot::Staff, with({p + "Staff0", p + "Staff1", p + "Staff3"})),
              (std::vector<std::string>{p + "Staff0", p + "Staff1"}));
    EXPECT_EQ(AEquipItem::iconClassNames(EquipSlot::Staff, with({p + "Staff1"})),
              (std::vector<std::string>{p + "Staff1"}));
    EXPECT_EQ(AEquipItem::iconClassNames(EquipSlot::Staff).size(), 3u);
}

TEST_F(EquipModelTest, FullBagRefusesTheTwentyFirstAndKeepsTheTwenty) {
    RecordingHost host;
    EquipMgr mgr(&host);
    // Worn items do not count against the bag.
    for (const char* c : {"Archer", "Footman", "Mage"})
        for (EquipSlot s : {EquipSlot::Head, EquipSlot::Chest, EquipSlot::Feet}) {
            auto item = itemOf(s);
            item->setContainer(c);
            ASSERT_TRUE(mgr.addItem(item, false, false));
            EXPECT_EQ(item->container(), c);
        }
    for (int k = 0; k < 19; ++k) ASSERT_TRUE(mgr.addItem(itemOf(EquipSlot::Bow), true, true));
    EXPECT_EQ(mgr.bagCount(), 19);
    EXPECT_TRUE(mgr.hasRoom());
    host.messages.clear();
    auto twentieth = itemOf(EquipSlot::Sword);
    ASSERT_TRUE(mgr.addItem(twentieth));
    EXPECT_EQ(twentieth->posInBag, 19);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], std::make_pair(std::string("_EQUIP_BAG_FULL"), std::string("_WARNING")));
    const int saves = host.saves;
    auto extra = itemOf(EquipSlot::Staff);
    EXPECT_FALSE(mgr.addItem(extra));
    EXPECT_EQ(host.messages.back(), std::make_pair(std::string("_EQUIP_BAG_FULL"), std::string()));
    EXPECT_EQ(mgr.bagCount(), 20);
    EXPECT_EQ(mgr.items().size(), 29u);
    EXPECT_EQ(extra->equipment(), nullptr);
    EXPECT_EQ(extra->container(), "");
    EXPECT_EQ(host.saves, saves);
    const auto places = mgr.bag().places();
    for (int p = 0; p < 20; ++p) EXPECT_NE(places[static_cast<std::size_t>(p)], nullptr) << p;
    EXPECT_EQ(mgr.bag().firstFreePlace(), -1);
    // An item taken out of place 3 frees place 3 for the next one.
    places[3]->destroy();
    EXPECT_EQ(mgr.bag().firstFreePlace(), 3);
    ASSERT_TRUE(mgr.addItem(extra));
    EXPECT_EQ(extra->posInBag, 3);
}

// A refused move changes nothing: the item stays in its container and place, the characters as they were.
TEST_F(EquipModelTest, RefusedPutChangesNothing) {
    EquipMgr mgr;
    auto sword = itemOf(EquipSlot::Sword, 7);
    auto head = itemOf(EquipSlot::Head, 5);
    auto head2 = itemOf(EquipSlot::Head, 9);
    for (auto& i : {sword, head, head2}) ASSERT_TRUE(mgr.addItem(i));
    ASSERT_TRUE(mgr.wear(*head, "Archer"));
    EXPECT_EQ(mgr.archer().stats().dmgPct.value(), 5);
    const auto swordPlace = sword->posInBag, head2Place = head2->posInBag;

    EXPECT_FALSE(mgr.wear(*sword, "Archer"));  // not the Archer's weapon
    EXPECT_FALSE(mgr.wear(*head2, "Archer"));  // the head slot is taken
    EXPECT_FALSE(mgr.wear(*sword, "Nobody"));
    EXPECT_FALSE(mgr.moveInBag(*sword, static_cast<int>(head2Place)));  // a place taken by another item
    EXPECT_FALSE(mgr.moveInBag(*sword, 20));
    EXPECT_EQ(sword->container(), "bag");
    EXPECT_EQ(sword->posInBag, swordPlace);
    EXPECT_EQ(head2->container(), "bag");
    EXPECT_EQ(head2->posInBag, head2Place);
    EXPECT_EQ(mgr.archer().worn(EquipSlot::Head), head.get());
    EXPECT_EQ(mgr.archer().stats().dmgPct.value(), 5);

    // A full bag refuses an item from a character: it stays worn.
    for (int k = 0; k < 17; ++k) ASSERT_TRUE(mgr.addItem(itemOf(EquipSlot::Feet)));
    ASSERT_EQ(mgr.bagCount(), 19);
    ASSERT_TRUE(mgr.addItem(itemOf(EquipSlot::Feet)));
    EXPECT_FALSE(mgr.moveToBag(*head));
    EXPECT_EQ(head->container(), "Archer");
    EXPECT_EQ(mgr.archer().worn(EquipSlot::Head), head.get());

    // Accepted moves: wear from the bag frees the place; taking off goes back to the first free place.
    ASSERT_TRUE(mgr.wear(*sword, "Footman"));
    EXPECT_EQ(sword->posInBag, -1);
    EXPECT_EQ(mgr.bag().firstFreePlace(), swordPlace);
    ASSERT_TRUE(mgr.moveToBag(*head));
    EXPECT_EQ(head->posInBag, swordPlace);
    EXPECT_EQ(mgr.archer().worn(EquipSlot::Head), nullptr);
    EXPECT_EQ(mgr.archer().stats().dmgPct.value(), 0);
}

// Two bag items on one place: neither vanishes; the second goes to the first free place, or keeps its
// value while the bag has none.
TEST_F(EquipModelTest, TwoItemsOnOnePlaceBothStay) {
    EquipMgr mgr;
    auto a = itemOf(EquipSlot::Bow), b = itemOf(EquipSlot::Bow), c = itemOf(EquipSlot::Bow);
    for (auto& i : {a, b, c}) ASSERT_TRUE(mgr.addItem(i));
    b->posInBag = a->posInBag;
    c->posInBag = -1;
    auto places = mgr.bag().places();
    EXPECT_EQ(places[static_cast<std::size_t>(a->posInBag)], a.get());
    mgr.bag().settle();
    std::set<std::int64_t> used{a->posInBag, b->posInBag, c->posInBag};
    EXPECT_EQ(used, (std::set<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(a->posInBag, 0);

    for (int k = 0; k < 17; ++k) ASSERT_TRUE(mgr.addItem(itemOf(EquipSlot::Staff)));
    ASSERT_EQ(mgr.bag().firstFreePlace(), -1);
    // A loaded slot with one bag item more than places (an item moved out of a taken character slot).
    auto late = itemOf(EquipSlot::Head);
    late->setContainer("bag");
    late->posInBag = 5;
    ASSERT_TRUE(mgr.registerItem(late, false));
    mgr.bag().settle();
    EXPECT_EQ(late->posInBag, 5);
    EXPECT_EQ(late->container(), "bag");
    EXPECT_EQ(mgr.bagCount(), 21);
    EXPECT_FALSE(mgr.hasRoom());
    int shown = 0;
    for (auto* p : mgr.bag().places()) shown += p != nullptr;
    EXPECT_EQ(shown, 20);  // place 5 shows the earlier item; the late one waits for a free place
    EXPECT_NE(mgr.bag().places()[5], late.get());
    b->destroy();
    EXPECT_EQ(late->posInBag, 1);  // b's place
    EXPECT_EQ(mgr.bag().places()[1], late.get());
    EXPECT_EQ(mgr.bag().firstFreePlace(), -1);
}

TEST_F(EquipModelTest, CharactersSumTheirItemsAndTheFootmanAdjusts) {
    RecordingHost host;
    host.level = 10;
    EquipMgr mgr(&host);
    EXPECT_EQ(mgr.footman().stats().damageIndex(), 105);
    EXPECT_EQ(mgr.footman().stats().dpsIndex(), 105);
    int computed = 0;
    auto onComputed = platform::makeListener([&](platform::Event&) { ++computed; });
    mgr.footman().addEventListener(AEquipChar::COMPUTED, onComputed);
    for (auto [slot, dmg, range] : {std::tuple{EquipSlot::Head, 4, 3}, std::tuple{EquipSlot::Sword, 6, 7}}) {
        auto item = itemOf(slot, dmg, range);
        item->setContainer("Footman");
        ASSERT_TRUE(mgr.addItem(item, false, false));
    }
    EXPECT_EQ(computed, 2);
    EXPECT_EQ(mgr.footman().stats().dmgPct.value(), 12);
    EXPECT_EQ(mgr.footman().stats().rangePct.value(), 4);
    EXPECT_EQ(mgr.footman().stats().playerLevel(), 10);
    // An item shows its critical points for the level of the player who holds it.
    auto crit = itemOf(EquipSlot::Feet);
    crit->setStatPoints("critPoints", 20);
    ASSERT_TRUE(mgr.addItem(crit, true, false));
    EXPECT_DOUBLE_EQ(crit->equipStats().critPoints.computedValue(), 25.7);
    auto bow = itemOf(EquipSlot::Bow, 10, 10);
    bow->setContainer("Archer");
    ASSERT_TRUE(mgr.addItem(bow, false, false));
    EXPECT_EQ(mgr.archer().stats().dmgPct.value(), 10);
    EXPECT_EQ(mgr.archer().stats().rangePct.value(), 10);
    EXPECT_EQ(mgr.mage().stats().dmgPct.value(), 0);
    EXPECT_DOUBLE_EQ(mgr.totalItemLevel(), 4 + 3 * 3.2 + 6 + 7 * 3.2 + 10 + 10 * 3.2);
    mgr.footman().removeEventListener(AEquipChar::COMPUTED, onComputed);
}
