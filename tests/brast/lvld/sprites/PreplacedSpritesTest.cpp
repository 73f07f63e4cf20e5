// ctest-label: monsters
// Maps start with their authored walls and towers in place: the sample map's pre-placed cells become the
// player's buildings at their level and branch, not for sale and not raising prices.
#include "tests/support/MapBattle.hpp"
#include "tests/support/TowerBattle.hpp"

#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/MapSpritesFactory.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/rules/SpritesData.hpp"

#include <gtest/gtest.h>

using brast::lvld::MapContainer;
using brast::lvld::sprites::ABuilding;
using brast::lvld::sprites::MapSpritesFactory;

namespace {
struct Placed {
    int i, j;
    const char* cls;
    const char* symbolEnd;
    int level, branch;
};
}  // namespace

TEST(PreplacedSprites, SampleMapStartsWithItsWallsAndTowers) {
    MapSpritesFactory::install();
    const auto make = MapContainer::hooks.createFromCellKind;
    // The art is there when the map is ready (the map being played loads it first).
    bool loaded = false;
    MapContainer::hooks.createFromCellKind = [&](const std::string& kind, int i, int j,
                                                 const std::shared_ptr<brast::lvld::APlayer>& p) {
        if (!loaded) {
            brast::rules::SpritesData::init();
            platform::AssetLibrary::gI().loadAll(assets_test::widthDir(1024), tower_battle::towerPackages());
            platform::AssetLibrary::gI().loadAll(assets_test::widthDir(1024), {"base_shooter"});
            loaded = true;
        }
        make(kind, i, j, p);
    };
    MapBattle b(13);
    for (const Placed& p :
         {Placed{12, 5, "Wall3a", "Wall_wall4a", 3, 0}, Placed{12, 7, "Wall3a", "Wall_wall4a", 3, 0},
          Placed{15, 5, "TowerMage1", "monster.Mage1", 0, 0}, Placed{15, 7, "Wall1", "Wall_wall2", 1, 0}}) {
        SCOPED_TRACE(std::string(p.cls) + " " + std::to_string(p.i) + "," + std::to_string(p.j));
        auto* cell = b.map->cellAt(p.i, p.j);
        ASSERT_NE(cell, nullptr);
        auto* sprite = dynamic_cast<ABuilding*>(cell->hasWall() ? cell->getWall() : cell->getPlaceable());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->className(), brast::rules::SpritesData::className(p.cls));
        const std::string symbol = sprite->getContentClassString();
        EXPECT_EQ(symbol.substr(symbol.size() - std::string(p.symbolEnd).size()), p.symbolEnd);
        EXPECT_EQ(sprite->level, p.level);
        EXPECT_EQ(sprite->branch, p.branch);
        EXPECT_FALSE(sprite->sellable);
        EXPECT_FALSE(sprite->countsForPrice);
        EXPECT_EQ(sprite->owner(), b.player);
    }
    // A mini ballista on each "Wall4a" of this map.
    EXPECT_TRUE(brast::lvld::sprites::ballista::ABaseShooter::miniAt(12, 5));
    EXPECT_TRUE(brast::lvld::sprites::ballista::ABaseShooter::miniAt(12, 7));
    // They do not raise the price of the next building of their kind.
    EXPECT_EQ(b.player->countBuildingsForPrice(0, brast::rules::SpritesData::className("TowerMage1")), 0);
    EXPECT_EQ(b.player->countBuildingsForPrice(0, brast::rules::SpritesData::className("AWall")), 0);
    b.player->destroyAllASprites();
    MapContainer::hooks = {};
}

TEST(PreplacedSprites, KindsGiveTheirClassLevelAndTreeAndOthersGiveNothing) {
    tower_battle::TowerMapBattle b(6);
    auto mage = MapSpritesFactory::createFromCellKind("Mage4b", 16, 2, b.player);
    ASSERT_TRUE(mage);
    EXPECT_EQ(mage->className(), brast::rules::SpritesData::className("TowerMage3b"));
    EXPECT_EQ(mage->level, 3);
    EXPECT_EQ(mage->branch, 1);
    EXPECT_NE(mage->upgradable(), nullptr);
    EXPECT_EQ(mage->getChoicesCount(), 0);
    for (const char* none : {"Goal", "Tuto", "Buildable", "StartNoFlying"})
        EXPECT_EQ(MapSpritesFactory::createFromCellKind(none, 16, 3, b.player), nullptr) << none;
}
