// ctest-label: match
// The send-monsters popup on a real headless match map with its HUD: the next-wave button opens it, its
// rows buy, give back and unlock as they show, flying kinds stay closed on a map without a flying start,
// the strip opens with a slide from its far end, and the construction countdown, once past, drains the
// gold and readies the player.
#include <gtest/gtest.h>

#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUIMultiAttackRow.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupMultiAttack.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/multiplayer/MatchBattleHost.hpp"
#include "brast/multiplayer/MultiMatch.hpp"
#include "net/CurlGatewayTransport.hpp"
#include "net/GatewayClient.hpp"
#include "tests/support/HudMap.hpp"
#include "tools/gui/DragScrollControler.hpp"

using namespace brast::multiplayer;
using brast::gui::GUITools;

namespace {

// Builds the match host first, then a headless HUD map around it, so the tests can press the
// action bar and read the popup, the gold and the match state. `host` has to stay declared above
// `hud`, since members are initialized in that order and the HUD's setup takes the host.
struct MatchMap {
    static std::shared_ptr<MatchBattleHost> makeHost(bool speedX2) {
        auto gateway = std::make_shared<net::GatewayClient>(std::make_shared<net::CurlGatewayTransport>(),
                                                            "http://127.0.0.1:9/gateway", true);
        auto client = std::make_shared<MatchClient>(gateway, std::make_shared<platform::EventDispatcher>(),
                                                    ConnectionMgr::Periods{});
        MatchClient::Found found;
        found.sides = {5, "1", "2", 2};
        found.match.mapId = "Map_1";
        found.match.modeSpeedX2 = speedX2;
        found.opponent.name = "bob";
        PlayerRecord you;
        you.level = 5;
        return std::make_shared<MatchBattleHost>(client, nullptr, nullptr, found, you, 1);
    }
    explicit MatchMap(bool speedX2 = false)
        : host(makeHost(speedX2)),
          hud(test_support::HudMap::Setup{1, 1024, true, std::nullopt, false, host}) {
        hud.start();
        // `mapReady` takes the game by reference, so the HUD has to be started before the host is
        // told about its map.
        host->mapReady(*hud.runner.game);
    }
    brast::gui::GUIActionBar& bar() { return dynamic_cast<brast::gui::GUIActionBar&>(hud.bar()); }
    // Gives null when the bar has no attack popup or one of another type; the tests read that null
    // as "closed".
    std::shared_ptr<brast::gui::PopupMultiAttack> popup() {
        return std::dynamic_pointer_cast<brast::gui::PopupMultiAttack>(bar().attackPopup());
    }
    // Finds a row by the name in its data, not by its position. The popup has to be open, as its
    // pointer is used unchecked, and an unknown name throws, which ends the test with the name in
    // its message.
    brast::gui::GUIMultiAttackRow& row(const std::string& kind) {
        for (auto& r : popup()->rows())
            if (r->data()->name == kind) return *r;
        throw std::runtime_error("no row " + kind);
    }
    // What these tests call gold is the player's `wood()` counter.
    int gold() { return hud.runner.player()->wood(); }

    std::shared_ptr<MatchBattleHost> host;
    test_support::HudMap hud;
};

TEST(SendMonstersPopup, RowsBuyGiveBackAndUnlockAsTheyShow) {
    MatchMap m;
    ASSERT_TRUE(m.host->match());
    m.bar().onNextWave();
    ASSERT_TRUE(m.popup()) << "the next-wave button opens the send-monsters popup in a match";
    ASSERT_EQ(m.popup()->rows().size(), 16u);
    auto& skull = m.row("SkullRed");
    // The prices are checked as differences from this balance, so the test does not depend on how
    // much gold the map gives at its start.
    const int gold = m.gold();
    EXPECT_EQ(skull.shownQty(), "2") << "two free ones";
    EXPECT_EQ(skull.shownPrice(), "15");
    ASSERT_TRUE(skull.tapPlus());
    EXPECT_EQ(m.gold(), gold - 15);
    // Each unit bought raises the price of the next, here from 15 to 17. Giving the unit back must
    // return the 15 that was paid, not the 17 on show, or the balance below would end 2 too high.
    EXPECT_EQ(skull.shownPrice(), "17");
    EXPECT_EQ(skull.shownQty(), "3");
    EXPECT_EQ(m.host->match()->atkSpent(), 15);
    EXPECT_EQ(m.popup()->shownGold(), std::to_string(gold - 15));
    ASSERT_TRUE(skull.tapMinus());
    EXPECT_EQ(m.gold(), gold) << "the last unit's price comes back";
    EXPECT_EQ(m.host->match()->atkSpent(), 0);
    EXPECT_FALSE(skull.tapMinus()) << "the free ones stay";
    EXPECT_EQ(m.gold(), gold);

    // Unlocking one kind lowers every other unlock price; it is not attack spending.
    m.hud.runner.player()->changeResources(1000, 0, true, "none");
    // The reference is kept across the unlock of another kind on purpose: the same row must show
    // its new price, 310 down to 230, without the popup being opened again.
    auto& velo = m.row("SkullVelo");
    EXPECT_EQ(velo.shownUnlock(), "310");
    const int before = m.gold();
    ASSERT_TRUE(m.row("Skeleton1Leg").tapUnlock());
    EXPECT_EQ(m.gold(), before - 200);
    EXPECT_EQ(velo.shownUnlock(), "230");
    EXPECT_EQ(m.host->match()->atkSpent(), 0);
    // An unlock costs 200 here and brings no unit with it; the first one has to be bought with a
    // plus, and only then does the kind end the list of sent names.
    EXPECT_EQ(m.row("Skeleton1Leg").shownQty(), "0");
    ASSERT_TRUE(m.row("Skeleton1Leg").tapPlus());
    EXPECT_EQ(m.host->match()->attackData().sentNames().back(), "Skeleton1Leg");

    EXPECT_TRUE(m.row("Dragon").usable()) << "map 1 has a start for flyers";

    // On a map without a start for flyers their rows take no taps; the choice made stays.
    m.popup()->dismiss();
    // This popup is opened directly and not through the bar, so `row()` cannot find its rows and
    // the test goes through `rows()` itself. The third argument, false, is what closes the flying
    // kinds.
    auto closed = std::make_shared<brast::gui::PopupMultiAttack>();
    closed->open(*m.host->match(), m.hud.runner.player(), false, nullptr);
    for (auto& r : closed->rows()) {
        EXPECT_EQ(r->usable(), !r->data()->flying) << r->data()->name;
        if (r->data()->flying) {
            EXPECT_FALSE(r->tapUnlock());
        }
    }
    // The second popup is a new object, so the 1 can only come from the match they share: bought
    // units live there and outlast the popup.
    EXPECT_EQ(closed->rows()[1]->shownQty(), "1") << "the Skeleton1Leg bought before shows again";
    closed->dismiss();
}

TEST(SendMonstersPopup, TheStripSlidesInFromItsFarEndThenTakesInput) {
    MatchMap m;
    m.bar().onNextWave();
    auto popup = m.popup();
    ASSERT_TRUE(popup && popup->scroller());
    auto strip = GUITools::child(*popup, "mcMonsters");
    // The slide runs from `minPos`, the far end, up to `maxPos`, the resting place, so `x` grows
    // with each step.
    const double home = popup->scroller()->maxPos->x, farEnd = popup->scroller()->minPos->x;
    // With no overhang the loop below would end at once and prove nothing, hence the hard stop.
    ASSERT_LT(farEnd, home) << "the strip reaches beyond its window";
    EXPECT_DOUBLE_EQ(strip->x(), farEnd) << "it starts at its far end";
    EXPECT_FALSE(popup->mouseChildren()) << "no input while it slides";
    double last = strip->x(), lastStep = 0;
    int frames = 0;
    // The limit of 400 frames turns a strip that never arrives into a failed check instead of an
    // endless loop.
    while (strip->x() < home && frames < 400) {
        m.hud.runner.frame();
        ++frames;
        const double step = strip->x() - last;
        // The first frame has no earlier step to compare with, and the frame that reaches home is
        // left out too. The 1e-9 absorbs floating-point rounding.
        if (frames > 1 && strip->x() < home) {
            EXPECT_LE(step, lastStep + 1e-9) << "it slows down";
        }
        lastStep = step;
        last = strip->x();
    }
    // The loop also ends when the strip runs past home, so this equality is what catches an
    // overshoot.
    EXPECT_DOUBLE_EQ(strip->x(), home) << "back at its place";
    EXPECT_GT(frames, 5);
    m.hud.runner.frame();
    EXPECT_TRUE(popup->mouseChildren()) << "its input comes back once it is there";
}

TEST(SendMonstersPopup, AnOverrunCountdownDrainsTheGoldThenReadiesThePlayer) {
    MatchMap m;
    m.bar().onNextWave();
    ASSERT_TRUE(m.popup());
    m.hud.runner.frames(2);
    EXPECT_EQ(m.bar().timerText(), "90");
    const int gold = m.gold();
    // Moving the clock by 90.5 seconds puts a countdown of 90 about half a second over. The bar
    // still shows 0 and no gold is taken; the frame that follows lets the HUD see the new time.
    m.hud.runner.fakeClock->advance(90500);
    m.hud.runner.frames(1);
    EXPECT_EQ(m.bar().timerText(), "0");
    EXPECT_EQ(m.gold(), gold) << "nothing drains before the deadline";
    m.hud.runner.fakeClock->advance(1000);
    m.hud.runner.frames(1);
    EXPECT_EQ(m.bar().timerText(), "-1");
    // The loss is 0.2% of the gold, rounded to the nearest whole, plus 1: 1000 gold would lose 1 +
    // 2 = 3, and 100 would still lose 1.
    const int drained = 1 + static_cast<int>(std::floor(gold * 0.002 + 0.5));
    EXPECT_EQ(m.gold(), gold - drained);
    EXPECT_EQ(m.host->match()->state(), MultiMatch::State::Construction);
    m.hud.runner.fakeClock->advance(3000);
    m.hud.runner.frames(1);
    EXPECT_NE(m.host->match()->state(), MultiMatch::State::Construction) << "readied four seconds on";
    EXPECT_FALSE(m.popup()) << "the popup closes with the ready";
}

// After four presses the speed may stand higher than 2, so the check is "at least"; a fall back to
// frame 1 would fail it.
TEST(SendMonstersPopup, AMatchAtX2StartsAndStaysAtX2) {
    MatchMap m(true);
    EXPECT_EQ(m.bar().speedFrame(), 2);
    m.bar().nextSpeed();
    m.bar().nextSpeed();
    m.bar().nextSpeed();
    m.bar().nextSpeed();
    EXPECT_GE(m.bar().speedFrame(), 2);
}

}  // namespace

namespace {

// The panel exists for the whole test; being shown or hidden is read from whether it has a parent
// in the display tree. Both taps go to the same button, so the second proves that it toggles.
TEST(MatchHud, TheChatButtonShowsAndHidesTheChatPanel) {
    MatchMap m;
    auto& hud = m.hud.hud();
    ASSERT_TRUE(hud.chatPanel()) << "a match has its chat panel";
    EXPECT_FALSE(hud.chatPanel()->parent()) << "hidden at the start";
    auto chat = GUITools::child(m.hud.bar(), "btnChat");
    ASSERT_TRUE(chat);
    ASSERT_TRUE(m.hud.tap(chat));
    EXPECT_TRUE(hud.chatPanel()->parent());
    ASSERT_TRUE(m.hud.tap(chat));
    EXPECT_FALSE(hud.chatPanel()->parent());
}

}  // namespace
