// ctest-label: lobby
// The game server keeps the registration popup's rules: a name or password that the popup refuses
// (lengths, a quote, an apostrophe, a backslash, a forbidden name) is refused by the server too, even
// from a client that skips the popup; a friend's name follows the same rules.
#include <gtest/gtest.h>

#include "tests/support/GameServerProcess.hpp"
#include "tests/support/ScriptedPlayer.hpp"

using test_support::ScriptedPlayer;

TEST(AccountRulesOnServer, RefusesWhatThePopupRefuses) {
    test_support::GameServerProcess server;
    struct Case {
        std::string name, password;
        bool accepted;
    } cases[] = {
        {"abcd", "12345678", true},
        {std::string(20, 'n'), std::string(15, 'p'), true},
        {"\xC3\x89lo\xC3\xAFse", "motdepasse", true},
        {"abc", "12345678", false},
        {std::string(21, 'm'), "12345678", false},
        {"abcde", "1234567", false},
        {"abcdf", std::string(16, 'p'), false},
        {"bo\"bby", "12345678", false},
        {"l'amie", "12345678", false},
        {"back\\slash", "12345678", false},
        {"quotepwd", "pass\"word", false},
        {"slashpwd", "pass\\word", false},
        {"NuLL", "12345678", false},
        {"Quorl", "12345678", false},
    };
    for (const auto& c : cases) {
        ScriptedPlayer p(server.port(), c.name, c.password);
        EXPECT_EQ(p.registerAccount()["success"], c.accepted) << c.name << " / " << c.password;
    }
    ScriptedPlayer alice(server.port(), "alice");
    ASSERT_TRUE(alice.signUp());
    EXPECT_EQ(alice.call("Findmatch_startFindMatch", {"no\"body", true, false, false})["success"], false);
    EXPECT_EQ(alice.call("Findmatch_startFindMatch", {"abc", true, false, false})["success"], false);
}
