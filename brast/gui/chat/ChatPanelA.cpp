#include "brast/gui/chat/ChatPanelA.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/chat/ChatInputIngame.hpp"
#include "brast/gui/chat/Chat_ListPlayers.hpp"
#include "brast/gui/chat/Chat_TalkZone.hpp"
#include "brast/multiplayer/OnlineSession.hpp"
#include "platform/events/Event.hpp"
#include "platform/runtime/Runtime.hpp"

namespace brast::gui::chat {

ChatPanelA::ChatPanelA(multiplayer::OnlineSession& session, Opponent opponent, const std::string& fromLabel,
                       const std::string& toLabel)
    : AChatPanel(SYMBOL, session) {
    talk_ = std::make_shared<Chat_TalkZone>(Chat_TalkZone::MATCH_SYMBOL, session.whisperPeers, fromLabel,
                                            toLabel);
    talk_->setOpponent(Chat_TalkZone::Who{opponent.id, opponent.name});
    placePart(talk_, "mcTalk", "mcTalk");
    auto input = std::make_shared<ChatInputIngame>(session, talk_, opponent.name);
    input_ = input;
    // The status bar shows this part with the input.
    placePart(input_, "mcInputPlace", "mcTalkZone");
    // The talk zone and the input go with the panel: they may call it back while it lives.
    talk_->onLineFilled = [this](const std::string& msg) { onLine(msg); };
    input->onEnter = [this](bool withText) {
        if (withText) {
            if (showChat) showChat(true, true);
        } else if (toggleChat) {
            toggleChat();
        }
    };
    // A refused line (to a bot, too fast) is told in red in the talk zone, not in a popup over the map.
    std::weak_ptr<Chat_TalkZone> talk = talk_;
    input->onSendError = [talk](const std::string& error) {
        if (auto t = talk.lock()) t->addSystemLine(error);
    };
    frameListener_ = platform::makeListener([this](platform::Event&) { onFrame(); });
}

ChatPanelA::~ChatPanelA() {
    removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
}

void ChatPanelA::init() {
    AChatPanel::init();
    // The editor's lines go: every line of the match is appended.
    if (talk_) talk_->addChats(nlohmann::json::array());
}

void ChatPanelA::destroy() {
    removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    hideInMs_.reset();
    showChat = nullptr;
    toggleChat = nullptr;
    if (talk_) talk_->onLineFilled = nullptr;
    if (auto input = std::dynamic_pointer_cast<ChatInputIngame>(input_)) input->onEnter = nullptr;
    AChatPanel::destroy();
}

bool ChatPanelA::inputShown() const {
    return input_ && input_->stage() != nullptr;
}

void ChatPanelA::onLine(const std::string& msg) {
    if (isDestroyed()) return;
    hideInMs_ = showMsFor(msg);
    lastMs_ = platform::Runtime::getTimer();
    addEventListener(platform::Event::ENTER_FRAME, frameListener_);
    if (showChat) showChat(true, false);
}

void ChatPanelA::onFrame() {
    if (!hideInMs_) return removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    if (inputShown()) {
        hideInMs_.reset();
        return;
    }
    const std::int64_t now = platform::Runtime::getTimer();
    *hideInMs_ -= now - lastMs_;
    lastMs_ = now;
    if (*hideInMs_ > 0) return;
    hideInMs_.reset();
    if (showChat) showChat(false, true);
}

}  // namespace brast::gui::chat
