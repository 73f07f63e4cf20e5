/*
 * Splits a typed line into body, target and the text to keep, or into an error key with its
 * argument, and measures how much of a line is command. Both functions are stateless and cut at
 * the first blanks, counting bytes.
 */
#include "brast/gui/chat/ChatCommand.hpp"

#include <algorithm>
#include <cctype>

namespace brast::gui::chat {

namespace {

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, so the bytes of non-ASCII names pass through
    // unsigned char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isWhisper(const std::string& command) {
    return command == "w" || command == "whisper";
}

}  // namespace

ChatCommand::Parsed ChatCommand::parse(const std::string& text, const std::string& defaultText) {
    Parsed p;
    if (text.empty() || text == defaultText) return p;
    p.body = text;
    bool maySend = true;
    if (text[0] == '/') {
        const auto blank = text.find(' ');
        if (blank == std::string::npos) {
            // Without a blank no command word is cut out, so errorArg stays empty.
            p.errorKey = UNKNOWN_KEY;
            maySend = false;
        } else {
            const std::string command = lower(text.substr(1, blank - 1));
            const std::string rest = text.substr(blank + 1);
            if (!isWhisper(command)) {
                p.errorKey = UNKNOWN_KEY;
                p.errorArg = "/" + command;
                maySend = false;
            } else {
                const auto second = rest.find(' ');
                if (second == std::string::npos) {
                    p.errorKey = INCOMPLETE_KEY;
                    p.errorArg = "/" + command;
                    maySend = false;
                } else {
                    p.target = rest.substr(0, second);
                    // For "/W Bob hi", blank is 2 and second is 3: the target is "Bob", the first
                    // 7 bytes "/W Bob " are kept, and the body is "hi".
                    p.kept = text.substr(0, blank + 1 + second + 1);
                    p.body = rest.substr(second + 1);
                    if (p.target.empty() || p.body.empty()) {
                        p.errorKey = INCOMPLETE_KEY;
                        p.errorArg = "/" + command;
                        maySend = false;
                    }
                }
            }
        }
    }
    // Two blanks after the command, as in "/w  hi", give an empty target; the line is refused and
    // body holds the whole text again.
    if (p.target.empty()) p.body = text;
    // An empty target leaves nothing worth keeping.
    if (p.target.empty()) p.kept.clear();
    p.send = maySend;
    return p;
}

// "hello" gives 0, "/wh" 1 and "/foo bar" 4. "/w Bob hi" gives 3, or 7 with the target; "/w Bob"
// gives 3 either way, as no blank ends the name.
std::size_t ChatCommand::commandPrefixLength(const std::string& text, bool withTarget) {
    if (text.empty() || text[0] != '/') return 0;
    const auto blank = text.find(' ');
    if (blank == std::string::npos) return 1;
    const std::string command = lower(text.substr(1, blank - 1));
    if (!isWhisper(command)) return blank;
    if (withTarget) {
        const auto second = text.find(' ', blank + 1);
        if (second != std::string::npos) return second + 1;
    }
    return blank + 1;
}

}  // namespace brast::gui::chat
