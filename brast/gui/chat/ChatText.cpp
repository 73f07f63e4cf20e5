/*
 * Copies the text byte by byte in both ways, adding or taking one backslash before each special
 * character.
 */
#include "brast/gui/chat/ChatText.hpp"

namespace brast::gui::chat {

std::string ChatText::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\r') {
            // CR LF is taken as one break: the CR steps over its LF, so one escaped LF goes out,
            // not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\\\n";
        } else if (c == '\n') {
            out += "\\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string ChatText::unescape(const std::string& wire) {
    std::string out;
    out.reserve(wire.size());
    for (std::size_t i = 0; i < wire.size(); ++i) {
        const char c = wire[i];
        if (c == '\\' && i + 1 < wire.size() &&
            (wire[i + 1] == '\\' || wire[i + 1] == '"' || wire[i + 1] == '\n')) {
            // Steps over the backslash and copies the next character as it is, so two backslashes
            // give one and the second cannot start another escape.
            out += wire[++i];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace brast::gui::chat
