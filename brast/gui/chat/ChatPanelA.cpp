#include "brast/gui/chat/ChatPanelA.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/chat/ChatInputIngame.hpp"
#include "brast/gui/chat/Chat_ListPlayers.hpp"
#include "brast/gui/chat/Chat_TalkZone.hpp"
#include "brast/multiplayer/OnlineSession.hpp"

namespace brast::gui::chat {

ChatPanelA::ChatPanelA(multiplayer::OnlineSession& session, Opponent opponent, const std::string& fromLabel,
                       const std::string& toLabel)
    : AChatPanel(SYMBOL, session) {
    talk_ = std::make_shared<Chat_TalkZone>(Chat_TalkZone::MATCH_SYMBOL, session.whisperPeers, fromLabel,
                                            toLabel);
    talk_->setOpponent(Chat_TalkZone::Who{opponent.id, opponent.name});
    placePart(talk_, "mcTalk", "mcTalk");
    input_ = std::make_shared<ChatInputIngame>(session, talk_, opponent.name);
    // The status bar shows this part with the input.
    placePart(input_, "mcInputPlace", "mcTalkZone");
}

void ChatPanelA::init() {
    AChatPanel::init();
    // The editor's lines go: every line of the match is appended.
    if (talk_) talk_->addChats(nlohmann::json::array());
}

}  // namespace brast::gui::chat
