// ctest-label: inventory
// The rules of crafting on the equipment model alone: the previewed level and kind, the inputs a
// quality needs, and a craft that is whole or changes nothing (no room for the result, a save that
// fails).
#include <gtest/gtest.h>

#include "brast/equip/AEquipChar.hpp"
#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/gui/equip/EquipCraft.hpp"
#include "platform/runtime/Random.hpp"

using brast::equip::AEquipItem;
using brast::equip::EquipMgr;
using brast::equip::EquipSlot;
using brast::gui::equip::EquipCraft;

namespace {

class EquipCraftTest : public ::testing::Test {
  protected:
    std::shared_ptr<AEquipItem> add(EquipSlot kind, int level, int quality, const std::string& wearer = "") {
        auto item = AEquipItem::make(kind);
        item->create(level, quality, random);
        if (!wearer.empty()) item->setContainer(wearer);
        EXPECT_TRUE(mgr.addItem(item, wearer.empty(), false));
        return item;
    }
    // Where every item lies: id, container, place.
    std::vector<std::tuple<std::int64_t, std::string, std::int64_t>> state() const {
        std::vector<std::tuple<std::int64_t, std::string, std::int64_t>> out;
        for (const auto* i : mgr.equipItems()) out.emplace_back(i->id, i->container(), i->posInBag);
        std::sort(out.begin(), out.end());
        return out;
    }
    platform::Random random{11};
    EquipMgr mgr;
};

TEST_F(EquipCraftTest, PreviewLevelCountsTheHighestTwiceAndTheKindIsTheFirstToLead) {
    EXPECT_EQ(EquipCraft::previewLevel({4, 7}), 6);
    EXPECT_EQ(EquipCraft::previewLevel({5, 5, 6}), 6) << "5.5 rounds up";
    EXPECT_EQ(EquipCraft::previewLevel({10, 10, 10, 20}), 14);
    using K = EquipSlot;
    EXPECT_EQ(EquipCraft::previewKind({K::Head, K::Chest}), K::Head);
    EXPECT_EQ(EquipCraft::previewKind({K::Head, K::Chest, K::Chest}), K::Chest);
    EXPECT_EQ(EquipCraft::previewKind({K::Head, K::Chest, K::Head, K::Chest}), K::Head);
    const int needed[] = {2, 3, 3, 4, 4, 0};
    for (int q = 0; q <= 5; ++q) EXPECT_EQ(EquipCraft::inputsFor(q), needed[q]) << "quality " << q;
}

TEST_F(EquipCraftTest, InputsFollowTheQualityAndAnItemSitsInOneInputAtMost) {
    EquipCraft craft;
    auto a = add(EquipSlot::Head, 3, 1), b = add(EquipSlot::Feet, 3, 1), c = add(EquipSlot::Chest, 3, 2);
    auto top = add(EquipSlot::Bow, 3, 5);
    EXPECT_FALSE(craft.setInput(0, top)) << "quality 5 cannot be crafted";
    ASSERT_TRUE(craft.setInput(0, a));
    ASSERT_TRUE(craft.setInput(1, a));
    EXPECT_EQ(craft.input(0), nullptr) << "the item left input 0";
    EXPECT_EQ(craft.input(1), a.get());
    ASSERT_TRUE(craft.setInput(0, b));
    EXPECT_EQ(craft.needed(), 3);
    EXPECT_FALSE(craft.complete());
    ASSERT_TRUE(craft.setInput(0, c));
    EXPECT_EQ(craft.quality(), 2) << "another quality starts the craft again";
    EXPECT_EQ(craft.input(1), nullptr);
    craft.forget(*c);
    EXPECT_EQ(craft.quality(), -2) << "no input left: no craft";
}

TEST_F(EquipCraftTest, WithoutRoomOrWhenTheSaveFailsNothingChanges) {
    // Three worn quality-1 inputs and a full bag: no place for the result once they are gone.
    std::vector<std::shared_ptr<AEquipItem>> inputs = {add(EquipSlot::Head, 2, 1, "Archer"),
                                                       add(EquipSlot::Chest, 4, 1, "Footman"),
                                                       add(EquipSlot::Bow, 6, 1, "Archer")};
    while (mgr.hasRoom()) add(EquipSlot::Feet, 1, 0);
    EquipCraft craft;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(craft.setInput(i, inputs[static_cast<std::size_t>(i)]));
    const auto before = state();
    const int archerIndex = mgr.archer().equipStats().dpsIndex();
    int saves = 0;
    const auto save = [&] { return ++saves > 0; };
    EXPECT_EQ(craft.craft(mgr, random, save), EquipCraft::Result::NoRoom);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(craft.complete());

    // One bag input frees its own place: the craft may go on, but the save fails: all comes back.
    mgr.destroyItem(*mgr.bag().places()[0], false);
    mgr.release(*inputs[1]);
    ASSERT_TRUE(mgr.moveToBag(*inputs[1]));
    ASSERT_EQ(mgr.bagCount(), EquipMgr::BAG_CAPACITY);
    ASSERT_TRUE(craft.setInput(1, inputs[1]));
    const auto placed = state();
    EXPECT_EQ(craft.craft(mgr, random, [] { return false; }), EquipCraft::Result::SaveFailed);
    EXPECT_EQ(state(), placed) << "every input lies where it lay, the result is gone";
    EXPECT_EQ(mgr.archer().weapon(), inputs[2].get());
    EXPECT_EQ(mgr.archer().equipStats().dpsIndex(), archerIndex);

    // A save that works: the inputs go, the result of quality 2 is in the bag.
    std::shared_ptr<AEquipItem> made;
    EXPECT_EQ(craft.craft(mgr, random, save, &made), EquipCraft::Result::Done);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->itemQuality(), 2);
    EXPECT_EQ(made->itemLvl(), 5) << "levels 2, 4 and 6: (12 + 6) / 4 rounds up";
    EXPECT_EQ(made->container(), "bag");
    EXPECT_EQ(mgr.archer().weapon(), nullptr);
    EXPECT_EQ(mgr.equipItems().size(), placed.size() - 3 + 1);
    EXPECT_EQ(saves, 1);
}

}  // namespace
