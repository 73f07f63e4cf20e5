/*
 * Adapts the chat input to a match by changing the default target and announcing Enter before the
 * base class handles it.
 */
#include "brast/gui/chat/ChatInputIngame.hpp"

#include "brast/gui/chat/Chat_TalkZone.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/text/TextField.hpp"

namespace brast::gui::chat {

ChatInputIngame::ChatInputIngame(multiplayer::OnlineSession& session, std::shared_ptr<Chat_TalkZone> talk,
                                 std::string opponentName)
    : ChatInput(session, std::move(talk), SYMBOL), opponent_(std::move(opponentName)) {}

void ChatInputIngame::send(const std::string& body, const std::string& target) {
    // "hi" goes to the opponent, while "/w Ann hi" still goes to Ann.
    ChatInput::send(body, target.empty() ? opponent_ : target);
}

void ChatInputIngame::onKeyUp(platform::Event& e) {
    auto* key = dynamic_cast<platform::KeyboardEvent*>(&e);
    // onEnter runs before the base handler, which sends the line and empties the field; afterwards
    // withText would be false. The default text counts as no text.
    if (key && key->keyCode == platform::Keyboard::ENTER && onEnter) {
        auto tf = field();
        const bool withText = tf && !tf->text().empty() && tf->text() != defaultText();
        onEnter(withText);
    }
    ChatInput::onKeyUp(e);
}

}  // namespace brast::gui::chat
