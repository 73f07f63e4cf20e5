// ctest-label: lobby
// The rules of an account's name and password, shared by the registration popup and the game server:
// lengths, forbidden names in any case, the accepted characters (never a quote, an apostrophe or a
// backslash) and the text field pattern made of them.
#include <gtest/gtest.h>

#include "brast/multiplayer/AccountRules.hpp"
#include "platform/text/TextField.hpp"

using brast::multiplayer::AccountRules;
using Refusal = AccountRules::Refusal;

TEST(AccountRules, LengthsThenForbiddenNamesInTheOrderThePlayerIsTold) {
    struct Case {
        std::string name, password;
        Refusal expected;
    } cases[] = {
        {"abcd", "12345678", Refusal::None},
        {std::string(20, 'a'), std::string(15, 'p'), Refusal::None},
        {"abc", "12345678", Refusal::NameLength},
        {std::string(21, 'a'), "12345678", Refusal::NameLength},
        {"abcd", "1234567", Refusal::PasswordLength},
        {"abcd", std::string(16, 'p'), Refusal::PasswordLength},
        // Both out of bounds: the name's refusal only.
        {"ab", "12", Refusal::NameLength},
        {"NuLl", "12345678", Refusal::NameUnacceptable},
        {"QUORL", "12345678", Refusal::NameUnacceptable},
        {"fuck", "12345678", Refusal::NameUnacceptable},
        {"nullable", "12345678", Refusal::None},
        {"my quorl", "12345678", Refusal::None},
        {"bo\"by", "12345678", Refusal::BadCharacter},
        {"bobby", "pass\\word", Refusal::BadCharacter},
        {"l'ami", "12345678", Refusal::BadCharacter},
        // Accented letters count one unit each.
        {"Éloïse", "motdepasse", Refusal::None},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", "12345678", Refusal::NameLength},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountRules::check(c.name, c.password), c.expected) << c.name << " / " << c.password;
}

TEST(AccountRules, TheInputPatternRefusesWhatTheRulesRefuse) {
    platform::TextField tf;
    tf.setRestrict(AccountRules::restrictPattern());
    for (std::uint32_t c : {0x22u, 0x27u, 0x5Cu, 0x1Fu, 0xA0u, 0x2323u, 0x1F600u}) {
        EXPECT_FALSE(tf.acceptsChar(c)) << std::hex << c;
        EXPECT_FALSE(AccountRules::acceptedChar(c)) << std::hex << c;
    }
    for (std::uint32_t c :
         {0x20u, 0x21u, 0x41u, 0x7Eu, 0x7Fu, 0xE9u, 0x3A9u, 0x416u, 0x20ACu, 0x2321u, 0x2Du, 0x5Eu}) {
        EXPECT_TRUE(tf.acceptsChar(c)) << std::hex << c;
        EXPECT_TRUE(AccountRules::acceptedChar(c)) << std::hex << c;
    }
    EXPECT_FALSE(AccountRules::acceptedLength("\xC3"));      // cut UTF-8
    EXPECT_FALSE(AccountRules::acceptedLength("\xC0\xA2"));  // an overlong quote
}
