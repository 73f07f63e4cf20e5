#pragma once
// The players online, from the menu polling: one line each with its name and state icon (in a match
// or in the menus; lagging when its last ping is older than the lag threshold). A batch of the same
// length updates the lines in place; another length builds the list again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "brast/gui/chat/AChatLines.hpp"

namespace brast::gui::chat {

class ChatPlayerLine;

class Chat_ListPlayers : public AChatLines {
  public:
    static constexpr const char* SYMBOL = "Chat_ListPlayers";
    static constexpr std::size_t MAX_PLAYERS = 200;

    struct Player {
        std::string name;
        std::int64_t lastPing = 0;
        std::string gameLocation;
    };

    // `pingMs`: the ping period the lag threshold is taken from.
    explicit Chat_ListPlayers(int pingMs);
    ~Chat_ListPlayers() override;

    // ceil(pingMs / 1000 × 1.5 + 2) seconds: 7 with the default 3000 ms.
    static int lagThresholdFor(int pingMs);
    int lagThreshold() const { return lagThreshold_; }

    // One batch: the reply's server time and its "onlinePlayers".
    void updatePlayers(std::int64_t serverTime, const nlohmann::json& players);

    const std::vector<std::shared_ptr<ChatPlayerLine>>& shownLines() const { return lines_; }
    void destroy() override;

  protected:
    double contentBottom() const override;

  private:
    std::vector<std::shared_ptr<ChatPlayerLine>> lines_;
    std::vector<Player> previous_;
    std::vector<bool> previousLag_;
    bool hasPrevious_ = false;
    int lagThreshold_;
};

}  // namespace brast::gui::chat
