// ctest-label: inventory
// The inventory inside the whole game, played with the pointer: items dragged and tapped onto the
// characters' slots (only where they fit), crafts that are whole or refused with nothing lost, a craft
// cancelled, items destroyed after a question; after each run the game is started again on the same
// storage and the slot shows what the screen did.
#include <gtest/gtest.h>

#include <algorithm>

#include "brast/equip/AEquipChar.hpp"
#include "brast/gui/equip/EquipCraft.hpp"
#include "brast/gui/equip/GUIInventory.hpp"
#include "tests/support/ProgressionRun.hpp"

using brast::equip::AEquipItem;
using brast::equip::EquipSlot;
using brast::game::AppFlowMgr;
using brast::gui::GUITools;
using brast::gui::equip::AIconItemEmpty;
using brast::gui::equip::EquipCraft;
using brast::gui::equip::GUIInventory;

namespace {

// Plays the inventory screen through pointer actions and checks each result both on the screen and
// in the equipment model. Tests add items first, then open the screen, look up bag places and
// character slots through these helpers, and tap or drag between them. At the end the game is
// restarted, and items are found again by id, because the objects from before the restart no
// longer stand for the loaded ones.
class InventoryFlow : public test_support::ProgressionRun {
  protected:
    // The EXPECT only records a wrong screen, since an ASSERT cannot be used in a function that
    // returns a value. Callers therefore have to check the result for null before using it.
    std::shared_ptr<GUIInventory> open() {
        openFromMenu("btnInventory", AppFlowMgr::INVENTORY);
        auto inv = std::dynamic_pointer_cast<GUIInventory>(flow().currentScreen());
        EXPECT_TRUE(inv) << "the flow shows " << flow().currentScreenName();
        return inv;
    }
    // The item's posInBag is used directly as the index of its place. For an item not in the bag
    // the EXPECT only records a failure, and at() throws if the index is out of range.
    AIconItemEmpty* bagPlaceOf(GUIInventory& inv, const AEquipItem& item) {
        EXPECT_EQ(item.container(), "bag");
        return inv.bagSlots().at(static_cast<std::size_t>(item.posInBag)).get();
    }
    // Gives null when there is no panel for that character, so a wrong name does not crash here.
    AIconItemEmpty* slotOf(GUIInventory& inv, const std::string& character, const std::string& kind) {
        auto* panel = inv.charPanel(character);
        return panel ? panel->slot(kind) : nullptr;
    }
    const AEquipItem* findItem(std::int64_t id) {
        for (const auto* i : equipment().equipItems())
            if (i->id == id) return i;
        return nullptr;
    }
};

TEST_F(InventoryFlow, ABowDraggedOntoTheArchersWeaponSlotChangesTheArchersFigures) {
    auto bow = addItem(EquipSlot::Bow, 1, 3);
    auto helmet = addItem(EquipSlot::Head, 1, 1);
    auto inv = open();
    ASSERT_TRUE(inv);
    EXPECT_TRUE(screenshot("inventory_opened")) << "the inventory's picture is blank";
    const std::string dpsBefore = inv->charPanel("Archer")->dpsText();
    // Text and index are both read before the move, so that the model's change and the panel's
    // redraw are checked separately.
    const int indexBefore = equipment().archer().equipStats().dpsIndex();

    // Held and dropped on the Archer's bow slot: the Archer wears it, its figures change at once.
    dragAndDrop(bagPlaceOf(*inv, *bow), slotOf(*inv, "Archer", "Bow"));
    EXPECT_EQ(equipment().archer().weapon(), bow.get());
    EXPECT_TRUE(slotOf(*inv, "Archer", "Bow")->hasItem());
    EXPECT_NE(equipment().archer().equipStats().dpsIndex(), indexBefore);
    EXPECT_NE(inv->charPanel("Archer")->dpsText(), dpsBefore);
    EXPECT_EQ(inv->selectedSlot(), nullptr) << "a move leaves nothing selected";

    // Tapped, the helmet marks the Head slots of all three characters and no weapon slot.
    tap(bagPlaceOf(*inv, *helmet));
    for (const char* c : {"Footman", "Archer", "Mage"})
        EXPECT_TRUE(slotOf(*inv, c, "Head")->hasTargetMark()) << c;
    EXPECT_FALSE(slotOf(*inv, "Archer", "Bow")->hasTargetMark());
    EXPECT_FALSE(slotOf(*inv, "Footman", "Sword")->hasTargetMark());
    EXPECT_EQ(inv->summary()->title(), helmet->displayName());
    EXPECT_TRUE(screenshot("inventory_selected"));
    EXPECT_TRUE(differ("inventory_opened", "inventory_selected")) << "the selection and the move show";
    tap(slotOf(*inv, "Footman", "Head"));
    EXPECT_EQ(equipment().footman().worn(EquipSlot::Head), helmet.get());

    // The ids are copied before the restart, because the equipment is loaded again from storage
    // and pointers can no longer be compared.
    const auto bowId = bow->id, helmetId = helmet->id;
    const int indexAfter = equipment().archer().equipStats().dpsIndex();
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NE(equipment().archer().weapon(), nullptr);
    EXPECT_EQ(equipment().archer().weapon()->id, bowId);
    ASSERT_NE(equipment().footman().worn(EquipSlot::Head), nullptr);
    EXPECT_EQ(equipment().footman().worn(EquipSlot::Head)->id, helmetId);
    EXPECT_EQ(equipment().archer().equipStats().dpsIndex(), indexAfter);
}

TEST_F(InventoryFlow, AHelmetIsRefusedOnTheWeaponSlotAndStaysInItsBagPlace) {
    auto helmet = addItem(EquipSlot::Head, 1, 2);
    auto inv = open();
    ASSERT_TRUE(inv);
    // The place is noted first: a refused item must return to this very place and not just to any
    // free one.
    const auto place = helmet->posInBag;
    dragAndDrop(bagPlaceOf(*inv, *helmet), slotOf(*inv, "Archer", "Bow"));
    EXPECT_EQ(equipment().archer().weapon(), nullptr);
    EXPECT_EQ(helmet->container(), "bag");
    EXPECT_EQ(helmet->posInBag, place);
    EXPECT_TRUE(inv->bagSlots()[static_cast<std::size_t>(place)]->hasItem())
        << "the icon went back to its place";
    EXPECT_FALSE(inv->grabbed());
    EXPECT_EQ(inv->selectedSlot(), nullptr);
    // Tapped onto the weapon slot (not marked), nothing moves either.
    tap(bagPlaceOf(*inv, *helmet));
    tap(slotOf(*inv, "Archer", "Bow"));
    EXPECT_EQ(equipment().archer().weapon(), nullptr);
    EXPECT_EQ(helmet->container(), "bag");

    const auto id = helmet->id;
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NE(findItem(id), nullptr);
    EXPECT_EQ(findItem(id)->container(), "bag");
    EXPECT_EQ(findItem(id)->posInBag, place);
}

// Quality of the inputs; the rule's count of inputs is used.
class InventoryCraft : public InventoryFlow, public ::testing::WithParamInterface<int> {};

TEST_P(InventoryCraft, WornInputsWithAFullBagAreRefusedWholeThenCraftedOnceAPlaceIsFree) {
    const int quality = GetParam();
    const int n = EquipCraft::inputsFor(quality);
    // Which item goes to which character, in input order. There are four rows, so inputsFor must
    // not give more than 4 for any quality tested. Head appears twice, on different characters,
    // because a character has one Head slot.
    const std::pair<EquipSlot, const char*> worn[] = {{EquipSlot::Head, "Archer"},
                                                      {EquipSlot::Chest, "Archer"},
                                                      {EquipSlot::Head, "Footman"},
                                                      {EquipSlot::Feet, "Mage"}};
    std::vector<std::shared_ptr<AEquipItem>> inputs;
    // The fourth argument puts the item directly on a character; without it, as in the filling
    // loop below, the item goes into the bag.
    for (int i = 0; i < n; ++i) inputs.push_back(addItem(worn[i].first, 1, quality, worn[i].second));
    std::vector<std::shared_ptr<AEquipItem>> bagItems;
    // The fillers have quality 0, below every input, so they cannot be mistaken for the result
    // when it is searched for by quality.
    while (equipment().bagCount() < brast::equip::EquipMgr::BAG_CAPACITY)
        bagItems.push_back(addItem(EquipSlot::Feet, 1, 0));
    auto inv = open();
    ASSERT_TRUE(inv);
    auto* craft = inv->craftPanel();
    for (int i = 0; i < n; ++i) {
        tap(slotOf(*inv, worn[i].second, brast::equip::EquipSlots::name(worn[i].first)));
        auto* place = craft->inputs()[static_cast<std::size_t>(i)].get();
        ASSERT_TRUE(place->hasTargetMark()) << "input " << i;
        tap(place);
        // Placing an item in the craft only refers to it. It stays worn until the craft succeeds,
        // which is why the containers are still the characters after the refusal.
        EXPECT_EQ(craft->model().input(i), inputs[static_cast<std::size_t>(i)].get());
    }
    EXPECT_TRUE(craft->model().complete());
    EXPECT_EQ(craft->levelText(), "Level 1");
    EXPECT_TRUE(craft->output()->hasItem()) << "the result is previewed";
    EXPECT_TRUE(screenshot("inventory_craft_" + std::to_string(quality)));
    // Counted after the inputs are placed and before the craft, so one number serves both the
    // refusal and the later success.
    const auto itemsBefore = equipment().equipItems().size();

    // Every input is worn and the bag is full: the craft is refused before anything changes.
    tap(craft->output());
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_EQ(inv->lastRefusal(), "Your bag is full!");
    EXPECT_EQ(equipment().equipItems().size(), itemsBefore) << "no item is lost";
    for (int i = 0; i < n; ++i) EXPECT_EQ(inputs[static_cast<std::size_t>(i)]->container(), worn[i].second);
    EXPECT_TRUE(craft->model().complete()) << "the inputs stay";
    closePopups();

    // A bag item destroyed with the pointer frees a place; the craft then goes through.
    tap(bagPlaceOf(*inv, *bagItems.front()));
    tap(GUITools::child(*inv, "btnDestroy"));
    ASSERT_NO_FATAL_FAILURE(answer(true));
    tap(craft->output());
    ASSERT_NO_FATAL_FAILURE(answer(true));
    // One filler destroyed, n inputs used up, one result made. With three inputs the count falls
    // by 1 + 3 - 1 = 3.
    EXPECT_EQ(equipment().equipItems().size(), itemsBefore - 1 - static_cast<std::size_t>(n) + 1);
    EXPECT_EQ(equipment().archer().worn(EquipSlot::Head), nullptr) << "the worn inputs are gone";
    std::shared_ptr<AEquipItem> made;
    for (auto* i : equipment().equipItems())
        if (i->itemQuality() == quality + 1)
            made = std::static_pointer_cast<AEquipItem>(i->shared_from_this());
    ASSERT_TRUE(made) << "the result is in the bag";
    EXPECT_EQ(made->container(), "bag");
    EXPECT_FALSE(craft->model().complete());
    EXPECT_TRUE(bagPlaceOf(*inv, *made)->hasItem());

    const auto madeId = made->id;
    std::vector<std::int64_t> gone;
    // The inputs have left the equipment by now, but the test's own shared pointers keep them
    // alive, so their ids can still be read.
    for (const auto& i : inputs) gone.push_back(i->id);
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NE(findItem(madeId), nullptr);
    EXPECT_EQ(findItem(madeId)->itemQuality(), quality + 1);
    for (auto id : gone) EXPECT_EQ(findItem(id), nullptr);
    // The bag is full again: the destroyed filler's place went to the result, and the worn inputs
    // never took one.
    EXPECT_EQ(equipment().bagCount(), brast::equip::EquipMgr::BAG_CAPACITY);
}

// Input qualities 1 and 3, with results of quality 2 and 4.
INSTANTIATE_TEST_SUITE_P(ThreeAndFourInputs, InventoryCraft, ::testing::Values(1, 3));

TEST_F(InventoryFlow, ACancelledCraftKeepsItsInputsAndItsPreview) {
    auto a = addItem(EquipSlot::Head, 4, 0);
    auto b = addItem(EquipSlot::Chest, 7, 0);
    auto inv = open();
    ASSERT_TRUE(inv);
    auto* craft = inv->craftPanel();
    tap(bagPlaceOf(*inv, *a));
    tap(craft->inputs()[0]);
    tap(bagPlaceOf(*inv, *b));
    // Two inputs complete a craft of quality 0, so the preview and its level are there from this
    // tap on.
    tap(craft->inputs()[1]);
    // (4 + 7 + 7) / 3 = 6, where a plain mean of the two would be 5.5.
    EXPECT_EQ(craft->levelText(), "Level 6") << "levels 4 and 7, the highest counted twice";
    EXPECT_TRUE(bagPlaceOf(*inv, *a)->icon()->hasCraftMark());
    tap(craft->output());
    ASSERT_NO_FATAL_FAILURE(answer(false));
    EXPECT_TRUE(craft->model().complete());
    EXPECT_EQ(craft->levelText(), "Level 6");
    EXPECT_EQ(equipment().equipItems().size(), 2u);

    // Destroying an input's item empties that input and the preview.
    tap(bagPlaceOf(*inv, *b));
    // The button acts on the selected item, so the tap on the bag place just before decides what
    // is destroyed.
    tap(GUITools::child(*inv, "btnDestroy"));
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_EQ(craft->model().input(1), nullptr);
    EXPECT_FALSE(craft->output()->hasItem());
    EXPECT_EQ(craft->levelText(), "Level ?");

    ASSERT_NO_FATAL_FAILURE(restart());
    // Only the level 4 helmet is left, so the destruction reached storage and the cancelled craft
    // used up nothing.
    EXPECT_EQ(equipment().equipItems().size(), 1u);
}

TEST_F(InventoryFlow, DestroyingAWornBowAsksFirstThenEmptiesItsSlotAndTheFiguresFollow) {
    // Read before the bow exists, so that the end of the test can ask for exactly this value
    // again.
    const int bare = equipment().archer().equipStats().dpsIndex();
    auto bow = addItem(EquipSlot::Bow, 1, 4, "Archer");
    auto inv = open();
    ASSERT_TRUE(inv);
    const std::string dpsWorn = inv->charPanel("Archer")->dpsText();
    // Makes sure the bow changes the index at all; otherwise the return to the bare value below
    // would prove nothing.
    ASSERT_NE(equipment().archer().equipStats().dpsIndex(), bare);
    tap(slotOf(*inv, "Archer", "Bow"));
    tap(GUITools::child(*inv, "btnDestroy"));
    EXPECT_NE(popupText().find(bow->displayName()), std::string::npos) << popupText();
    ASSERT_NO_FATAL_FAILURE(answer(false));
    EXPECT_EQ(equipment().archer().weapon(), bow.get()) << "No keeps the item";

    // The whole sequence is repeated from the selection, so it does not depend on whether No
    // leaves the bow selected.
    tap(slotOf(*inv, "Archer", "Bow"));
    tap(GUITools::child(*inv, "btnDestroy"));
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_EQ(equipment().archer().weapon(), nullptr);
    EXPECT_FALSE(slotOf(*inv, "Archer", "Bow")->hasItem());
    EXPECT_EQ(equipment().archer().equipStats().dpsIndex(), bare);
    EXPECT_NE(inv->charPanel("Archer")->dpsText(), dpsWorn);
    EXPECT_TRUE(equipment().equipItems().empty());

    // Close leads back to the main menu; the slot keeps no trace of the bow.
    tap(GUITools::child(*inv, "btnClose"));
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(equipment().equipItems().empty());
    EXPECT_EQ(equipment().archer().weapon(), nullptr);
}

}  // namespace
