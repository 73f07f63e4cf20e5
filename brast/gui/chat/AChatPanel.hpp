#pragma once
// A chat panel: a talk zone, its input and, in the lobby, the list of online players, made from the
// panel's art (the places `mcTalk`, `mcInputPlace` and `mcPlayersPlace` say where each part stands).
// The panel itself ignores the pointer; its parts take it.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/Sprite.hpp"

namespace brast::multiplayer {
class OnlineSession;
}

namespace brast::gui::chat {

class ChatInput;
class Chat_ListPlayers;
class Chat_TalkZone;

class AChatPanel : public platform::Sprite {
  public:
    AChatPanel(const std::string& symbol, multiplayer::OnlineSession& session);
    ~AChatPanel() override;

    // Starts the input (once the panel is on the stage).
    virtual void init();
    virtual void destroy();

    // One reply of the ping: its chat lines (and, in the lobby, its players).
    virtual void onPingReply(const nlohmann::json& reply);

    const std::shared_ptr<Chat_TalkZone>& talkZone() const { return talk_; }
    const std::shared_ptr<ChatInput>& input() const { return input_; }
    const std::shared_ptr<Chat_ListPlayers>& players() const { return players_; }
    bool isDestroyed() const { return destroyed_; }

  protected:
    // Puts `part` where the art's place `placeName` stands, under the name `name`.
    void placePart(const std::shared_ptr<platform::DisplayObject>& part, const std::string& placeName,
                   const std::string& name);
    void refreshOwn();

    multiplayer::OnlineSession& session_;
    std::shared_ptr<Chat_TalkZone> talk_;
    std::shared_ptr<ChatInput> input_;
    std::shared_ptr<Chat_ListPlayers> players_;
    bool destroyed_ = false;
};

}  // namespace brast::gui::chat
