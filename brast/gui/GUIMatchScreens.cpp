/*
 * Shows what a match needs around the play: the waiting box, the end of a wave, the chat panel,
 * the replay and the exit on an error. The exit takes two steps: leaveWithError stores the text
 * and listens for a frame, then onFrame goes to the menu and shows the error.
 */
#include "brast/gui/GUIMatchScreens.hpp"

#include "brast/game/AppFlowMgr.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUIReplayScreen.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupMultiEndWave.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/gui/chat/ChatPanelA.hpp"
#include "i18n/I18n.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace brast::gui {

GUIMatchScreens::GUIMatchScreens(std::function<void()> toMainMenu)
    : toMainMenu_(std::move(toMainMenu)), frames_(std::make_shared<platform::EventDispatcher>()) {
    frameListener_ = platform::makeListener([this](platform::Event&) { onFrame(); });
}

GUIMatchScreens::~GUIMatchScreens() {
    // The listener holds a bare this, so it must not outlive the object.
    frames_->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    if (wait_) wait_->destroy();
}

void GUIMatchScreens::showWaiting(const std::string& text) {
    MatchScreens::showWaiting(text);
    if (text.empty()) {
        if (wait_) wait_->destroy();
        wait_.reset();
        return;
    }
    // The box can be destroyed while wait_ still points to it; only a live one gets the new text,
    // otherwise another is made.
    if (wait_ && !wait_->isDestroyed()) return wait_->changeMsgOnly(text);
    wait_ = std::make_shared<PopupWait>();
    wait_->init(std::nullopt, text);
}

bool GUIMatchScreens::waiting() const {
    return wait_ && !wait_->isDestroyed();
}

void GUIMatchScreens::showEndOfWave(const EndOfWave& wave, std::function<void()> closed) {
    endOfWaves.push_back(wave);
    calls.push_back("end of wave " + std::to_string(wave.waveNumber));
    auto popup = std::make_shared<PopupMultiEndWave>();
    // However the popup closes, the answer is dropped and closed runs, if there is one.
    popup->open(wave, [closed](std::optional<bool>) {
        if (closed) closed();
    });
    endOfWave_ = popup;
}

void GUIMatchScreens::matchStarted(const MatchStart& start) {
    MatchScreens::matchStarted(start);
    auto* hud = GUIIngame::gI();
    if (!session() || !hud) return;
    auto panel = std::make_shared<chat::ChatPanelA>(
        *session(), chat::ChatPanelA::Opponent{start.opponent.id, start.opponent.name},
        i18n::I18n::tr("_MULTI_CHAT_WHISPER", "whispers"), i18n::I18n::tr("_MULTI_CHAT_TO_WHISPER", "To"));
    hud->setChatPanel(panel);
    // Held weakly here, so chatPanel() gives none once the panel is gone or destroyed, and ping
    // replies are then dropped.
    chat_ = panel;
}

std::shared_ptr<chat::ChatPanelA> GUIMatchScreens::chatPanel() const {
    auto panel = chat_.lock();
    return panel && !panel->isDestroyed() ? panel : nullptr;
}

void GUIMatchScreens::onMatchPing(const nlohmann::json& reply) {
    if (auto panel = chatPanel()) panel->onPingReply(reply);
}

std::shared_ptr<multiplayer::ReplayScreen> GUIMatchScreens::replayScreen(
    const std::shared_ptr<game::AGameContent>& game, const std::string& ownName,
    const std::string& opponentName) {
    return std::make_shared<GUIReplayScreen>(game, ownName, opponentName);
}

void GUIMatchScreens::leaveWithError(const std::string& text) {
    MatchScreens::leaveWithError(text);
    showWaiting("");
    // A second error before the next frame replaces the text, so only the last is shown.
    pendingError_ = text;
    frames_->addEventListener(platform::Event::ENTER_FRAME, frameListener_);
}

void GUIMatchScreens::onFrame() {
    // Removed first, so one error leads to one exit. The text is copied and cleared before
    // toMainMenu_ runs; the popup then needs no member of this object.
    frames_->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    if (!pendingError_) return;
    const std::string text = *pendingError_;
    pendingError_.reset();
    if (toMainMenu_) toMainMenu_();
    PopupError::create()->init(text);
}

}  // namespace brast::gui
