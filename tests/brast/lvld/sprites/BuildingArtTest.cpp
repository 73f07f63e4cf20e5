// ctest-label: battle
// Every clip that a building can be made with (each level and branch of each buildable kind of the
// sprite catalogue) is a listed symbol of the generated art, and a building made with it takes its
// centre and shows its level badge.
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/BattleScene.hpp"
#include "tests/support/TestBuildings.hpp"

#include "brast/lvld/sprites/gfx/AMCWithAnim.hpp"
#include "brast/parseid/SymbolCatalogue.hpp"
#include "brast/rules/SpriteDesc.hpp"
#include "brast/rules/SpritesData.hpp"
#include "brast/rules/UpgradableSpriteDesc.hpp"

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/MovieClip.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using brast::lvld::sprites::DestroyReason;
using brast::rules::SpriteDesc;
using brast::rules::SpritesData;

TEST(BuildingArt, EveryLevelOfEveryBuildableKindHasItsClip) {
    test_buildings::registerAll();
    std::vector<std::string> contents;
    for (const auto& key : SpritesData::keys()) {
        const SpriteDesc* desc = SpritesData::getDesc(key, std::nullopt, false);
        ASSERT_NE(desc, nullptr) << key;
        contents.push_back(desc->contentClassString());
        if (const auto* up = SpritesData::getUpgradable(key)) {
            for (int level = 0; level < up->levelMax(); ++level)
                for (int branch = 0; branch < up->branchCount(level); ++branch)
                    contents.push_back(up->getEntry(level, branch).contentClassString());
        }
    }
    ASSERT_GE(contents.size(), 4u * 6u + 1u);
    std::set<std::string> packages;
    const auto& symbols = brast::parseid::SymbolCatalogue::gI();
    for (const auto& c : contents) {
        const auto* entry = symbols.find(c);
        ASSERT_NE(entry, nullptr) << c << " is not in the symbol catalogue";
        packages.insert(entry->package);
    }
    auto& lib = platform::AssetLibrary::gI();
    lib.unloadAll();
    for (const auto& e : lib.loadAll(assets_test::widthDir(1024), {packages.begin(), packages.end()}))
        ADD_FAILURE() << e.what();
    {
        BattleScene scene("BBB\nBBB\n");
        for (const auto& c : contents) {
            SCOPED_TRACE(c);
            auto clip = lib.create(c);
            ASSERT_TRUE(clip);
            EXPECT_TRUE(dynamic_cast<brast::lvld::sprites::gfx::AMCWithAnim*>(clip.get()));
            // As the content of a building at its second level.
            auto b = brast::lvld::sprites::SpriteFactory::make(test_buildings::cls("TowerMage1"), c, 1, 1,
                                                               nullptr, false);
            auto building = std::dynamic_pointer_cast<brast::lvld::sprites::ABuilding>(b);
            building->level = 1;
            building->init();
            auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(building->content());
            ASSERT_TRUE(box);
            EXPECT_FALSE(box->getChildByName("mcCenter"));  // read, then removed
            // Without a depth marker the building sorts by its centre.
            ASSERT_TRUE(building->getCenterXY());
            EXPECT_DOUBLE_EQ(building->depthOffset,
                             -building->getCenterXY()->y * building->content()->scaleY());
            EXPECT_DOUBLE_EQ(building->depthKey(), -building->y() + building->depthOffset);
            EXPECT_TRUE(box->getChildByName("mcContent"));
            if (auto badge = box->getChildByNameAs<platform::MovieClip>("mcUpgrade")) {
                EXPECT_EQ(badge->currentFrame(), 2);
                EXPECT_FALSE(badge->isPlaying());
            }
            building->destroy(DestroyReason::Cleared);
        }
    }
    lib.unloadAll();
}
