#pragma once
// One line of a talk zone: a public line "[name] : text", a whisper received or sent (in magenta,
// with the lobby's whisper labels), or a system line (the text alone, in red). Its height follows
// its text.
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"

namespace platform {
class TextField;
}

namespace brast::gui::chat {

class ChatTalkLine : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "ChatTalkLine";
    static constexpr std::uint32_t WHISPER_COLOUR = 0xFF00FF;
    static constexpr std::uint32_t SYSTEM_COLOUR = 0xFF0000;

    ChatTalkLine();

    void setPublic(const std::string& name, const std::string& text);
    void setSystem(const std::string& text);
    // `fromLabel` / `toLabel`: the translated "whispers" texts of each way.
    void setWhisper(const std::string& name, const std::string& text, bool sentByMe,
                    const std::string& label);

    std::string text() const;
    std::uint32_t colour() const { return colour_; }
    // The text's height plus 5.
    double lineHeight() const;
    void destroy();

  private:
    void write(const std::string& text, std::uint32_t colour);
    std::shared_ptr<platform::TextField> field() const;

    std::uint32_t colour_ = 0;
    std::uint32_t artColour_ = 0;
};

}  // namespace brast::gui::chat
