#pragma once
// One line of the online players' list: the name and the state icon, "fight" while the player is in
// a match (else "online"), followed by "Red" while the player lags (else "Green").
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"

namespace tools::state {
class StateSwitcher;
}

namespace brast::gui::chat {

class ChatPlayerLine : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "ChatPlayerLine";

    ChatPlayerLine();
    ~ChatPlayerLine() override;

    static std::string stateName(bool inMatch, bool lagging);

    void setName(const std::string& name);
    void setState(bool inMatch, bool lagging);
    std::string name() const;
    const std::string& state() const { return state_; }
    void destroy();

  private:
    std::unique_ptr<tools::state::StateSwitcher> icons_;
    std::string state_;
};

}  // namespace brast::gui::chat
