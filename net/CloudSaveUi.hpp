#pragma once
// What the server copy of saves asks of the screens: the wait popup, yes/no questions, notices, the
// connection-failure popup and the way back to the slot choice. The GUI layer gives the game's own;
// texts arrive translated, except the failure popup's message key, which that popup translates and
// completes with its lines about the internet connection.
#include <cstdint>
#include <functional>
#include <string>

namespace net {

class CloudSaveUi {
  public:
    virtual ~CloudSaveUi() = default;

    virtual bool isWaitOpen() const = 0;
    // Opens the wait popup without title.
    virtual void openWait(const std::string& text) = 0;
    // Changes the text of the open wait popup (its cancel button stays).
    virtual void setWaitText(const std::string& text) = 0;
    virtual void closeWait() = 0;

    // A yes/no popup; empty labels keep the popup's own; `wide` asks for the wide buttons.
    virtual void askYesNo(const std::string& text, const std::string& yesLabel, const std::string& noLabel,
                          bool wide, std::function<void(bool yes)> answer) = 0;
    // A notice without buttons, closed by a tap.
    virtual void notice(const std::string& text) = 0;
    // The connection-failure popup with a message key; `closed` runs when it is closed.
    virtual void connectionFailure(const std::string& key, std::function<void()> closed) = 0;

    // Back to the slot choice, which reads the slots anew from the tables.
    virtual void launchChooseSlot() = 0;
    // The character level of an experience total.
    virtual int levelForXp(std::int64_t xpTotal) const = 0;
};

}  // namespace net
