/*
 * Turns a chat message into one formatted, coloured text line: each setter builds its string and
 * hands it to write, which also fits the field's height so that the talk zone can stack lines by
 * lineHeight.
 */
#include "brast/gui/chat/ChatTalkLine.hpp"

#include "brast/gui/GUITools.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::chat {

ChatTalkLine::ChatTalkLine() {
    GUITools::populate(*this, SYMBOL);
    tools::Tools::disableMouseTree(*this);
    // The art's own colour is kept for public lines, since write replaces the field's colour.
    if (auto tf = field()) artColour_ = tf->textColor();
    colour_ = artColour_;
}

std::shared_ptr<platform::TextField> ChatTalkLine::field() const {
    return GUITools::txt(GUITools::child(*this, "mcText"));
}

void ChatTalkLine::write(const std::string& text, std::uint32_t colour) {
    colour_ = colour;
    auto tf = field();
    if (!tf) return;
    tf->setText(text);
    tf->setTextColor(colour);
    // Measured after setText, because the height depends on the new text. lineHeight adds the same
    // 5, and the two must agree.
    tf->setHeight(tf->textHeight() + 5);
}

void ChatTalkLine::setPublic(const std::string& name, const std::string& text) {
    write("[" + name + "] : " + text, artColour_);
}

void ChatTalkLine::setSystem(const std::string& text) {
    write(text, SYSTEM_COLOUR);
}

void ChatTalkLine::setWhisper(const std::string& name, const std::string& text, bool sentByMe,
                              const std::string& label) {
    // The label leads in a sent whisper and follows the name in a received one.
    if (sentByMe)
        write(label + " [" + name + "] : " + text, WHISPER_COLOUR);
    else
        write("[" + name + "] " + label + " : " + text, WHISPER_COLOUR);
}

std::string ChatTalkLine::text() const {
    auto tf = field();
    return tf ? tf->text() : std::string();
}

double ChatTalkLine::lineHeight() const {
    auto tf = field();
    return tf ? tf->textHeight() + 5 : 0;
}

void ChatTalkLine::destroy() {
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui::chat
