#pragma once
// The start-up's talk with the game server, once the slot choice is up: a wait popup, the device's
// registration, then (answered or not) the comparison of the local saves with the server's copy and the
// change-log notice. Neither the registration nor the comparison ever holds the player up: without a
// server both fail quietly (the error log says so only for a server that the configuration names) and
// the slot choice stays usable.
//
// It also joins the server copy to the screens: the game's popups for it, and the options panel's
// restore.
#include <memory>

#include "brast/gui/PopupWait.hpp"

namespace net {
class GatewayClient;
}

namespace brast::gui {
class GUICloudSaveUi;
class GUIFlow;
}  // namespace brast::gui

namespace app {

class StartupServerSync {
  public:
    static constexpr const char* CHANGELOG_KEY = "_CHANGELOG_V1000014";

    // Gives the server copy manager its gateway client and popups; ui() is the restore the options
    // panel asks. flow: where a fresh slot choice is asked for after a restore (it outlives this);
    // waits: the busy overlay shared with the game's other waits (none: one of its own).
    explicit StartupServerSync(brast::gui::GUIFlow* flow = nullptr,
                               std::shared_ptr<brast::gui::PopupWait::Shared> waits = nullptr);
    ~StartupServerSync();
    StartupServerSync(const StartupServerSync&) = delete;
    StartupServerSync& operator=(const StartupServerSync&) = delete;

    // The server step of the flow's start (after the slot choice is shown).
    void run();

    const std::shared_ptr<brast::gui::GUICloudSaveUi>& ui() const { return ui_; }
    // The registration has answered (or failed) and the comparison was asked.
    bool checked() const { return checked_; }

  private:
    void onConnected(bool answered);

    std::shared_ptr<net::GatewayClient> gateway_;
    std::shared_ptr<brast::gui::GUICloudSaveUi> ui_;
    bool checked_ = false;
};

}  // namespace app
