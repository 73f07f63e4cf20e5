// ctest-label: lobby
// The talk zone and the player list on their art: the first batch shows the server's list, later
// batches only new ids, each of the server's system lines once however often it comes back, whispers
// to and from the player (never between two others), the cap of 50 lines, and the players' state
// icons (lagging after the threshold, fighting in a match), and the player list's expand toggle.
#include <gtest/gtest.h>

#include "brast/gui/chat/ChatPlayerLine.hpp"
#include "brast/gui/chat/ChatTalkLine.hpp"
#include "brast/gui/chat/Chat_ListPlayers.hpp"
#include "brast/gui/chat/Chat_TalkZone.hpp"
#include "brast/multiplayer/WhisperPeers.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/support/GuiScene.hpp"

using brast::gui::chat::Chat_ListPlayers;
using brast::gui::chat::Chat_TalkZone;
using brast::gui::chat::ChatTalkLine;
using nlohmann::json;

namespace {

class ChatZones : public test_support::GuiScene {
  protected:
    std::shared_ptr<Chat_TalkZone> zone() {
        auto z = std::make_shared<Chat_TalkZone>(Chat_TalkZone::LOBBY_SYMBOL, peers, "whispers", "To");
        root->addChild(z);
        z->setOwn({7, "Ann"});
        z->setupScroll();
        return z;
    }
    static json line(std::int64_t id, const std::string& from, const std::string& msg) {
        return {{"id", id}, {"fromName", from}, {"msg", msg}};
    }
    brast::multiplayer::WhisperPeers peers;
};

TEST_F(ChatZones, BatchesAddNewIdsAndEachSystemLineOnce) {
    auto z = zone();
    EXPECT_TRUE(z->hasPlaceholder());
    bool first = false;
    z->onFirstBatch = [&] { first = true; };
    z->addChats(
        json::array({line(0, "", "Welcome to the lobby"), line(3, "Bob", "hi"), line(4, "Cid", "yo")}));
    EXPECT_TRUE(first);
    EXPECT_FALSE(z->hasPlaceholder());
    EXPECT_EQ(z->lineTexts(), (std::vector<std::string>{"Welcome to the lobby", "[Bob] : hi", "[Cid] : yo"}));
    EXPECT_EQ(z->shownLines()[0]->colour(), ChatTalkLine::SYSTEM_COLOUR);
    // The same batch again, and again with one new line: the system line stays single.
    z->addChats(
        json::array({line(0, "", "Welcome to the lobby"), line(3, "Bob", "hi"), line(4, "Cid", "yo")}));
    z->addChats(
        json::array({line(0, "", "Welcome to the lobby"), line(4, "Cid", "yo"), line(5, "Bob", "again")}));
    EXPECT_EQ(z->lineTexts().size(), 4u);
    EXPECT_EQ(z->lineTexts().back(), "[Bob] : again");
    // A line of the game itself is always added.
    z->addSystemLine("Unknown command");
    z->addSystemLine("Unknown command");
    EXPECT_EQ(z->lineTexts().size(), 6u);
    // Lines are stacked one under the other.
    for (std::size_t i = 1; i < z->shownLines().size(); ++i)
        EXPECT_GT(z->shownLines()[i]->y(), z->shownLines()[i - 1]->y());
}

TEST_F(ChatZones, WhispersToAndFromThePlayerOnlyAndTheirPeers) {
    auto z = zone();
    z->addChats(json::array({
        {{"id", 1}, {"fromName", "Bob"}, {"msg", "psst"}, {"tojid", 7}, {"toName", "Ann"}},
        {{"id", 2}, {"fromName", "Ann"}, {"msg", "yes?"}, {"tojid", 9}, {"toName", "Cid"}},
        {{"id", 3}, {"fromName", "Bob"}, {"msg", "secret"}, {"tojid", 9}, {"toName", "Cid"}},
        {{"id", 4}, {"fromName", "Bob"}, {"msg", "public"}, {"tojid", "null"}},
        {{"id", 5}, {"fromName", "Bob"}, {"msg", "say \\\"hi\\\"\\\nend\\\\"}},
    }));
    EXPECT_EQ(z->lineTexts(), (std::vector<std::string>{"[Bob] whispers : psst", "To [Cid] : yes?",
                                                        "[Bob] : public", "[Bob] : say \"hi\"\nend\\"}));
    EXPECT_EQ(z->shownLines()[0]->colour(), ChatTalkLine::WHISPER_COLOUR);
    EXPECT_EQ(peers.names(), (std::vector<std::string>{"Cid", "Bob"}));
}

TEST_F(ChatZones, TheFiftyFirstLineTakesTheOldestAway) {
    auto z = zone();
    json batch = json::array();
    for (int i = 1; i <= 50; ++i) batch.push_back(line(i, "Bob", "line " + std::to_string(i)));
    z->addChats(batch);
    ASSERT_EQ(z->lineTexts().size(), 50u);
    const double top = z->shownLines().front()->y();
    z->addChats(json::array({line(51, "Bob", "line 51")}));
    ASSERT_EQ(z->lineTexts().size(), 50u);
    EXPECT_EQ(z->lineTexts().front(), "[Bob] : line 2");
    EXPECT_EQ(z->lineTexts().back(), "[Bob] : line 51");
    EXPECT_DOUBLE_EQ(z->shownLines().front()->y(), top);
    EXPECT_TRUE(z->atEnd()) << "a list at its end stays at its end";
}

TEST_F(ChatZones, PlayersShowTheirStates) {
    EXPECT_EQ(Chat_ListPlayers::lagThresholdFor(3000), 7);
    auto list = std::make_shared<Chat_ListPlayers>(3000);
    root->addChild(list);
    list->setupScroll();
    const json players = json::array({{{"name", "Ann"}, {"lastPing", 993}, {"gameLocation", "menu"}},
                                      {{"name", "Bob"}, {"lastPing", 992}, {"gameLocation", "game12"}},
                                      {{"name", "Cid"}, {"lastPing", 1000}, {"gameLocation", "menu"}}});
    list->updatePlayers(1000, players);
    ASSERT_EQ(list->shownLines().size(), 3u);
    EXPECT_EQ(list->shownLines()[0]->name(), "Ann");
    EXPECT_EQ(list->shownLines()[0]->state(), "onlineGreen") << "7 s old: not lagging";
    EXPECT_EQ(list->shownLines()[1]->state(), "fightRed") << "8 s old, in a match";
    EXPECT_EQ(list->shownLines()[2]->state(), "onlineGreen");
    // Same length: in place.
    auto same = players;
    same[2]["gameLocation"] = "game3";
    same[2]["name"] = "Dan";
    list->updatePlayers(1000, same);
    EXPECT_EQ(list->shownLines()[2]->name(), "Dan");
    EXPECT_EQ(list->shownLines()[2]->state(), "fightGreen");
    // Another length: built again.
    list->updatePlayers(1000, json::array({players[0]}));
    EXPECT_EQ(list->shownLines().size(), 1u);
}

TEST_F(ChatZones, ThePlayerListExpandsUpwardsAndBack) {
    auto list = std::make_shared<Chat_ListPlayers>(3000);
    root->addChild(list);
    list->setY(700);
    list->setupScroll();
    ASSERT_TRUE(list->expandToggle());
    const double height = list->mask()->height();
    const double bottom = list->y() + list->mask()->y() + height;
    // Without a top to reach, the toggle does nothing.
    list->toggleExpanded();
    EXPECT_FALSE(list->expanded());
    list->expandTop = [] { return std::optional<double>(300); };
    list->expandToggle()->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    ASSERT_TRUE(list->expanded());
    EXPECT_DOUBLE_EQ(list->y() + list->mask()->y(), 300) << "up to the top given";
    EXPECT_DOUBLE_EQ(list->y() + list->mask()->y() + list->mask()->height(), bottom) << "its bottom stays";
    list->expandToggle()->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    EXPECT_FALSE(list->expanded());
    EXPECT_DOUBLE_EQ(list->y(), 700);
    EXPECT_DOUBLE_EQ(list->mask()->height(), height);
    // A top below the list's own leaves it as it is.
    list->expandTop = [] { return std::optional<double>(900); };
    list->toggleExpanded();
    EXPECT_FALSE(list->expanded());
    EXPECT_DOUBLE_EQ(list->y(), 700);
}

}  // namespace
