/*
 * Shows a message by adding itself to a remembered container and removes itself when its time is
 * up, so having a parent means being shown. init() must run while it has a parent, because it
 * keeps that container for later messages. showMessage() sets the time left, and onFrame() counts
 * it down by the runtime timer.
 */
#include "brast/gui/GUIToast.hpp"

#include "brast/gui/GUITools.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "utils/Utf8.hpp"

namespace brast::gui {

using tools::ListenerMgr;

namespace {
// Gives each toast its own listener group, so destroying one leaves the others' listeners alone.
int nextToastSerial() {
    static int serial = 0;
    return ++serial;
}
}  // namespace

GUIToast::GUIToast() : group_("GUIToast#" + std::to_string(nextToastSerial())) {
    setName("toast");
    GUITools::populate(*this, SYMBOL);
    tools::Tools::disableMouseTree(*this);
}

GUIToast::~GUIToast() = default;

int GUIToast::durationOf(const std::string& text) {
    // A text of 20 characters stays 1000 + 30 * 20 = 1600 ms.
    return BASE_MS + MS_PER_CHARACTER * static_cast<int>(utils::Utf8::length(text));
}

void GUIToast::init() {
    auto* p = parent();
    if (!p) return;
    container_ = std::static_pointer_cast<platform::DisplayObjectContainer>(p->sharedFromThis());
    GUITools::centreOnStage(*this, *p);
    hide();
}

std::string GUIToast::text() const {
    auto tf = GUITools::txt(GUITools::child(*this, "mcValue"));
    return tf ? tf->text() : std::string();
}

void GUIToast::showMessage(const std::string& message) {
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcValue"))) tf->setText(message);
    timeLeft_ = durationOf(message);
    // Restarting from now keeps the time spent hidden out of the first frame's step.
    lastFrame_ = platform::Runtime::getTimer();
    if (auto box = container_.lock()) box->addChild(sharedFromThis());
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    if (!onFrame_)
        onFrame_ = platform::makeListener([self](platform::Event&) {
            if (auto me = std::static_pointer_cast<GUIToast>(self.lock())) me->onFrame();
        });
    ListenerMgr::gI().addListenerReplace(this, platform::Event::ENTER_FRAME, onFrame_, group_);
    listening_ = true;
}

void GUIToast::onFrame() {
    const std::int64_t now = platform::Runtime::getTimer();
    // The step is the real time since the last frame, so a slow frame takes more off.
    if (timeLeft_ > 0) timeLeft_ -= static_cast<int>(now - lastFrame_);
    lastFrame_ = now;
    if (timeLeft_ <= 0) hide();
}

void GUIToast::hide() {
    // The listener goes even when there is no parent, and the flag makes a repeated hide()
    // harmless.
    if (listening_) ListenerMgr::gI().removeListener(this, platform::Event::ENTER_FRAME, onFrame_, group_);
    listening_ = false;
    if (auto* p = parent()) p->removeChild(this);
}

void GUIToast::destroy() {
    hide();
    ListenerMgr::gI().destroyGroup(group_);
    container_.reset();
}

}  // namespace brast::gui
