// ctest-label: lobby
// What the chat input makes of a typed line (public line, whisper, refused command, what stays in the
// field), the command length the whisper button replaces, the whisper peers' cycle, and the escape
// on the wire: a quote, a line break and a trailing backslash come back as typed.
#include <gtest/gtest.h>

#include "brast/gui/chat/ChatCommand.hpp"
#include "brast/gui/chat/ChatText.hpp"
#include "brast/multiplayer/WhisperPeers.hpp"

using brast::gui::chat::ChatCommand;
using brast::gui::chat::ChatText;

TEST(ChatCommand, ParsesLinesWhispersAndBadCommands) {
    struct Case {
        std::string text;
        bool send;
        std::string body, target, kept;
        std::optional<std::string> key;
        std::string arg;
    } cases[] = {
        {"hello", true, "hello", "", "", std::nullopt, ""},
        {"/W Ann hi", true, "hi", "Ann", "/W Ann ", std::nullopt, ""},
        {"/whisper Ann hi there", true, "hi there", "Ann", "/whisper Ann ", std::nullopt, ""},
        {"/w", false, "/w", "", "", ChatCommand::UNKNOWN_KEY, ""},
        {"/", false, "/", "", "", ChatCommand::UNKNOWN_KEY, ""},
        {"/w Ann", false, "/w Ann", "", "", ChatCommand::INCOMPLETE_KEY, "/w"},
        {"/w Ann ", false, "", "Ann", "/w Ann ", ChatCommand::INCOMPLETE_KEY, "/w"},
        {"/w  hi", false, "/w  hi", "", "", ChatCommand::INCOMPLETE_KEY, "/w"},
        {"/ME hi", false, "/ME hi", "", "", ChatCommand::UNKNOWN_KEY, "/me"},
        {"Type here", false, "", "", "", std::nullopt, ""},
        {"", false, "", "", "", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto p = ChatCommand::parse(c.text, "Type here");
        EXPECT_EQ(p.send, c.send) << c.text;
        if (c.send) {
            EXPECT_EQ(p.body, c.body) << c.text;
            EXPECT_EQ(p.target, c.target) << c.text;
        }
        EXPECT_EQ(p.kept, c.kept) << c.text;
        EXPECT_EQ(p.errorKey, c.key) << c.text;
        EXPECT_EQ(p.errorArg, c.arg) << c.text;
    }
}

TEST(ChatCommand, CommandLengthsAndTheWhisperCycle) {
    EXPECT_EQ(ChatCommand::commandPrefixLength("hello", true), 0u);
    EXPECT_EQ(ChatCommand::commandPrefixLength("/w", true), 1u);
    EXPECT_EQ(ChatCommand::commandPrefixLength("/me hi", true), 3u);
    EXPECT_EQ(ChatCommand::commandPrefixLength("/w Ann hi", false), 3u);
    EXPECT_EQ(ChatCommand::commandPrefixLength("/w Ann hi", true), 7u);
    brast::multiplayer::WhisperPeers peers;
    EXPECT_EQ(peers.nextPrefix(""), "/w ");
    peers.remember("Bob");
    peers.remember("Ann");
    peers.remember("Bob");
    EXPECT_EQ(peers.names(), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(peers.nextPrefix(""), "/w Bob ");
    // The same prefix as the current one takes the next peer.
    EXPECT_EQ(peers.nextPrefix("/w Ann "), "/w Bob ");
    EXPECT_EQ(peers.nextPrefix("/w Bob "), "/w Ann ");
}

TEST(ChatText, TheEscapeRoundTripsQuotesLineBreaksAndBackslashes) {
    EXPECT_EQ(ChatText::escape("say \"hi\""), "say \\\"hi\\\"");
    EXPECT_EQ(ChatText::escape("a\r\nb\rc\nd"), "a\\\nb\\\nc\\\nd");
    // The backslash itself is escaped: a line that ends in one cannot take what follows.
    EXPECT_EQ(ChatText::escape("end\\"), "end\\\\");
    for (const std::string text :
         {"plain", "say \"hi\"", "two\nlines", "ends with \\", "\\\"", "a\\nb", "\\"})
        EXPECT_EQ(ChatText::unescape(ChatText::escape(text)), text) << text;
    EXPECT_EQ(ChatText::unescape(ChatText::escape("a\r\nb")), "a\nb");
}
