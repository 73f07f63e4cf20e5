#pragma once
// The talk lines of the chat: the public lines of every player, the whispers to and from the own
// player (a whisper between two others is never shown) and the system lines in red. The polling
// brings the lines in batches: the first batch shows the server's whole list, later batches add only
// the lines with new ids. The server's system lines (ids of 0 or less) come again with every batch:
// each of them is shown once. At most MAX_LINES lines stay, the oldest going first.
//
// The lobby's zone and the match's differ by their art and by the opponent: in a match, a whisper
// between the player and the opponent reads as a public line of its sender.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "brast/gui/chat/AChatLines.hpp"

namespace brast::multiplayer {
class WhisperPeers;
}

namespace brast::gui::chat {

class ChatTalkLine;

class Chat_TalkZone : public AChatLines {
  public:
    static constexpr const char* LOBBY_SYMBOL = "Chat_TalkZoneLobby";
    static constexpr const char* MATCH_SYMBOL = "Chat_TalkZoneIngame";
    static constexpr std::size_t MAX_LINES = 50;
    static constexpr std::size_t MAX_MESSAGE_BYTES = 2000;

    // One entry of the reply field "chats", read from the server's reply (none when malformed).
    struct Entry {
        std::int64_t id = 0;
        std::string msg, fromName, toName;
        std::optional<std::int64_t> tojid;
        bool isWhisper() const { return tojid.has_value(); }
        static std::optional<Entry> read(const nlohmann::json& row);
    };

    struct Who {
        std::int64_t id = 0;
        std::string name;
    };

    // `peers`: the whisper peers of the run; `fromLabel` / `toLabel`: the whisper texts of each way.
    Chat_TalkZone(const std::string& symbol, multiplayer::WhisperPeers& peers, std::string fromLabel,
                  std::string toLabel);
    ~Chat_TalkZone() override;

    // The own player, and in a match the opponent.
    void setOwn(Who own) { own_ = std::move(own); }
    void setOpponent(std::optional<Who> opponent) { opponent_ = std::move(opponent); }

    // One batch of the polling (the reply's "chats").
    void addChats(const nlohmann::json& chats);
    // A line of the game itself (a refused command): always added.
    void addSystemLine(const std::string& text);

    // Runs once, at the first batch (the panel then shows its input).
    std::function<void()> onFirstBatch;
    // Runs for each line filled (the match panel shows itself for a while).
    std::function<void(const std::string& msg)> onLineFilled;

    std::vector<std::string> lineTexts() const;
    const std::vector<std::shared_ptr<ChatTalkLine>>& shownLines() const { return lines_; }
    bool hadFirstBatch() const { return shown_; }
    void destroy() override;

  protected:
    double contentBottom() const override;

  private:
    // The line for an entry, or none when it is not to be shown.
    std::shared_ptr<ChatTalkLine> fill(const Entry& e);
    void append(const std::shared_ptr<ChatTalkLine>& line);
    void dropOldest();
    void afterChange(bool wasAtEnd, double oldBottom);

    multiplayer::WhisperPeers& peers_;
    std::string fromLabel_, toLabel_;
    Who own_;
    std::optional<Who> opponent_;
    std::vector<std::shared_ptr<ChatTalkLine>> lines_;
    bool shown_ = false;
    std::int64_t maxId_ = 0;
    std::set<std::string> systemSeen_;
};

}  // namespace brast::gui::chat
