#pragma once
#include <cstdint>
#include <string>

#include "brast/gui/chat/AChatPanel.hpp"

namespace brast::gui::chat {

// The match's panel, shown and hidden by the match's status bar: the match's talk zone and its input,
// which the bar calls `mcTalkZone` (the part shown with the input). Every plain line goes to the
// opponent.
class ChatPanelA : public AChatPanel {
  public:
    static constexpr const char* SYMBOL = "ChatPanelA";
    static constexpr int SHOW_BASE_MS = 2400;
    static constexpr int SHOW_MS_PER_CHAR = 60;

    struct Opponent {
        std::int64_t id = 0;
        std::string name;
    };
    ChatPanelA(multiplayer::OnlineSession& session, Opponent opponent, const std::string& fromLabel,
               const std::string& toLabel);
    void init() override;

    // How long a line keeps the panel shown.
    static int showMsFor(const std::string& msg) {
        return SHOW_BASE_MS + SHOW_MS_PER_CHAR * static_cast<int>(msg.size());
    }
};

}  // namespace brast::gui::chat
