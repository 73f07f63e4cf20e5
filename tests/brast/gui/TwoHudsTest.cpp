// ctest-label: ownership
// Two maps played in one process, each with its HUD: each map has its own HUD, tower menu, next-wave
// bubbles and notices, so what one map opens, closes or clears leaves the other's alone.
#include "tests/support/HudMap.hpp"

#include <gtest/gtest.h>

#include "brast/gui/GUINextWaveBubble.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"

namespace {

using brast::gui::GUIIngame;
using brast::gui::GUINextWaveBubble;
using brast::gui::GUITowerMenu;
using brast::lvld::Battle;
using test_support::HudMap;

// The two maps are made and started one after the other, as a player's second map would be.
struct TwoHuds : ::testing::Test {
    TwoHuds() {
        for (auto* h : {&first, &second}) {
            *h = std::make_unique<HudMap>(HudMap::Setup{});
            const Battle::Scope in(*(*h)->runner.battle);
            (*h)->start();
            (*h)->runner.frames(2);
        }
    }
    ~TwoHuds() override {
        for (auto* h : {&second, &first}) {
            const Battle::Scope in(*(*h)->runner.battle);
            GUINextWaveBubble::destroyAllInstances();
            GUITowerMenu::destroyAll();
            h->reset();
        }
    }

    std::unique_ptr<HudMap> first, second;
    HudMap& a() const { return *first; }
    HudMap& b() const { return *second; }
};

}  // namespace

TEST_F(TwoHuds, EachMapHasItsOwnHud) {
    const GUIIngame* hudA = nullptr;
    {
        const Battle::Scope in(*a().runner.battle);
        hudA = GUIIngame::gI();
        ASSERT_NE(hudA, nullptr);
        EXPECT_EQ(hudA, a().runner.game->getGui().get());
    }
    const Battle::Scope in(*b().runner.battle);
    ASSERT_NE(GUIIngame::gI(), nullptr);
    EXPECT_NE(GUIIngame::gI(), hudA);
    EXPECT_EQ(GUIIngame::gI(), b().runner.game->getGui().get());
}

TEST_F(TwoHuds, EachMapHasItsOwnTowerMenuAndClosingOneLeavesTheOtherOpen) {
    GUITowerMenu* menuA = nullptr;
    std::shared_ptr<brast::lvld::sprites::ABuilding> footmanA;
    {
        const Battle::Scope in(*a().runner.battle);
        menuA = &GUITowerMenu::gI();
        footmanA = a().runner.tower("Footman", 8, 9);
        ASSERT_TRUE(footmanA);
        brast::lvld::sprites::TowerMenuLink::get().openMenu(*footmanA);
        ASSERT_TRUE(menuA->isShown());
    }
    {
        const Battle::Scope in(*b().runner.battle);
        auto& menuB = GUITowerMenu::gI();
        EXPECT_NE(&menuB, menuA) << "the second map makes its own menu";
        EXPECT_FALSE(menuB.isShown());
        auto footmanB = b().runner.tower("Footman", 8, 9);
        ASSERT_TRUE(footmanB);
        brast::lvld::sprites::TowerMenuLink::get().openMenu(*footmanB);
        EXPECT_TRUE(menuB.isShown());
        EXPECT_EQ(menuB.building(), footmanB);
        // The second map ends: its menu goes, the first map's stays open on its tower.
        GUITowerMenu::destroyAll();
        EXPECT_EQ(GUITowerMenu::current(), nullptr);
    }
    const Battle::Scope in(*a().runner.battle);
    EXPECT_EQ(GUITowerMenu::current(), menuA);
    EXPECT_TRUE(menuA->isShown());
    EXPECT_EQ(menuA->building(), footmanA);
}

TEST_F(TwoHuds, ABuildDragOnOneMapLeavesTheOtherMapsMenuFreeToOpen) {
    {
        const Battle::Scope in(*a().runner.battle);
        GUITowerMenu::setBuildMode(true);
    }
    const Battle::Scope in(*b().runner.battle);
    auto& menu = GUITowerMenu::gI();
    auto footman = b().runner.tower("Footman", 8, 9);
    ASSERT_TRUE(footman);
    menu.init(*footman);
    EXPECT_TRUE(menu.isShown());
}

TEST_F(TwoHuds, EachMapShowsItsOwnBubblesAndClearingOneMapsKeepsTheOthersAnswering) {
    // Each HUD shows its map's bubbles before the first wave.
    std::vector<std::shared_ptr<GUINextWaveBubble>> shownA;
    {
        const Battle::Scope in(*a().runner.battle);
        shownA = GUINextWaveBubble::instances();
        ASSERT_FALSE(shownA.empty());
        EXPECT_EQ(shownA.front()->parent(), a().runner.game->getGameContainer().get());
    }
    {
        const Battle::Scope in(*b().runner.battle);
        ASSERT_EQ(GUINextWaveBubble::instances().size(), shownA.size());
        EXPECT_NE(GUINextWaveBubble::instances().front(), shownA.front());
        EXPECT_EQ(GUINextWaveBubble::instances().front()->parent(),
                  b().runner.game->getGameContainer().get());
        // The second map's wave starts: its bubbles go, with their taps.
        GUINextWaveBubble::destroyAllInstances();
        EXPECT_TRUE(GUINextWaveBubble::instances().empty());
    }
    {
        const Battle::Scope in(*a().runner.battle);
        EXPECT_EQ(GUINextWaveBubble::instances(), shownA);
    }
    // The first map's bubble still answers a tap on its flag.
    ASSERT_TRUE(a().tap(shownA.front()->flag()));
    EXPECT_TRUE(shownA.front()->isOpen());
}
