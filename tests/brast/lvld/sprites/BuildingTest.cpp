// ctest-label: battle
// Buildings on the map: a placement ghost following the pointer, the building placed from it on its
// cells and paid, upgraded along the catalogue's table and sold for the price table's refund.
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/BattleScene.hpp"
#include "tests/support/TestBuildings.hpp"

#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/ASpriteEvent.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "brast/rules/Cost.hpp"
#include "brast/rules/TowerPriceTable.hpp"
#include "brast/rules/UpgradableSpriteDesc.hpp"

#include "platform/assets/AssetLibrary.hpp"
#include "platform/events/Listener.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brast::lvld::AMapContainer;
using brast::lvld::APlayer;
using brast::lvld::sprites::ABuilding;
using brast::lvld::sprites::ASprite;
using brast::lvld::sprites::ASpriteEvent;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::TowerMenuLink;
using brast::rules::Cost;
using brast::rules::TowerPriceTable;
using test_buildings::cls;

namespace {

class Buildings : public ::testing::Test {
  protected:
    void SetUp() override {
        test_buildings::registerAll();
        lib.unloadAll();
        for (const auto& e : lib.loadAll(assets_test::widthDir(1024), test_buildings::magePackages()))
            ADD_FAILURE() << e.what();
        // Column 4 of row 0 is blocked; everything else is buildable.
        scene = std::make_unique<BattleScene>("BBBBX\nBBBBB\nBBBBB\n");
        player = std::make_shared<APlayer>("tester", 1);
        player->resetResources(500, 0, false);
        scene->clock->init(player);
        scene->clock->startGame();
        table = std::make_unique<TowerPriceTable>();
        // What the tower menu does after an upgrade.
        TowerMenuLink::get().refreshPrice = [this](const std::string& c, int level) {
            table->getPrice(c, level).refresh(*player);
        };
        TowerMenuLink::get().openMenu = [this](ABuilding& b) { menuOpenedOn.push_back(&b); };
    }
    void TearDown() override {
        TowerMenuLink::clear();
        table.reset();
        player->destroyAllASprites();
        scene.reset();
        lib.unloadAll();
    }

    // The pointer over the place where a ghost with this centre stands on (column, row).
    void pointAtCell(const ASprite& ghost, double column, double row) {
        const auto centre = ghost.getCenterXY().value_or(platform::Point{0, 0});
        scene->pointAt(column * AMapContainer::cellWidth + centre.x,
                       row * AMapContainer::cellHeight + centre.y);
    }

    // What a build button does on a drop: pays the price it showed, for a building made from the ghost.
    std::shared_ptr<ABuilding> drop(ABuilding& ghost) {
        const Cost price = table->buildPrice(cls("TowerMage1")).clone();
        auto real = std::dynamic_pointer_cast<ABuilding>(ghost.clone(false));
        real->init();
        ghost.releaseContent();
        table->getPrice(cls("TowerMage1"), 0).refresh(*player);
        player->changeResourcesCost(price, "def");
        return real;
    }

    // What the tower menu does on an upgrade: the price of the next class at the next level, taken
    // before the upgrade and paid right after it.
    std::shared_ptr<ABuilding> upgrade(ABuilding& b, int choice) {
        const Cost price =
            table->upgradePrice(b.getNextClass(b.getNextIndexChoosed(choice)), b.level + 1).clone();
        auto next = b.upgrade(choice);
        player->changeResourcesCost(price, "def");
        return next;
    }

    // What the tower menu does on a sale.
    Cost sell(ABuilding& b) {
        const Cost value = b.getSellValue();
        const std::string c = b.className();
        const int level = b.level;
        b.destroy(DestroyReason::Sold);
        table->refreshRow(c, level, *player);
        player->changeResourcesCost(value, "def", false, true);
        return value;
    }

    platform::AssetLibrary& lib = platform::AssetLibrary::gI();
    std::unique_ptr<BattleScene> scene;
    std::shared_ptr<APlayer> player;
    std::unique_ptr<TowerPriceTable> table;
    std::vector<ABuilding*> menuOpenedOn;
};

bool isForbiddenTint(const ASprite& s) {
    return s.content()->colorTransform() == ASprite::colorForbidden;
}

}  // namespace

TEST_F(Buildings, AGhostFollowsThePointerAndTheBuildingIsPlacedOnBuildableCellsAndPaid) {
    const std::int32_t lastId = ASprite::lastId();
    auto ghost = test_buildings::mage(0, 0, player, true);
    ghost->init();
    EXPECT_EQ(ghost->id(), -1);
    EXPECT_EQ(ASprite::lastId(), lastId);
    EXPECT_EQ(player->spriteCount(), 0u);
    ASSERT_NE(ghost->description(), nullptr);
    EXPECT_EQ(ghost->description()->name(), "Mage");
    EXPECT_FALSE(ghost->hasStateFunction());

    // Over a free buildable cell: placed there, normal look; the cell does not know the ghost.
    pointAtCell(*ghost, 2.5, 1.5);
    ghost->followPointer();
    EXPECT_EQ(ghost->cellI(), 2);
    EXPECT_EQ(ghost->cellJ(), 1);
    EXPECT_DOUBLE_EQ(ghost->x(), 2 * AMapContainer::cellWidth);
    EXPECT_DOUBLE_EQ(ghost->y(), 1 * AMapContainer::cellHeight);
    EXPECT_FALSE(isForbiddenTint(*ghost));
    EXPECT_FALSE(scene->map->cellAt(2, 1)->hasPlaceable());
    // Anywhere in the cell's square picks that cell, its right and lower half too.
    pointAtCell(*ghost, 2.95, 1.9);
    ghost->followPointer();
    EXPECT_EQ(ghost->cellI(), 2);
    EXPECT_EQ(ghost->cellJ(), 1);
    // Over the blocked cell: forbidden look.
    pointAtCell(*ghost, 4.5, 0.5);
    ghost->followPointer();
    EXPECT_EQ(ghost->cellI(), 4);
    EXPECT_TRUE(isForbiddenTint(*ghost));
    // Dragged past the right and bottom edges: it stays on the last column and row.
    pointAtCell(*ghost, 9, 7);
    ghost->followPointer();
    EXPECT_EQ(ghost->cellI(), 4);
    EXPECT_EQ(ghost->cellJ(), 2);
    EXPECT_FALSE(isForbiddenTint(*ghost));

    // Dropped on (2, 1): a real building with an id, in its owner's list and on its cell, paid 100.
    pointAtCell(*ghost, 2.5, 1.5);
    ghost->followPointer();
    auto mage = drop(*ghost);
    EXPECT_EQ(mage->id(), lastId + 1);
    EXPECT_EQ(mage->cellI(), 2);
    EXPECT_EQ(mage->cellJ(), 1);
    EXPECT_EQ(scene->map->cellAt(2, 1)->getPlaceable(), mage.get());
    EXPECT_EQ(player->spriteCount(), 1u);
    EXPECT_EQ(player->wood(), 400);
    EXPECT_TRUE(mage->hasStateFunction());
    EXPECT_FALSE(mage->canBuildHere());  // its own cell holds a placeable now
    // The next one costs 10 % more, and its ghost is forbidden over the occupied cell.
    EXPECT_EQ(table->buildPrice(cls("TowerMage1")).wood(), 110);
    ghost->init();
    pointAtCell(*ghost, 2, 1);
    ghost->followPointer();
    EXPECT_TRUE(isForbiddenTint(*ghost));
    ghost->destroy(DestroyReason::Cleared);
}

TEST_F(Buildings, UpgradedAlongTheTableAndSoldForHalfOfWhatWasPaid) {
    auto first = test_buildings::mage(1, 1, player);
    first->init();
    player->changeResourcesCost(Cost(100, 0), "def");
    EXPECT_EQ(first->levelMax(), 4);
    EXPECT_EQ(first->getChoicesCount(), 1);

    std::vector<std::string> announced;
    auto onDestroyed = platform::makeListenerFor<ASpriteEvent>([&](ASpriteEvent& e) {
        announced.push_back(e.destroyReason);
        // The old building has left its cell before the successor takes it.
        EXPECT_FALSE(scene->map->cellAt(1, 1)->hasPlaceable());
    });
    first->addEventListener(ASpriteEvent::DESTROYED, onDestroyed);
    first->sellable = false;  // the flags go over to the successor
    const auto* kind = first->description();
    auto second = upgrade(*first, 0);
    ASSERT_TRUE(second);
    first->removeEventListener(ASpriteEvent::DESTROYED, onDestroyed);
    EXPECT_EQ(announced, std::vector<std::string>{ASpriteEvent::REASON_UPGRADED});
    EXPECT_EQ(first->destroyReason, DestroyReason::Upgraded);
    EXPECT_EQ(second->className(), cls("TowerMage1"));
    EXPECT_EQ(second->getContentClassString(), "com.quorl.brast.parseid.monster.Mage2");
    EXPECT_EQ(second->level, 1);
    EXPECT_EQ(second->branch, 0);
    EXPECT_FALSE(second->sellable);
    EXPECT_TRUE(second->countsForPrice);
    EXPECT_EQ(second->description(), kind);
    EXPECT_EQ(second->description()->name(), "Mage");  // the kind's description, not its level's entry
    EXPECT_EQ(second->previous(), nullptr);
    EXPECT_EQ(scene->map->cellAt(1, 1)->getPlaceable(), second.get());
    EXPECT_EQ(player->spriteCount(), 1u);
    EXPECT_EQ(player->wood(), 500 - 100 - 75);
    EXPECT_EQ(second->getChoicesCount(), 2);
    EXPECT_EQ(second->getNextClass(1), cls("TowerMage3b"));
    second->sellable = true;

    // A lone Mage upgraded once: (100 + 75) x 0.5 = 87.5, rounded half up.
    EXPECT_EQ(second->getSellValue(), Cost(88, 0));

    // Choice 1 after level 1: branch b at level 2.
    auto third = upgrade(*second, 1);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->className(), cls("TowerMage3b"));
    EXPECT_EQ(third->getContentClassString(), "com.quorl.brast.parseid.monster.Mage3b");
    EXPECT_EQ(third->level, 2);
    EXPECT_EQ(third->branch, 1);
    EXPECT_EQ(player->wood(), 500 - 100 - 75 - 175);
    EXPECT_EQ(third->getChoicesCount(), 1);
    EXPECT_EQ(third->getNextIndexChoosed(0), 1);
    EXPECT_EQ(third->upgrade(1), nullptr);  // no second choice after level 2
    // (100 + 75 + 175) x 0.5, no iron.
    const Cost refund = sell(*third);
    EXPECT_EQ(refund, Cost(175, 0));
    EXPECT_EQ(third->destroyReason, DestroyReason::Sold);
    EXPECT_EQ(player->wood(), 500 - 100 - 75 - 175 + 175);
    EXPECT_EQ(player->spriteCount(), 0u);
    EXPECT_FALSE(scene->map->cellAt(1, 1)->hasPlaceable());
    // With nothing standing the next Mage is back at its base price.
    EXPECT_EQ(table->buildPrice(cls("TowerMage1")).wood(), 100);
}

TEST_F(Buildings, TheLastLevelOffersNothingAndClicksFollowTheKind) {
    auto top = test_buildings::mage(0, 2, player);
    top->level = 3;
    top->branch = 0;
    top->sellable = false;
    top->init();
    EXPECT_EQ(top->getChoicesCount(), 0);
    EXPECT_EQ(top->getNextClass(0), "");
    EXPECT_EQ(top->upgrade(0), nullptr);
    top->onClick();  // four levels: the menu opens even though it is not sellable
    ASSERT_EQ(menuOpenedOn.size(), 1u);
    EXPECT_EQ(menuOpenedOn[0], top.get());
    // Level and branch outside the table (a damaged saved game) give no choice and no class.
    top->level = 9;
    EXPECT_EQ(top->getChoicesCount(), 0);
    EXPECT_EQ(top->getNextClass(0), "");
    EXPECT_EQ(top->getSellValue(), Cost(0, 0));
    top->level = 1;
    top->branch = 5;
    EXPECT_EQ(top->getChoicesCount(), 0);
    EXPECT_EQ(top->getNextIndexChoosed(0), 0);

    // Without an upgradable description a building has one level and ignores clicks unless sellable.
    auto plain = test_buildings::mage(1, 2, player);
    plain->setDescription(nullptr);
    plain->sellable = false;
    plain->init();
    EXPECT_EQ(plain->levelMax(), 1);
    EXPECT_EQ(plain->getChoicesCount(), 0);
    plain->onClick();
    EXPECT_EQ(menuOpenedOn.size(), 1u);
    plain->sellable = true;
    plain->onClick();
    EXPECT_EQ(menuOpenedOn.size(), 2u);
}

TEST_F(Buildings, TheSavedGameRecordOfABuilding) {
    auto mage = test_buildings::mage(3, 2, player);
    mage->level = 2;
    mage->branch = 1;
    mage->countsForPrice = false;
    mage->init();
    EXPECT_EQ(mage->toScreenData(), "TowerMage1 monster.Mage1 monster.Mage1 mi3 mj2 1 0 lv2 in1");
}
