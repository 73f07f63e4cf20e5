#pragma once
// The chat's slash escape on the wire: a line goes to the server with each backslash doubled, each
// double quote and each line break (CR LF, LF or a lone CR) preceded by a backslash; the lines that
// come back are read the other way, so a quote, a line break or a trailing backslash arrives as it
// was typed. Doubling the backslash itself keeps a line that ends in one from taking what follows.
#include <string>

namespace brast::gui::chat {

class ChatText {
  public:
    ChatText() = delete;

    static std::string escape(const std::string& text);
    // The text as typed; a lone backslash at the end, or before another character, stays as it is.
    static std::string unescape(const std::string& wire);
};

}  // namespace brast::gui::chat
