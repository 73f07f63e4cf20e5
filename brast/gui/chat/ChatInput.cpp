/*
 * Turns clicks and Enter into chat calls. Both the send button and Enter reach sendTyped, which
 * parses the field, passes the result to the virtual send and rewrites the field with what the
 * parser kept; sendChat then makes the gateway call, and a refusal comes back through onSendError.
 * start must run once the input is on the stage, and all listeners it adds belong to one group
 * that destroy removes.
 */
#include "brast/gui/chat/ChatInput.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/chat/ChatCommand.hpp"
#include "brast/gui/chat/ChatText.hpp"
#include "brast/gui/chat/Chat_TalkZone.hpp"
#include "brast/multiplayer/OnlineSession.hpp"
#include "i18n/I18n.hpp"
#include "net/AGatewayClient.hpp"
#include "net/PollingRequest.hpp"
#include "net/ServerResult.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"

namespace brast::gui::chat {

using i18n::I18n;

namespace {
// Gives each input its own listener group, so destroying one does not unhook another.
int nextSerial() {
    static int serial = 0;
    return ++serial;
}
}  // namespace

ChatInput::ChatInput(multiplayer::OnlineSession& session, std::shared_ptr<Chat_TalkZone> talk,
                     const std::string& symbol)
    : session_(session), talk_(talk), group_("ChatInput#" + std::to_string(nextSerial())) {
    GUITools::populate(*this, symbol);
    if (auto tf = field()) {
        tf->setType("input");
        tf->setMultiline(false);
        // A UTF-8 character takes at most four bytes, so a quarter of the byte limit keeps even a
        // line of the longest characters within it.
        tf->setMaxChars(static_cast<int>(Chat_TalkZone::MAX_MESSAGE_BYTES / 4));
    }
    if (auto label = GUITools::txt(GUITools::child(*this, "btnSend.mcLabel")))
        label->setText(I18n::tr("_MULTI_CHAT_SEND", "Send"));
    if (auto label = GUITools::txt(GUITools::child(*this, "btnWhisper.mcLabel")))
        label->setText(I18n::tr("_MULTI_CHAT_WHISPER_BTN", "/w"));
}

ChatInput::~ChatInput() = default;

// Looked up anew on each call and null when the art has no such field, so callers check it.
std::shared_ptr<platform::TextField> ChatInput::field() const {
    return GUITools::txt(GUITools::child(*this, "mcInput"));
}

void ChatInput::sendChat(net::AGatewayClient& gateway, const std::string& text, const std::string& target,
                         std::function<void(const std::string&)> onError) {
    gateway.call(
        SEND_ACTION,
        [onError](const nlohmann::json& reply) {
            const bool ok = net::ServerResult::isSuccess(reply);
            // In auto play the outcome is only counted and onError is not called.
            if (tools::GameConfig::autoPlay) {
                ok ? ++net::PollingRequest::chatSendSuccesses : ++net::PollingRequest::chatSendErrors;
                return;
            }
            if (!ok && onError) onError(net::ServerResult::errorText(reply, SEND_ERROR));
        },
        nlohmann::json::array({ChatText::escape(text), target}));
    // The sound does not wait for the reply, so a line refused later has clicked too.
    GUITools::playSound("_clickSend");
}

void ChatInput::start() {
    if (started_) return;
    // Set even when there is no stage yet; a later call would then not add the key listener.
    started_ = true;
    // Kept as translated, because clearDefault and the parser recognise the untouched field by
    // comparing with this exact string.
    defaultText_ = I18n::tr("_MULTI_CHAT_DEFAULTINPUT", "Type here to chat");
    if (auto tf = field()) tf->setText(defaultText_);
    auto& lm = tools::ListenerMgr::gI();
    // Weak, since the input owns these listeners and strong pointers would form a cycle.
    std::weak_ptr<ChatInput> w = std::static_pointer_cast<ChatInput>(sharedFromThis());
    onSend_ = platform::makeListener([w](platform::Event&) {
        if (auto p = w.lock()) p->sendTyped();
    });
    onWhisper_ = platform::makeListener([w](platform::Event&) {
        if (auto p = w.lock()) p->cycleWhisper();
    });
    onInputClick_ = platform::makeListener([w](platform::Event&) {
        if (auto p = w.lock()) p->clearDefault();
    });
    onKey_ = platform::makeListener([w](platform::Event& e) {
        if (auto p = w.lock()) p->onKeyUp(e);
    });
    if (auto b = GUITools::child(*this, "btnSend"))
        lm.addListenerReplace(b, platform::MouseEvent::CLICK, onSend_, group_);
    if (auto b = GUITools::child(*this, "btnWhisper"))
        lm.addListenerReplace(b, platform::MouseEvent::CLICK, onWhisper_, group_);
    if (auto b = GUITools::child(*this, "mcInput"))
        lm.addListenerReplace(b, platform::MouseEvent::CLICK, onInputClick_, group_);
    for (const char* name : {"btnSend", "btnWhisper"})
        if (auto b = GUITools::childAs<platform::Sprite>(*this, name)) {
            b->setButtonMode(true);
            b->setMouseChildren(false);
        }
    if (auto* st = stage()) {
        auto s = st->sharedFromThis();
        keySource_ = s;
        lm.addListenerReplace(std::static_pointer_cast<platform::EventDispatcher>(s),
                              platform::KeyboardEvent::KEY_UP, onKey_, group_);
        // Nothing has the focus at first, so the default text stays until the player clicks the
        // field or presses a button that uses it.
        st->setFocus(nullptr);
    }
}

void ChatInput::clearDefault() {
    auto tf = field();
    if (tf && tf->text() == defaultText_) tf->setText("");
}

void ChatInput::send(const std::string& body, const std::string& target) {
    // A reply may arrive after the input is gone; the error is then dropped. The session must have
    // a gateway by now.
    std::weak_ptr<ChatInput> w = std::static_pointer_cast<ChatInput>(sharedFromThis());
    sendChat(*session_.gateway(), body, target, [w](const std::string& error) {
        if (auto p = w.lock(); p && p->onSendError) p->onSendError(error);
    });
}

void ChatInput::sendTyped() {
    auto tf = field();
    if (!tf) return;
    const auto parsed = ChatCommand::parse(tf->text(), defaultText_);
    // An empty field or the default text is neither sent nor refused, and the field stays as it
    // is.
    if (!parsed.send && !parsed.errorKey) return;
    if (parsed.errorKey) {
        if (auto talk = talk_.lock())
            talk->addSystemLine(I18n::replaceFirst(I18n::tr(*parsed.errorKey), "$X", parsed.errorArg));
    }
    if (parsed.send) send(parsed.body, parsed.target);
    // After "/w Bob hi" the field shows "/w Bob ", ready for another whisper; after a public line
    // it is empty.
    tf->setText(parsed.kept);
    tf->setCaretIndex(tf->length());
}

void ChatInput::cycleWhisper() {
    auto tf = field();
    if (!tf) return;
    if (auto* st = stage()) st->setFocus(tf);
    clearDefault();
    const std::string text = tf->text();
    const std::string prefix = text.substr(0, ChatCommand::commandPrefixLength(text, true));
    const std::string next = session_.whisperPeers.nextPrefix(prefix);
    // If the next prefix is "/w Ann ", "/w Bob hi" loses 7 bytes and becomes "/w Ann hi". If it is
    // the bare "/w ", only the command's 3 bytes are cut, so the typed name stays.
    const std::size_t cut = ChatCommand::commandPrefixLength(text, next != "/w ");
    tf->setText(next + text.substr(cut));
    tf->setCaretIndex(tf->length());
}

void ChatInput::onKeyUp(platform::Event& e) {
    auto tf = field();
    if (!tf) return;
    // Checked before sendTyped, which may empty the field; otherwise the Enter that sends a line
    // would also reach the stage's later listeners.
    if (!tf->text().empty()) e.stopImmediatePropagation();
    auto* key = dynamic_cast<platform::KeyboardEvent*>(&e);
    if (!key || key->keyCode != platform::Keyboard::ENTER) return;
    sendTyped();
    if (stage()) stage()->setFocus(tf);
    // Enter on the default text sends nothing, but leaves the field focused and empty for typing.
    clearDefault();
}

void ChatInput::destroy() {
    // The key listener sits on the stage, which outlives the input, so it has to be removed here.
    tools::ListenerMgr::gI().destroyGroup(group_);
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui::chat
