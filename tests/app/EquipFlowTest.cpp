// ctest-label: equip
// The equipment through the real start-up and flow: a bow worn by the slot's player is saved with the
// slot, comes back when the game starts again, and the archers built in the next map shoot with its
// damage while the footmen keep theirs.
#include <gtest/gtest.h>

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/rules/SpritesData.hpp"
#include "platform/runtime/Random.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"
#include "utils/Rounding.hpp"

using brast::equip::AEquipItem;
using brast::equip::EquipSlot;

// Two runs share one storage directory: the first creates the bow and saves it, the second reads
// the slot back and plays a map with it. The inner block destroys the first run before the second
// opens the same directory, and only bowId is carried across to compare the two.
TEST(EquipFlow, AWornBowComesBackWithTheSlotAndStrengthensTheArchersOfTheNextMap) {
    TempDir dir("galdrun-equip-flow");
    std::int64_t bowId = 0;
    {
        test_support::StartupRun run(dir.path());
        ASSERT_TRUE(run.toMainMenu(1));
        auto& equipment = *run.flow()->humanPlayer()->equipment();
        platform::Random stream(21);
        auto bow = AEquipItem::make(EquipSlot::Bow);
        bow->create(10, 3, stream);
        // Set after create has used the random stream, so the 50 checked after the restart is a
        // known figure and not a drawn one.
        bow->setStatPoints("dmgPct", 50);
        // The container names the wearer: the second run looks for the bow under
        // archer().weapon().
        bow->setContainer("Archer");
        ASSERT_TRUE(equipment.addItem(bow));  // saved at once
        bowId = bow->id;
    }
    test_support::StartupRun again(dir.path());
    ASSERT_TRUE(again.toMainMenu(1));
    auto human = again.flow()->humanPlayer();
    const auto* worn = human->equipment()->archer().weapon();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->id, bowId);
    EXPECT_EQ(human->equipment()->archer().stats().dmgPct.value(), 50);

    ASSERT_TRUE(brast::game::MapsCatalog::startMap("Map_19"));
    // There may be no current game yet while the map loads, hence the null test before gameReady;
    // the loading screen must be gone too.
    ASSERT_TRUE(again.runUntil([] {
        auto* game = brast::game::AGameContent::getCurrent();
        return game && game->gameReady() && !tools::ALoadingScreen::gI();
    }));
    auto player = brast::game::PlayersMgr::gI()->currentPlayer();
    // The towers below are built for this player, so it has to be the very object whose equipment
    // was just checked.
    ASSERT_EQ(player.get(), static_cast<brast::lvld::APlayer*>(human.get()));
    auto build = [&](const char* cls, const char* content, int column) {
        auto t = std::dynamic_pointer_cast<brast::lvld::sprites::towers::ATower>(
            brast::lvld::sprites::SpriteFactory::make(
                brast::rules::SpritesData::className(cls),
                std::string("com.quorl.brast.parseid.monster.") + content, column, 2, player, false));
        t->init();
        return t;
    };
    auto archer = build("TowerArcher1", "Archer1", 2);
    auto footman = build("TowerFootman1", "Fantassin1", 4);
    // 50 points of dmgPct give 1 + 50 / 100 = 1.5; the footman stays at 1.0 because the bow sits
    // in the archer's container.
    EXPECT_EQ(archer->damageFactor, utils::Rounding::round2(1.5));
    EXPECT_EQ(footman->damageFactor, 1.0);
    archer->destroy(brast::lvld::sprites::DestroyReason::Sold);
    footman->destroy(brast::lvld::sprites::DestroyReason::Sold);
}
