// ctest-label: assets
// The naming rules of the catalogue: both forms of a full name, the names kept in saved games, and the
// numbered slots read from 0 to the first gap.
#include <gtest/gtest.h>

#include "brast/parseid/SymbolCatalogue.hpp"
#include "brast/parseid/SymbolRules.hpp"
#include "platform/display/Sprite.hpp"

using brast::parseid::SymbolCatalogue;
using brast::parseid::SymbolRules;

TEST(SymbolRules, NameForms) {
    EXPECT_EQ(SymbolRules::runtimeName("com.quorl.brast.parseid.monster.Archer1"),
              "com.quorl.brast.parseid.monster::Archer1");
    EXPECT_EQ(SymbolRules::dottedName("com.quorl.brast.parseid::CaseMap_Goal"),
              "com.quorl.brast.parseid.CaseMap_Goal");
    // Saved games keep the names without the world prefix, and read them back with it.
    EXPECT_EQ(SymbolRules::savedName("com.quorl.brast.parseid.monster.Archer3a"), "monster.Archer3a");
    EXPECT_EQ(SymbolRules::savedName("com.quorl.brast.parseid::Wall_wall1"), "Wall_wall1");
    EXPECT_EQ(SymbolRules::fromSavedName("monster.Mage4b"), "com.quorl.brast.parseid.monster.Mage4b");
    EXPECT_EQ(SymbolRules::unitClip("Skeleton", "walk", "RightUp"),
              "com.quorl.brast.parseid.monster._Skeleton_walk_RightUp");
}

TEST(SymbolRules, NumberedSlotsStopAtTheFirstGap) {
    platform::Sprite list;
    for (const char* n : {"mcItem0", "mcItem1", "mcItem3", "mcLine0"}) {
        auto s = std::make_shared<platform::Sprite>();
        s->setName(n);
        list.addChild(s);
    }
    const auto slots = SymbolRules::numberedSlots(list, "mcItem");
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1]->name(), "mcItem1");
    EXPECT_TRUE(SymbolRules::numberedSlots(list, "mcSlot").empty());
}

TEST(SymbolRules, CatalogueFindsBothFormsAndKnowsPackages) {
    const auto& cat = SymbolCatalogue::gI();
    ASSERT_TRUE(cat.find("com.quorl.brast.parseid.monster::Skeleton"));
    EXPECT_EQ(cat.find("com.quorl.brast.parseid.monster.Skeleton")->base, "MCWithDirections");
    EXPECT_EQ(cat.monsterPackage("Skeleton1Leg"), "mons_skeleton");
    EXPECT_EQ(cat.hitFrame("Fantassin2"), 14);  // level 2 plays the clips of level 1
    EXPECT_FALSE(cat.contains("com.quorl.brast.parseid.monster.Goblin"));  // a kind without a symbol
    EXPECT_EQ(SymbolRules::wallStates().size(), 17u);
}
