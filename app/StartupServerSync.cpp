/*
 * Lends one gateway client and one set of popups to the shared save manager for this object's
 * lifetime. run() starts the registration, and its callback starts the comparison, so the two stay
 * in that order.
 */
#include "app/StartupServerSync.hpp"

#include "brast/gui/GUICloudSaveUi.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/gui/SavedGamesRestore.hpp"
#include "i18n/I18n.hpp"
#include "net/CloudSaveMgr.hpp"
#include "net/DeviceRegistration.hpp"
#include "net/GameServerSettings.hpp"
#include "net/GatewayClient.hpp"

namespace app {

StartupServerSync::StartupServerSync()
    : gateway_(net::GameServerSettings::makeClient()), ui_(std::make_shared<brast::gui::GUICloudSaveUi>()) {
    auto& copy = net::CloudSaveMgr::gI();
    copy.setGateway(gateway_);
    copy.setUi(ui_);
    brast::gui::SavedGamesRestore::set(ui_.get());
}

StartupServerSync::~StartupServerSync() {
    // The restore is a bare pointer, so it must not outlive ui_; one that somebody else has set
    // since is left alone.
    if (brast::gui::SavedGamesRestore::gI() == ui_.get()) brast::gui::SavedGamesRestore::set(nullptr);
    auto& copy = net::CloudSaveMgr::gI();
    copy.setUi(nullptr);
    copy.setGateway(nullptr);
}

void StartupServerSync::run() {
    // The wait popup without a text; the comparison takes it over with its own message.
    ui_->openWait("");
    net::DeviceRegistration::registerDevice(gateway_, false,
                                            [this](bool answered) { onConnected(answered); });
}

void StartupServerSync::onConnected(bool answered) {
    checked_ = true;
    // Has to precede the check, whose failure it quiets.
    if (!answered) ui_->quietNextCheckFailure(net::GameServerSettings::isConfigured());
    net::CloudSaveMgr::gI().checkServerBetter(true);
    brast::gui::PopupYesNo::notice(i18n::I18n::tr(CHANGELOG_KEY));
}

}  // namespace app
