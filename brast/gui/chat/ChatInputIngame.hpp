#pragma once
#include <functional>
#include <memory>
#include <string>

#include "brast/gui/chat/ChatInput.hpp"

namespace brast::gui::chat {

// The match's input: a plain line goes to the opponent; Enter on an empty field opens and closes the
// match panel through `toggle`.
class ChatInputIngame : public ChatInput {
  public:
    static constexpr const char* SYMBOL = "ChatInputIngame";

    ChatInputIngame(multiplayer::OnlineSession& session, std::shared_ptr<Chat_TalkZone> talk,
                    std::string opponentName);

    // Shows the panel with its input (true) or toggles it (false: Enter on an empty field).
    std::function<void(bool withText)> onEnter;

  protected:
    void send(const std::string& body, const std::string& target) override;
    void onKeyUp(platform::Event& e) override;

  private:
    std::string opponent_;
};

}  // namespace brast::gui::chat
