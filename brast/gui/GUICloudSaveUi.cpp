/*
 * Shows the waits, questions and failures of the server save copy as popups and passes restore
 * requests on to its manager. The wait methods work on the one PopupWait instance, while questions
 * and errors create their own popup and answer through a callback. What carries over between calls
 * is the quiet flag, set by quietNextCheckFailure() and used up by connectionFailure().
 */
#include "brast/gui/GUICloudSaveUi.hpp"

#include "brast/gui/GUIFlow.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "i18n/I18n.hpp"
#include "net/CloudSaveMgr.hpp"
#include "platform/events/ErrorLog.hpp"

namespace brast::gui {

bool GUICloudSaveUi::isWaitOpen() const {
    auto wait = PopupWait::getInstance();
    return wait && wait->isInitialised() && !wait->isDestroyed();
}

void GUICloudSaveUi::openWait(const std::string& text) {
    auto wait = PopupWait::getOrCreate();
    wait->init(std::nullopt, text);
}

void GUICloudSaveUi::setWaitText(const std::string& text) {
    // Without an open wait the text is dropped; no popup is created for it.
    if (auto wait = PopupWait::getInstance(); wait && !wait->isDestroyed()) wait->changeMsgOnly(text, true);
}

void GUICloudSaveUi::closeWait() {
    if (auto wait = PopupWait::getInstance()) wait->destroy();
}

void GUICloudSaveUi::askYesNo(const std::string& text, const std::string& yesLabel,
                              const std::string& noLabel, bool wide, std::function<void(bool yes)> answer) {
    auto popup = PopupYesNo::create();
    // Labels have to be set before init(). An empty one falls back to its default: "Restore" with
    // an empty second label gives "Restore" and "No".
    if (!yesLabel.empty() || !noLabel.empty() || wide)
        popup->changeButtonsText_beforeInit(yesLabel.empty() ? i18n::I18n::tr("_YES", "Yes") : yesLabel,
                                            noLabel.empty() ? i18n::I18n::tr("_NO", "No") : noLabel, wide);
    popup->init(text, [answer](std::optional<bool> yes) {
        if (answer) answer(yes.value_or(false));
    });
}

void GUICloudSaveUi::notice(const std::string& text) {
    PopupYesNo::notice(text);
}

void GUICloudSaveUi::connectionFailure(const std::string& key, std::function<void()> closed) {
    const bool quiet = quietCheck_ && key == "_ONLINE_CHECK_FAILED";
    // Cleared by whichever failure comes first, also one with another key, so a request for quiet
    // silences at most one popup and does not linger.
    quietCheck_ = false;
    if (quiet) {
        if (reportQuietFailure_)
            platform::ErrorLog::report("GUICloudSaveUi",
                                       "the game server did not answer; the saves were not compared");
        // The caller still gets its callback, since it may be waiting for the failure to be closed
        // before it goes on.
        if (closed) closed();
        return;
    }
    const std::string text = i18n::I18n::tr(key) + "\n" +
                             i18n::I18n::tr(CHECK_INTERNET_KEY, "Please check your internet connection.");
    auto popup = PopupError::create();
    popup->init(text, [closed](std::optional<bool>) {
        if (closed) closed();
    });
}

void GUICloudSaveUi::launchChooseSlot() {
    if (auto* flow = GUIFlow::gI()) flow->launchChooseSlot();
}

int GUICloudSaveUi::levelForXp(std::int64_t xpTotal) const {
    return rules::MathGdrValues::getLevelForXp(xpTotal);
}

void GUICloudSaveUi::restoreSavedGames(bool force) {
    net::CloudSaveMgr::gI().restoreFromServer(force);
}

}  // namespace brast::gui
