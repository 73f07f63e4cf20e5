/*
 * Assembles the lobby chat from three parts placed on named spots of its art, then drops the whole
 * panel to the bottom of the visible area if it has a parent when init runs.
 */
#include "brast/gui/chat/ChatPanelB.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/chat/ChatInput.hpp"
#include "brast/gui/chat/Chat_ListPlayers.hpp"
#include "brast/gui/chat/Chat_TalkZone.hpp"
#include "brast/multiplayer/OnlineSession.hpp"

namespace brast::gui::chat {

ChatPanelB::ChatPanelB(multiplayer::OnlineSession& session, const std::string& fromLabel,
                       const std::string& toLabel)
    : AChatPanel(SYMBOL, session) {
    players_ = std::make_shared<Chat_ListPlayers>(session.periods().pingMs);
    placePart(players_, "mcPlayersPlace", "mcPlayers");
    talk_ = std::make_shared<Chat_TalkZone>(Chat_TalkZone::LOBBY_SYMBOL, session.whisperPeers, fromLabel,
                                            toLabel);
    placePart(talk_, "mcTalk", "mcTalk");
    input_ = std::make_shared<ChatInput>(session, talk_);
    placePart(input_, "mcInputPlace", "mcInput");
    // The input waits for the first lines.
    input_->setVisible(false);
    // The callback is stored in the talk zone, so it holds the input weakly and does nothing once
    // the input is gone.
    std::weak_ptr<ChatInput> in = input_;
    talk_->onFirstBatch = [in] {
        if (auto i = in.lock()) i->setVisible(true);
    };
}

void ChatPanelB::init() {
    // At the bottom edge of the screen.
    if (auto* p = parent()) {
        // With 600 visible and the panel's bottom at 550 in its parent, y grows by 50.
        const double visible = GUITools::visibleHeightIn(*p);
        const auto b = getBounds(p);
        setY(y() + (visible - (b.y + b.height)));
    }
    AChatPanel::init();
}

}  // namespace brast::gui::chat
