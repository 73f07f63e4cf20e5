#pragma once
// The server copy of the saves shown with the game's popups: the wait popup, yes/no questions (wide
// buttons when asked), button-less notices, the connection-failure popup (the message and the line
// about the internet connection, in an error popup) and the way back to the slot choice through the
// flow. It is also the options panel's restore: SavedGamesRestore goes to the server copy manager.
#include <cstdint>
#include <functional>
#include <string>

#include "brast/gui/GUIFlow.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/gui/SavedGamesRestore.hpp"
#include "net/CloudSaveUi.hpp"

namespace brast::gui {

class GUICloudSaveUi : public net::CloudSaveUi, public SavedGamesRestore {
  public:
    static constexpr const char* CHECK_INTERNET_KEY = "_CHECK_INTERNET_CONNECTION";

    // flow: where a fresh slot choice is asked for after a restore (none: nothing), which outlives this;
    // waits: the busy overlay the waits show in, shared with the game's other waits (none: one of its
    // own).
    explicit GUICloudSaveUi(GUIFlow* flow = nullptr, std::shared_ptr<PopupWait::Shared> waits = nullptr)
        : flow_(flow), waits_(waits ? std::move(waits) : std::make_shared<PopupWait::Shared>()) {}

    bool isWaitOpen() const override;
    void openWait(const std::string& text) override;
    void setWaitText(const std::string& text) override;
    void closeWait() override;
    void askYesNo(const std::string& text, const std::string& yesLabel, const std::string& noLabel, bool wide,
                  std::function<void(bool yes)> answer) override;
    void notice(const std::string& text) override;
    void connectionFailure(const std::string& key, std::function<void()> closed) override;
    void launchChooseSlot() override;
    int levelForXp(std::int64_t xpTotal) const override;

    void restoreSavedGames(bool force) override;

    // The next failure of the start-up's check ("_ONLINE_CHECK_FAILED") shows no popup: used when the
    // server did not answer at all, so a game played without a server is not told so at every start.
    // With `report` the failure goes to the error log (a configured server that is down); without it
    // nothing is said (no server was configured, so there was nothing to compare).
    void quietNextCheckFailure(bool report) {
        quietCheck_ = true;
        reportQuietFailure_ = report;
    }

  private:
    GUIFlow* flow_;
    std::shared_ptr<PopupWait::Shared> waits_;
    bool quietCheck_ = false;
    bool reportQuietFailure_ = false;
};

}  // namespace brast::gui
