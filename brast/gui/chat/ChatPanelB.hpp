#pragma once

#include "brast/gui/chat/AChatPanel.hpp"

namespace brast::gui::chat {

// The lobby's panel: the players online, the lobby's talk zone and its input (hidden until the first
// batch of lines came). It stands at the bottom edge of the screen.
class ChatPanelB : public AChatPanel {
  public:
    static constexpr const char* SYMBOL = "ChatPanelB";

    // `fromLabel` / `toLabel`: the whisper texts of each way, translated by the lobby.
    ChatPanelB(multiplayer::OnlineSession& session, const std::string& fromLabel, const std::string& toLabel);
    void init() override;
};

}  // namespace brast::gui::chat
