// ctest-label: campaign
// The human player: the campaign's experience cap, maps won, free path previews, monsters met and
// killed, chest items and the online account.
#include <gtest/gtest.h>

#include "brast/game/HumanPlayer.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "i18n/I18n.hpp"
#include "tests/support/ShippedTexts.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/events/ChestItemEvent.hpp"

using brast::game::HumanPlayer;

namespace {

class HumanPlayerTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        test_support::loadShippedTexts();
        // The popup hook is static, so each set-up replaces the recorder of the test before. The
        // shipped texts are loaded first because a test compares the popup's wording.
        HumanPlayer::openInfoPopup = [this](const std::string& t) { popups.push_back(t); };
        player = std::make_shared<HumanPlayer>();
    }
    // Undoes the set-up in reverse: the player is destroyed and released before the base class
    // tears down the static state.
    void TearDown() override {
        player->destroy();
        player.reset();
        StaticStateTest::TearDown();
    }
    std::shared_ptr<HumanPlayer> player;
    std::vector<std::string> popups;
};

TEST_F(HumanPlayerTest, TheCapHoldsTheUnfinishedCampaignAtLevel30) {
    EXPECT_EQ(HumanPlayer::xpCap(), 1257300);
    ASSERT_TRUE(player->addXp(1257000, false, true));
    // 1257000 + 300 reaches the cap of 1257300 and counts as capped; 299 stays one point below.
    // Adding 500 is therefore cut to a total of 1257299, and addXp returns false although 299
    // points were added.
    EXPECT_TRUE(player->isXpCapped(300));
    EXPECT_FALSE(player->isXpCapped(299));
    EXPECT_FALSE(player->addXp(500)) << "cut by the cap";
    EXPECT_EQ(player->xpTotal(), 1257299);
    EXPECT_EQ(player->level(), 30);
    EXPECT_EQ(popups,
              (std::vector<std::string>{"You must win the last map in normal mode to pass level 30."}));
    EXPECT_FALSE(player->addXp(100, false, false));
    EXPECT_EQ(player->xpTotal(), 1257299) << "nothing more is added";
    EXPECT_EQ(popups.size(), 1u) << "no popup when not asked";
    // The qualified name reaches the base class's field, which the method of the same name in
    // HumanPlayer hides. Both have to agree after a cut gain.
    EXPECT_EQ(player->db::SlotPlayer::xpTotal, 1257299) << "the slot's values follow";
    EXPECT_EQ(player->db::SlotPlayer::level, 30);
}

TEST_F(HumanPlayerTest, TheForceFlagAndTheFinishedCampaignLiftTheCap) {
    ASSERT_TRUE(player->addXp(1257000, false, true));
    EXPECT_TRUE(player->addXp(500, true, true));
    EXPECT_EQ(player->xpTotal(), 1257500);
    // The first player is already past the cap, so the finished campaign needs a new one. The old
    // one is destroyed before its pointer is replaced; TearDown destroys the new one.
    player->destroy();
    player = std::make_shared<HumanPlayer>();
    player->setMapReached(34);
    ASSERT_TRUE(player->addXp(1257000, false, true));
    EXPECT_TRUE(player->addXp(500));
    EXPECT_EQ(player->level(), 31);
    EXPECT_TRUE(popups.empty());
}

TEST_F(HumanPlayerTest, MapsReachedWonAndLost) {
    player->mapReached = 3;
    // Winning position 6 opens position 7. Position 2 would open only 3, so the 7 already reached
    // stays: a replayed map never lowers the progress.
    player->updateMapReached("com.quorl.brast.parseid.Map_15");  // position 6
    EXPECT_EQ(player->mapReached, 7);
    player->updateMapReached("com.quorl.brast.parseid.Map_6");  // position 2
    EXPECT_EQ(player->mapReached, 7);
    player->updateMapReached("com.quorl.brast.parseid.Map_25");  // not in the campaign
    EXPECT_EQ(player->mapReached, 7);
    player->setMapReached(99);
    EXPECT_EQ(player->mapReached, 34);

    // The flag selects a separate count, kept under the map's name with "_h" added, so two wins
    // with it and one without give 2 and 1.
    player->addMapDone("Map_6", true);
    player->addMapDone("Map_6", true);
    player->addMapDone("Map_6", false);
    EXPECT_EQ(player->mapsDone["Map_6_h"], 2);
    EXPECT_EQ(player->mapsDone["Map_6"], 1);
    player->updateFreeShowpaths("Map_11", false, 18);
    // The smaller value does not replace the 18 already stored.
    player->updateFreeShowpaths("Map_11", false, 12);
    EXPECT_EQ(player->freeShowpathsOf("Map_11"), 18);
}

TEST_F(HumanPlayerTest, MonstersMetAndKilled) {
    EXPECT_TRUE(player->registerMonsterSeen("SkullRed"));
    EXPECT_EQ(player->monstersKilled["SkullRed"], 0);
    EXPECT_FALSE(player->registerMonsterSeen("SkullRed"));
    player->addMonsterKilled("SkullRed");
    // A kill without an earlier meeting also makes the monster's entry, starting at 1, so
    // registering it afterwards reports it as already seen.
    player->addMonsterKilled("Golem");
    EXPECT_EQ(player->monstersKilled["SkullRed"], 1);
    EXPECT_EQ(player->monstersKilled["Golem"], 1);
    EXPECT_FALSE(player->registerMonsterSeen("Golem"));
}

TEST_F(HumanPlayerTest, ChestAndBonusItems) {
    std::vector<std::string> kinds;
    auto l = platform::makeListener([&](platform::Event& e) {
        kinds.push_back(dynamic_cast<tools::events::ChestItemEvent&>(e).itemKind);
    });
    tools::GlobalEventBus::gI()->addEventListener(tools::events::ChestItemEvent::UPDATE_VALUE, l);
    player->addCItem("Bomb", 2);
    EXPECT_EQ(player->getCItemQty("Bomb"), 2);
    EXPECT_EQ(kinds, (std::vector<std::string>{"Bomb"}));
    // The result is the quantity left, so 0 comes back both for using the last item and for having
    // none; the quantity does not go below zero.
    EXPECT_EQ(player->useCItem("Bomb"), 1);
    EXPECT_EQ(player->useCItem("Bomb"), 0);
    EXPECT_EQ(player->useCItem("Bomb"), 0);
    tools::GlobalEventBus::gI()->removeEventListener(tools::events::ChestItemEvent::UPDATE_VALUE, l);

    EXPECT_FALSE(player->hasAnyXBBonusAvailable());
    player->addXpBonus(2, 1);
    EXPECT_TRUE(player->hasAnyXBBonusAvailable());
    // The second argument is a signed change: 1 followed by -1 leaves no bonus available.
    player->addXpBonus(2, -1);
    EXPECT_FALSE(player->hasAnyXBBonusAvailable());
}

TEST_F(HumanPlayerTest, TheAccountPasswordStaysOutOfTraces) {
    player->setLogin("Ragna", "hunter2!");
    EXPECT_EQ(player->name(), "Ragna");
    EXPECT_EQ(player->pwd, std::optional<std::string>("hunter2!"));
    EXPECT_EQ(player->toString().find("hunter2!"), std::string::npos);
    const auto text = player->toScreenData({"Map_6", 3, false, {0, 0, 0}, 0, {}, std::nullopt}).toText();
    EXPECT_EQ(text.find("hunter2!"), std::string::npos);
}

}  // namespace
