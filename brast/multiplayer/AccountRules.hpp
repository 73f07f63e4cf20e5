#pragma once
// The rules of an online account's name and password, one copy for the client (what the inputs let a
// player type, what the registration popup refuses before sending) and for the game server (what it
// stores): the same accepted characters, lengths and forbidden names on both sides, so that a name the
// popup would refuse can never be made by another client either.
//
// Lengths count text units (every accepted character is one). Neither a quote, an apostrophe nor a
// backslash is ever accepted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brast::multiplayer {

class AccountRules {
  public:
    AccountRules() = delete;

    static constexpr std::size_t MIN_NAME = 4, MAX_NAME = 20;
    static constexpr std::size_t MIN_PASSWORD = 8, MAX_PASSWORD = 15;
    // The longest name or password in UTF-8 bytes (every accepted character takes at most 3).
    static constexpr std::size_t MAX_NAME_BYTES = MAX_NAME * 3, MAX_PASSWORD_BYTES = MAX_PASSWORD * 3;

    enum class Refusal { None, NameLength, PasswordLength, NameUnacceptable, BadCharacter };

    static bool acceptedChar(std::uint32_t codePoint);
    // The accepted set as a text field's restrict pattern.
    static const std::string& restrictPattern();
    // The text units of `text` when it is well-formed UTF-8 made only of accepted characters.
    static std::optional<std::size_t> acceptedLength(std::string_view text);
    // "null", "fuck", "quorl" in any case.
    static bool forbiddenName(std::string_view name);

    // The first rule a registration breaks, in the order the player is told: the name's length, the
    // password's length, a forbidden name; a character outside the set (only another client sends one).
    static Refusal check(std::string_view name, std::string_view password);
    static bool validName(std::string_view name);
    static bool validPassword(std::string_view password);
};

}  // namespace brast::multiplayer
