// ctest-label: lobby
// The chat of a match inside the whole game, against a local galdrun-server: the player meets a
// scripted opponent from the lobby; in the match the HUD's chat button opens the match's panel with its
// input, a line typed there reaches the opponent's in-game ping and comes back into the panel, and the
// opponent's line shows the panel without its input for a while (2.4 s and 60 ms a character), after
// which it hides again; a line the server refuses (sent too fast) is told in red in the panel. A picture
// of the panel goes to the build's screenshots folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/chat/ChatInput.hpp"
#include "brast/gui/chat/ChatPanelA.hpp"
#include "brast/gui/chat/ChatText.hpp"
#include "brast/gui/chat/Chat_TalkZone.hpp"
#include "i18n/I18n.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/LobbyRun.hpp"

using brast::gui::GUITools;
using brast::gui::chat::ChatPanelA;
using test_support::ScriptedPlayer;

namespace {

class MatchChatFlow : public test_support::LobbyRun {
  protected:
    // The lines the opponent's in-game ping brings.
    static std::vector<std::string> matchChatOf(ScriptedPlayer& p) {
        std::vector<std::string> out;
        const auto reply = p.matchCall("Ping_pingInGame", {false});
        for (const auto& c : reply["chats"])
            out.push_back(brast::gui::chat::ChatText::unescape(c["msg"].get<std::string>()));
        return out;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(MatchChatFlow, ALineTypedInTheMatchReachesTheOpponentAndTheirsShowsThePanelForAWhile) {
    ScriptedPlayer bobby(server.port(), "bobby");
    ASSERT_TRUE(bobby.signUp());
    ASSERT_NO_FATAL_FAILURE(openLobby("anna_chat"));
    ASSERT_NO_FATAL_FAILURE(quickGameWith(bobby));
    // The map's opening notice out of the way.
    run.frames(30);
    closePopups();
    auto* hud = brast::gui::GUIIngame::gI();
    ASSERT_TRUE(hud);
    auto panel = std::dynamic_pointer_cast<ChatPanelA>(hud->chatPanel());
    ASSERT_TRUE(panel) << "the match's panel is in the HUD";
    EXPECT_FALSE(panel->stage()) << "hidden at first";
    auto bar = hud->actionBar();
    ASSERT_TRUE(bar && bar->btnChat());

    // The chat button opens the panel with its input; a line typed and sent goes to the opponent.
    tap(bar->btnChat());
    ASSERT_TRUE(panel->stage());
    ASSERT_TRUE(panel->inputShown());
    type(panel->input()->field(), "good luck");
    tap(GUITools::child(*panel->input(), "btnSend"));
    EXPECT_EQ(panel->input()->field()->text(), "");
    ASSERT_TRUE(waitFor([&] { return has(matchChatOf(bobby), "good luck"); }, 20));
    auto talk = panel->talkZone();
    ASSERT_TRUE(waitFor([&] { return has(talk->lineTexts(), "[anna_chat] : good luck"); }, 20))
        << "the sent line comes back with the ping";
    run.frames(1);
    EXPECT_FALSE(panel->hideInMs()) << "no countdown while the input is shown";
    tap(bar->btnChat());
    EXPECT_FALSE(panel->stage()) << "the chat button closes it";

    // The opponent's line opens the panel without its input, for its time.
    const std::string line = "have fun";
    ASSERT_EQ(bobby.call("Ping_sendChat", {line, "anna_chat"})["success"], true);
    ASSERT_TRUE(waitFor([&] { return has(talk->lineTexts(), "[bobby] : " + line); }, 20));
    EXPECT_TRUE(panel->stage());
    EXPECT_FALSE(panel->inputShown());
    ASSERT_TRUE(panel->hideInMs());
    const auto left = *panel->hideInMs();
    EXPECT_LE(left, ChatPanelA::showMsFor(line));
    EXPECT_GT(left, ChatPanelA::showMsFor(line) - 500) << "the countdown has just begun";
    const auto since = platform::Runtime::getTimer();
    ASSERT_TRUE(waitFor([&] { return panel->stage() == nullptr; }, 20));
    EXPECT_NEAR(static_cast<double>(platform::Runtime::getTimer() - since), static_cast<double>(left), 100)
        << "hidden once its time ran out";
    // Shown again by the next line, long enough for a picture.
    ASSERT_EQ(bobby.call("Ping_sendChat", {"and a good game to you too", "anna_chat"})["success"], true);
    ASSERT_TRUE(waitFor([&] { return panel->stage() != nullptr; }, 20));
    run.frames(2);
    EXPECT_TRUE(screenshot("match_chat")) << "the match chat's picture is blank";

    // Lines sent too fast: the server's refusal is a red line of the talk zone.
    tap(bar->btnChat());
    ASSERT_TRUE(panel->inputShown());
    for (int k = 0; k < 5; ++k) {
        type(panel->input()->field(), "line " + std::to_string(k));
        tap(GUITools::child(*panel->input(), "btnSend"));
    }
    const std::string refused = i18n::I18n::tr("_MULTI_CHAT_TOOFAST_ERROR");
    ASSERT_TRUE(waitFor([&] { return has(talk->lineTexts(), refused); }, 20));
    EXPECT_FALSE(brast::gui::APopup::topOpen()) << "no popup over the map";
}

}  // namespace
