// ctest-label: lobby
// Online play from the main menu against a local galdrun-server, driven by a scripted pointer: a new
// slot opens the lobby, registers (refused names and passwords shown with their limits, refused
// characters never typed), logs in and sees its rating; chats (a whisper seen by its target only, a
// line with a quote, a line break and a trailing backslash arriving intact); cancels a search;
// starts a quick game matched with a second headless client into the map; plays a friend by name;
// and after the friendly match ended reads its history and the ranking. Pictures of the lobby, the
// registration popup, the chat with a whisper and the ranking go to the build's screenshots folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "brast/game/AGameContent.hpp"
#include "brast/gui/AGUIOnlineList.hpp"
#include "brast/gui/GUIMultiMenu.hpp"
#include "brast/gui/MultiChooseOptions.hpp"
#include "brast/gui/PopupMultiFriendName.hpp"
#include "brast/gui/PopupMultiRegister.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/gui/chat/ChatInput.hpp"
#include "brast/gui/chat/ChatPanelB.hpp"
#include "brast/gui/chat/ChatText.hpp"
#include "brast/gui/chat/Chat_ListPlayers.hpp"
#include "brast/gui/chat/Chat_TalkZone.hpp"
#include "brast/multiplayer/AccountRules.hpp"
#include "db/SlotPlayer.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/Stage.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/LobbyRun.hpp"
#include "tests/support/ScriptedPlayer.hpp"
#include "tools/GameConfig.hpp"

using brast::game::AppFlowMgr;
using brast::gui::GUIMultiMenu;
using brast::gui::GUITools;
using nlohmann::json;
using test_support::ScriptedPlayer;

namespace {

class LobbyFlow : public test_support::LobbyRun {
  protected:
    std::vector<std::string> chatOf(ScriptedPlayer& p) {
        std::vector<std::string> out;
        const auto reply = p.call("Ping_pingInMenu", {true, true, true});
        for (const auto& c : reply["chats"])
            out.push_back(brast::gui::chat::ChatText::unescape(c["msg"].get<std::string>()));
        return out;
    }
};

TEST_F(LobbyFlow, ANewSlotRegistersLogsInChatsAndIsMatchedIntoTheMap) {
    ScriptedPlayer bobby(server.port(), "bobby");
    ScriptedPlayer carol(server.port(), "carol");
    ASSERT_TRUE(bobby.signUp());
    ASSERT_TRUE(carol.signUp());
    bobby.call("Ping_pingInMenu", {true, true, true});

    tap(GUITools::child(*flow().currentScreen(), "mcMultiplayer.btn"));
    ASSERT_TRUE(waitFor([&] { return top<brast::gui::PopupMultiRegister>() != nullptr; })) << popupText();
    auto form = top<brast::gui::PopupMultiRegister>();
    EXPECT_TRUE(screenshot("lobby_register")) << "the registration popup's picture is blank";
    auto name = field(*form, "mcInputLogin");
    auto pwd = field(*form, "mcInputPwd");
    // Refused characters cannot be typed.
    type(name, "an\"n'a\\");
    EXPECT_EQ(name->text(), "anna");
    type(name, "ann");
    type(pwd, "secret123");
    tap(GUITools::child(*form, "btnYes"));
    EXPECT_NE(form->message().find("4"), std::string::npos) << form->message();
    EXPECT_NE(form->message().find("20"), std::string::npos) << form->message();
    type(name, "anna_lobby");
    type(pwd, "short");
    tap(GUITools::child(*form, "btnYes"));
    EXPECT_NE(form->message().find("8"), std::string::npos) << form->message();
    EXPECT_NE(form->message().find("15"), std::string::npos) << form->message();
    type(name, "QuOrL");
    type(pwd, "secret123");
    tap(GUITools::child(*form, "btnYes"));
    EXPECT_EQ(form->message(), i18n::I18n::tr("_MULTI_REGISTER_NAME_UNACCEPTABLE"));
    EXPECT_EQ(server.stats()["calls"].value("Register_registerNewPlayer", 0), 2)
        << "nothing refused was sent";
    type(name, "anna_lobby");
    tap(GUITools::child(*form, "btnYes"));
    ASSERT_TRUE(waitFor([&] { return lobby() && lobby()->lobbyEnabled(); })) << popupText();
    {
        const db::SlotPlayer& slot = player();
        EXPECT_EQ(slot.name, "anna_lobby");
        EXPECT_EQ(slot.pwd, "secret123");
    }
    // The rating figures of the login.
    auto stats = GUITools::child(*lobby(), "mcStats");
    ASSERT_TRUE(stats && stats->visible());
    EXPECT_EQ(field(*stats, "txtRankingValue")->text(), "1500") << "a new account's rating";
    EXPECT_EQ(field(*stats, "txtWinsValue")->text(), "0");
    EXPECT_EQ(lobby()->welcomeText(),
              i18n::I18n::replaceFirst(i18n::I18n::tr("_MULTI_WELCOME_PLAYER"), "$X", "anna_lobby"));
    ASSERT_TRUE(waitFor([&] { return lobby()->chatPanel()->talkZone()->hadFirstBatch(); }));
    EXPECT_TRUE(screenshot("lobby")) << "the lobby's picture is blank";

    // Chat: a whisper to bobby, and a line with a quote, a line break and a trailing backslash.
    auto chatInput = lobby()->chatPanel()->input();
    ASSERT_TRUE(chatInput->visible());
    type(chatInput->field(), "/w bobby psst");
    tap(GUITools::child(*chatInput, "btnSend"));
    EXPECT_EQ(chatInput->field()->text(), "/w bobby ") << "the next line goes to the same player";
    const std::string odd = "say \"hi\"\nthen \\";
    chatInput->field()->setText(odd);
    tap(GUITools::child(*chatInput, "btnSend"));
    EXPECT_EQ(chatInput->field()->text(), "");
    auto talk = lobby()->chatPanel()->talkZone();
    ASSERT_TRUE(waitFor([&] { return talk->lineTexts().size() >= 2; }, 20));
    const auto lines = talk->lineTexts();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), i18n::I18n::tr("_MULTI_CHAT_TO_WHISPER") + " [bobby] : psst"),
        lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[anna_lobby] : " + odd), lines.end());
    // Both lines went out at once: the server may hold them in either order.
    auto toBobby = chatOf(bobby);
    std::sort(toBobby.begin(), toBobby.end());
    EXPECT_EQ(toBobby, (std::vector<std::string>{"psst", odd}));
    EXPECT_EQ(chatOf(carol), (std::vector<std::string>{odd})) << "a whisper reaches its target only";
    // A bad command is a red system line, never sent.
    type(chatInput->field(), "/me dances");
    tap(GUITools::child(*chatInput, "btnSend"));
    EXPECT_EQ(talk->lineTexts().back(),
              i18n::I18n::replaceFirst(i18n::I18n::tr("_MULTI_UNKNOWNCOMMAND_ERROR"), "$X", "/me"));
    // bobby answers with a whisper, seen by anna.
    ASSERT_EQ(bobby.call("Ping_sendChat", {"hello anna", "anna_lobby"})["success"], true);
    ASSERT_TRUE(waitFor(
        [&] {
            auto l = talk->lineTexts();
            return std::find(l.begin(), l.end(),
                             "[bobby] " + i18n::I18n::tr("_MULTI_CHAT_WHISPER") + " : hello anna") != l.end();
        },
        20));
    ASSERT_TRUE(waitFor([&] { return lobby()->chatPanel()->players()->shownLines().size() >= 2; }, 20));
    EXPECT_TRUE(screenshot("lobby_chat_whisper")) << "the chat's picture is blank";
    // The player list's toggle makes it taller, up to below the banner, and back.
    auto players = lobby()->chatPanel()->players();
    const double listBottom = players->mask()->getBounds(players->stage()).bottom();
    tap(players->expandToggle());
    ASSERT_TRUE(players->expanded());
    EXPECT_NEAR(players->mask()->getBounds(players->stage()).bottom(), listBottom, 1.0) << "its bottom stays";
    EXPECT_GT(players->mask()->getBounds(players->stage()).top(),
              GUITools::child(*lobby(), "mcWelcome")->getBounds(players->stage()).bottom());
    EXPECT_TRUE(screenshot("lobby_players_expanded")) << "the expanded list's picture is blank";
    tap(players->expandToggle());
    EXPECT_FALSE(players->expanded());
    EXPECT_TRUE(differ("lobby", "lobby_chat_whisper"));
    EXPECT_TRUE(differ("lobby", "lobby_register"));

    // A search cancelled: the server forgets it.
    tap(GUITools::child(*lobby(), "btnQuickGame"));
    play();
    ASSERT_TRUE(waitFor([&] {
        auto wait = lobby()->waitOverlay();
        auto back = wait && wait->visible() ? GUITools::child(*wait, "mcBack") : nullptr;
        return back && back->visible();
    }));
    tap(GUITools::child(*lobby()->waitOverlay(), "mcBack.btn"));
    EXPECT_FALSE(lobby()->searching());
    ASSERT_TRUE(waitFor([&] { return server.stats()["calls"].value("Findmatch_cancelSearch", 0) == 1; }));
    EXPECT_EQ(bobby.call("Findmatch_startFindMatch", {"", true, false, false})["insertedSearch"], true)
        << "nobody left to meet";
    bobby.call("Findmatch_cancelSearch");

    // A quick game: anna searches, bobby comes, both meet; anna's map starts as a match.
    ASSERT_NO_FATAL_FAILURE(quickGameWith(bobby));
    auto game = std::dynamic_pointer_cast<brast::game::AGameContent>(flow().currentGame());
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->multiplayer());
    EXPECT_EQ(game->mapName(), bobby.match["mapId"].get<std::string>());
}

TEST_F(LobbyFlow, AFriendByNameThenTheHistoryAndTheRankingOfTheFinishedMatch) {
    ScriptedPlayer bobby(server.port(), "bobby");
    ASSERT_TRUE(bobby.signUp());
    ASSERT_NO_FATAL_FAILURE(openLobby("anna_friend"));
    tap(GUITools::child(*lobby(), "btnPlayWithFriend"));
    ASSERT_TRUE(waitFor([&] { return top<brast::gui::PopupMultiFriendName>() != nullptr; }));
    auto ask = top<brast::gui::PopupMultiFriendName>();
    // A friend's name follows the name rules: a quote cannot be typed, a short name is not launched.
    type(field(*ask, "mcInputLogin"), "b\"o");
    EXPECT_EQ(ask->typedName(), "bo");
    tap(GUITools::child(*ask, "btnYes"));
    EXPECT_TRUE(ask->isOpen());
    type(field(*ask, "mcInputLogin"), "bobby");
    tap(GUITools::child(*ask, "btnYes"));
    play();
    ASSERT_TRUE(
        waitFor([&] { return server.stats()["calls"].value("Findmatch_checkCronLikeFindMatch", 0) > 0; }));
    auto rb = bobby.call("Findmatch_startFindMatch", {"anna_friend", true, false, false});
    ASSERT_EQ(rb["gamestarted"], true) << rb;
    ASSERT_TRUE(waitFor([&] { return flow().currentGame() != nullptr; }, 30)) << popupText();
    bobby.joined(rb);
    EXPECT_EQ(bobby.match["gameType"], "friend");
    // bobby gives up: the friendly match is over, anna goes back to the lobby.
    ASSERT_EQ(bobby.matchCall("Match_askMatchLost", {0, 20, 300, "abandon_game", ""})["success"], true);
    flow().gotoMultiMenu(false);
    ASSERT_TRUE(waitFor([&] { return lobby() && lobby()->lobbyEnabled(); })) << popupText();
    closePopups();

    tap(GUITools::child(*lobby(), "btnHistory"));
    ASSERT_TRUE(waitFor([&] {
        auto list = std::dynamic_pointer_cast<brast::gui::AGUIOnlineList>(flow().currentScreen());
        return list && !list->lineTexts().empty();
    })) << popupText();
    auto history = std::dynamic_pointer_cast<brast::gui::AGUIOnlineList>(flow().currentScreen());
    ASSERT_EQ(history->lineTexts().size(), 1u);
    EXPECT_EQ(history->lineTexts()[0].at("txtOpponentValue"), "bobby");
    EXPECT_EQ(history->lineTexts()[0].at("txtResultValue"), i18n::I18n::tr("_VICTORY"));
    EXPECT_EQ(history->lineTexts()[0].at("txtPtsChangeValue"), i18n::I18n::tr("_FRIENDLY"));
    tap(GUITools::child(*history, "mcBtnBack.btn"));
    ASSERT_TRUE(waitFor([&] { return lobby() && lobby()->lobbyEnabled(); })) << popupText();

    tap(GUITools::child(*lobby(), "btnRanking"));
    ASSERT_TRUE(waitFor([&] {
        auto list = std::dynamic_pointer_cast<brast::gui::AGUIOnlineList>(flow().currentScreen());
        return list && !list->lineTexts().empty();
    })) << popupText();
    auto ranking = std::dynamic_pointer_cast<brast::gui::AGUIOnlineList>(flow().currentScreen());
    ASSERT_EQ(ranking->lineTexts().size(), 2u);
    EXPECT_EQ(ranking->lineTexts()[0].at("txtRankValue"), "1");
    std::set<std::string> names = {ranking->lineTexts()[0].at("txtNameValue"),
                                   ranking->lineTexts()[1].at("txtNameValue")};
    EXPECT_EQ(names, (std::set<std::string>{"anna_friend", "bobby"}));
    run.frames(2);
    EXPECT_TRUE(screenshot("ranking")) << "the ranking's picture is blank";
    tap(GUITools::child(*ranking, "mcBtnBack.btn"));
    ASSERT_TRUE(waitFor([&] { return lobby() && lobby()->lobbyEnabled(); }));
}

}  // namespace
