#pragma once
// The registration of a save slot's online account: a name and a password typed into two inputs that
// accept only the account's characters (AccountRules), checked for their lengths and the forbidden
// names before anything is sent, then registered with the server. Refusals and the server's failures
// are shown inside the popup, which stays open with what was typed; only an account the server
// accepted is stored in the slot (with the slot's game in progress cleared, in one transaction), and
// the answer is then true. Cancel answers false.
//
// In the developers' auto-play mode (developer builds only) it sends itself at once with the
// program's identifier and the auto-play password, and retries once with a number added.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "brast/gui/APopup.hpp"

namespace net {
class AGatewayClient;
}

namespace brast::game {
class HumanPlayer;
}

namespace brast::gui {

class PopupWait;

class PopupMultiRegister : public APopup {
  public:
    static constexpr const char* SYMBOL = "PopupMultiRegister";
    static constexpr const char* ACTION = "Register_registerNewPlayer";
    static constexpr int UNHANDLED_ERROR = 2;
    static constexpr int AUTO_RETRIES = 1;
    static constexpr const char* AUTO_PASSWORD_SETTING = "autoPlayPassword";

    // `player`: the slot's player, given the account once the server took it; `deviceId`: sent with it.
    PopupMultiRegister(std::shared_ptr<net::AGatewayClient> gateway, game::HumanPlayer* player,
                       std::string deviceId);
    ~PopupMultiRegister() override;

    // Opens it; `answer(true)` once the account is made and stored, `answer(false)` on Cancel.
    void open(const std::string& text, std::function<void(bool)> answer,
              const std::optional<std::string>& title = std::nullopt);

    // Empties an input of the account popups and lets it take only the account's characters.
    static void prepareInput(const platform::DisplayObject& popup, const char* name, bool password);
    // The refusal text of a name and password, or none when they may be sent.
    static std::optional<std::string> refusal(const std::string& name, const std::string& password);

    // What the message area shows.
    std::string message() const;
    void setInputs(const std::string& name, const std::string& password);
    // Create, as its button does.
    void pressCreate();
    bool sending() const { return sending_; }

  protected:
    bool keepsOpenOn(bool yes) override;
    void destroy() override;

  private:
    void setMessage(const std::string& text);
    void send(const std::string& name, const std::string& password, bool withWait);
    void onReply(const nlohmann::json& reply);
    bool storeAccount();

    std::shared_ptr<net::AGatewayClient> gateway_;
    game::HumanPlayer* player_;
    std::string deviceId_;
    std::function<void(bool)> answer_;
    std::string login_, pwd_;
    std::shared_ptr<PopupWait> wait_;
    int autoRetries_ = 0;
    bool autoPlay_ = false;
    bool sending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brast::gui
