#pragma once
// The one-line chat box under a talk zone: it parses the typed line (ChatCommand), sends it with
// "Ping_sendChat" (escaped by ChatText) and reports a bad command as a red system line of its talk
// zone. A sent line is not shown at once: it comes back with the polling like everybody's. The
// whisper button cycles the line's target through the whisper peers. While the field holds text, key
// presses stop at the input so that the game's hot keys stay quiet; Enter sends.
//
// Art: `mcInput` (holder of the input field `txt`), `btnSend` (with `mcLabel`), `btnWhisper`, `mcBg`.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace net {
class AGatewayClient;
}

namespace platform {
class TextField;
}

namespace brast::multiplayer {
class OnlineSession;
}

namespace brast::gui::chat {

class Chat_TalkZone;

class ChatInput : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "ChatInput";
    static constexpr const char* SEND_ACTION = "Ping_sendChat";
    static constexpr int SEND_ERROR = 111;

    // `talk`: the zone its system lines go to (and whose peers it cycles).
    ChatInput(multiplayer::OnlineSession& session, std::shared_ptr<Chat_TalkZone> talk,
              const std::string& symbol = SYMBOL);
    ~ChatInput() override;

    // Sends one line (escaped) to `target` ("" for everybody); `onError` gets the text of a refusal.
    static void sendChat(net::AGatewayClient& gateway, const std::string& text, const std::string& target,
                         std::function<void(const std::string&)> onError);

    // Wires the clicks and the stage's key-up (once on the stage); writes the default text.
    void start();
    // The send button or Enter.
    void sendTyped();
    // The whisper button.
    void cycleWhisper();
    void destroy();

    std::shared_ptr<platform::TextField> field() const;
    const std::string& defaultText() const { return defaultText_; }
    // What a failed send shows (the lobby's error popup); none: nothing is shown.
    std::function<void(const std::string&)> onSendError;

  protected:
    virtual void send(const std::string& body, const std::string& target);
    virtual void onKeyUp(platform::Event& e);
    void clearDefault();

    multiplayer::OnlineSession& session_;
    std::weak_ptr<Chat_TalkZone> talk_;

  private:
    std::string defaultText_;
    std::string group_;
    bool started_ = false;
    platform::Listener onSend_, onWhisper_, onInputClick_, onKey_;
    std::weak_ptr<platform::DisplayObject> keySource_;
};

}  // namespace brast::gui::chat
