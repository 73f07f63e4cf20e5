// ctest-label: equip
// The slot's equipment through the local database: worn and bag items saved and reloaded into a fresh
// player stand where they were; a damaged item row is refused alone; a loaded item whose character slot
// is taken goes into the bag, and with the bag full it is kept, never dropped.
#include <gtest/gtest.h>

#include <functional>

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "db/GlobalSQLDataLocal.hpp"
#include "db/SaveSlotSQL.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/runtime/Random.hpp"
#include "tests/support/DbTestSupport.hpp"

using brast::equip::AEquipItem;
using brast::equip::EquipMgr;
using brast::equip::EquipSlot;
using brast::game::HumanPlayer;
using db::GlobalSQLData;
using db::SaveContext;

namespace {

class EquipSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::resetSaveLayer();
        db::EncryptedSqlDatabase::openDatabase(dir / db::SqlDatabase::kFileName, dbtest::schemaScript());
        db::GlobalSQLDataLocal::create();
        GlobalSQLData::gI()->init();
    }
    void TearDown() override {
        if (player) player->destroy();
        player.reset();
        dbtest::resetSaveLayer();
    }
    // A fresh human player for slot 1, loaded from the database.
    bool choose() {
        if (player) player->destroy();
        player = std::make_shared<HumanPlayer>();
        SaveContext::setCurrentSlot(1);
        SaveContext::setCurrentPlayer(player.get());
        dbtest::BusCounter ok(db::ASaveSlotSQL::SLOT_LOADED);
        GlobalSQLData::gI()->slots().at(1)->load();
        return ok.count == 1;
    }
    EquipMgr& mgr() { return *player->equipment(); }
    std::shared_ptr<AEquipItem> newItem(EquipSlot slot, int level, int quality) {
        auto item = AEquipItem::make(slot, player->level());
        item->create(level, quality, random);
        return item;
    }
    AEquipItem* byId(std::int64_t id) {
        for (auto* i : mgr().equipItems())
            if (i->id == id) return i;
        return nullptr;
    }

    TempDir dir;
    std::shared_ptr<HumanPlayer> player;
    platform::Random random{11};
};

struct Snapshot {
    std::string container, name, icon;
    std::int64_t pos, level, quality;
    std::map<std::string, std::int64_t> stats;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snap(const AEquipItem& i) {
    return {i.container(), i.displayName(), i.iconClassname, i.posInBag, i.level, i.quality, i.stats};
}

}  // namespace

TEST_F(EquipSaveTest, WornAndBagItemsComeBackWhereTheyWere) {
    ASSERT_TRUE(choose());
    auto bow = newItem(EquipSlot::Bow, 14, 3);
    auto helm = newItem(EquipSlot::Head, 9, 1);
    auto staff = newItem(EquipSlot::Staff, 30, 5);
    std::vector<std::shared_ptr<AEquipItem>> bag;
    for (int k = 0; k < 3; ++k) bag.push_back(newItem(EquipSlot::Feet, 5 + k, k));
    for (auto& i : {bow, helm, staff}) ASSERT_TRUE(mgr().addItem(i, true, false));
    for (auto& i : bag) ASSERT_TRUE(mgr().addItem(i, true, true));  // each addition saves
    ASSERT_TRUE(mgr().wear(*bow, "Archer"));
    ASSERT_TRUE(mgr().wear(*helm, "Footman"));
    ASSERT_TRUE(mgr().wear(*staff, "Mage"));
    ASSERT_TRUE(mgr().moveInBag(*bag[1], 7));
    mgr().save();
    std::map<std::int64_t, Snapshot> before;
    for (auto* i : mgr().equipItems()) before[i->id] = snap(*i);
    const auto archerDps = mgr().archer().stats().dpsIndex();
    const auto mageDmg = mgr().mage().stats().dmgPct.value();

    ASSERT_TRUE(choose());
    ASSERT_EQ(mgr().items().size(), before.size());
    for (const auto& [id, s] : before) {
        const AEquipItem* i = byId(id);
        ASSERT_NE(i, nullptr) << id;
        EXPECT_EQ(snap(*i), s) << id;
    }
    EXPECT_EQ(mgr().archer().weapon(), byId(bow->id));
    EXPECT_EQ(mgr().footman().worn(EquipSlot::Head), byId(helm->id));
    EXPECT_EQ(mgr().mage().weapon(), byId(staff->id));
    EXPECT_EQ(mgr().bag().places()[7], byId(bag[1]->id));
    EXPECT_EQ(mgr().bagCount(), 3);
    EXPECT_EQ(mgr().archer().stats().dpsIndex(), archerDps);
    EXPECT_EQ(mgr().mage().stats().dmgPct.value(), mageDmg);
    EXPECT_GT(mageDmg + mgr().mage().stats().atkSpeedPct.value(), 0);
}

// A stored row out of bounds is refused by itself (the check string matches: only its values are
// wrong); the slot's other items load as they were.
TEST_F(EquipSaveTest, ADamagedItemRowIsRefusedAlone) {
    const std::vector<std::pair<const char*, std::function<void(AEquipItem&)>>> damages = {
        {"quality 9", [](AEquipItem& i) { i.quality = 9; }},
        {"quality -1", [](AEquipItem& i) { i.quality = -1; }},
        {"level -3", [](AEquipItem& i) { i.level = -3; }},
        {"level 5000", [](AEquipItem& i) { i.level = 5000; }},
        {"huge stat", [](AEquipItem& i) { i.setStatPoints("critPoints", 100000); }},
        {"negative stat", [](AEquipItem& i) { i.setStatPoints("rangePct", -4); }},
        {"bag place 25", [](AEquipItem& i) { i.posInBag = 25; }},
        {"bag place -7", [](AEquipItem& i) { i.posInBag = -7; }},
        {"a bow worn by the Mage", [](AEquipItem& i) { i.setContainer("Mage"); }},
    };
    for (const auto& [what, damage] : damages) {
        ASSERT_TRUE(choose());
        mgr().clear();
        std::vector<std::shared_ptr<AEquipItem>> items;
        for (EquipSlot s : {EquipSlot::Head, EquipSlot::Bow, EquipSlot::Chest, EquipSlot::Sword})
            items.push_back(newItem(s, 12, 2));
        for (auto& i : items) ASSERT_TRUE(mgr().addItem(i, true, false));
        ASSERT_TRUE(mgr().wear(*items[3], "Footman"));
        damage(*items[1]);
        mgr().save();
        std::map<std::int64_t, Snapshot> kept;
        for (auto& i : items)
            if (i != items[1]) kept[i->id] = snap(*i);

        const auto errors = platform::ErrorLog::count();
        ASSERT_TRUE(choose()) << what;
        EXPECT_GT(platform::ErrorLog::count(), errors) << what;
        EXPECT_EQ(byId(items[1]->id), nullptr) << what;
        ASSERT_EQ(mgr().items().size(), 3u) << what;
        for (const auto& [id, s] : kept) {
            ASSERT_NE(byId(id), nullptr) << what;
            EXPECT_EQ(snap(*byId(id)), s) << what;
        }
        EXPECT_EQ(mgr().footman().weapon(), byId(items[3]->id)) << what;
    }
}

// Two stored helmets on the Archer: one is worn, the other goes to the bag; with the bag full it
// waits there without a place, is saved again and loads again: never dropped.
TEST_F(EquipSaveTest, ALoadedItemWhoseSlotIsTakenGoesIntoTheBag) {
    for (int bagItems : {0, 20}) {
        ASSERT_TRUE(choose());
        mgr().clear();
        for (int k = 0; k < bagItems; ++k)
            ASSERT_TRUE(mgr().addItem(newItem(EquipSlot::Feet, 3, 0), true, false));
        auto first = newItem(EquipSlot::Head, 8, 2);
        auto second = newItem(EquipSlot::Head, 9, 3);
        for (auto& h : {first, second}) {
            h->setContainer("Archer");
            ASSERT_TRUE(mgr().registerItem(h, false));  // as a damaged or foreign copy would list them
        }
        mgr().save();

        const auto errors = platform::ErrorLog::count();
        ASSERT_TRUE(choose());
        EXPECT_GT(platform::ErrorLog::count(), errors);
        ASSERT_EQ(mgr().items().size(), static_cast<std::size_t>(bagItems + 2)) << bagItems;
        EXPECT_EQ(mgr().archer().worn(EquipSlot::Head), byId(first->id));
        ASSERT_NE(byId(second->id), nullptr);
        EXPECT_EQ(byId(second->id)->container(), "bag");
        EXPECT_EQ(byId(second->id)->posInBag, bagItems == 0 ? 0 : -1);
        EXPECT_EQ(mgr().archer().stats().dmgPct.value(), first->equipStats().dmgPct.value());

        // Saved again and loaded again: the item is still there; once a place frees it takes it.
        mgr().save();
        ASSERT_TRUE(choose());
        ASSERT_EQ(mgr().items().size(), static_cast<std::size_t>(bagItems + 2)) << bagItems;
        ASSERT_NE(byId(second->id), nullptr);
        if (bagItems == 20) {
            EXPECT_FALSE(mgr().hasRoom());
            mgr().destroyItem(*mgr().bag().places()[4]);
            EXPECT_EQ(byId(second->id)->posInBag, 4);
        }
    }
}
