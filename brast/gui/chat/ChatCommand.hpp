#pragma once
// What the chat input makes of a typed line: a public line, a whisper ("/w NAME text" or
// "/whisper NAME text", the command word in any case), or a refused command with the system line that
// says why. Also the length of a line's command part, which the whisper button replaces.
#include <optional>
#include <string>

namespace brast::gui::chat {

class ChatCommand {
  public:
    static constexpr const char* UNKNOWN_KEY = "_MULTI_UNKNOWNCOMMAND_ERROR";
    static constexpr const char* INCOMPLETE_KEY = "_MULTI_INCOMPLETECOMMAND_ERROR";

    struct Parsed {
        bool send = false;
        std::string body;
        // "" for everybody.
        std::string target;
        // What stays in the field: "" after a public line or a refused command, the whisper command
        // with its target and a blank after a whisper.
        std::string kept;
        // The refusal: its message key and the text for its first "$X".
        std::optional<std::string> errorKey;
        std::string errorArg;
    };

    // Nothing to do (send false, no error) for an empty text or the default text.
    static Parsed parse(const std::string& text, const std::string& defaultText);
    // The length (bytes) of the command part; with `withTarget` a whisper's target and its blank count.
    static std::size_t commandPrefixLength(const std::string& text, bool withTarget);
};

}  // namespace brast::gui::chat
