#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "brast/gui/chat/AChatPanel.hpp"
#include "platform/events/Listener.hpp"

namespace brast::gui::chat {

// The match's panel, shown and hidden by the match's status bar: the match's talk zone and its input,
// which the bar calls `mcTalkZone` (the part shown with the input). Every plain line goes to the
// opponent.
//
// A line that comes in shows the panel (without its input) for SHOW_BASE_MS plus SHOW_MS_PER_CHAR a
// character of the line, counted on the game's clock; the panel then hides unless its input is
// shown, which cancels the countdown. Enter on a line sends it; Enter on an empty field opens or
// closes the panel with its input. A line the server refuses is told as a red system line.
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
    ~ChatPanelA() override;
    void init() override;
    void destroy() override;

    // How long a line keeps the panel shown.
    static int showMsFor(const std::string& msg) {
        return SHOW_BASE_MS + SHOW_MS_PER_CHAR * static_cast<int>(msg.size());
    }

    // How the panel is shown and hidden (the status bar's): show or hide, with its input or not.
    std::function<void(bool show, bool withInput)> showChat;
    // Opens or closes the panel with its input (the status bar's chat button).
    std::function<void()> toggleChat;

    // The time left before the panel hides (none: it stays as it is).
    std::optional<std::int64_t> hideInMs() const { return hideInMs_; }
    bool inputShown() const;

  private:
    void onLine(const std::string& msg);
    void onFrame();

    std::optional<std::int64_t> hideInMs_;
    std::int64_t lastMs_ = 0;
    platform::Listener frameListener_;
};

}  // namespace brast::gui::chat
