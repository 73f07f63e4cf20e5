/*
 * Measures the time between frames and shows rates, averages and memory in the text fields of the
 * panel's art. Creation fills the panel from its symbol and then registers stage listeners, so
 * measuring starts when the panel enters the stage and stops when it leaves. While it measures,
 * each frame feeds two sliding windows that keep a running sum beside their list of intervals. The
 * latest figures are static and stay readable without a panel. Destruction ends measuring for good
 * and frees the single instance slot.
 */
#include "app/FpsPanel.hpp"

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace app {

namespace {

// These are instance names in the art; init() leaves the mouse on for them, and start() and stop()
// look the buttons up by the same names.
constexpr const char* kButtons[] = {"reset_btn", "frameRateUp_btn", "frameRateDown_btn"};

std::string figure(double v) {
    char buf[32];
    // Trailing zeros are dropped and six significant digits kept: 60.0 gives "60" and 58.82 gives
    // "58.82".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Resident memory of the process in bytes (0 where it cannot be read).
double memoryInUse() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // The file counts in pages: 25600 resident pages of 4096 bytes are 104857600 bytes, which the
    // panel shows as 100.
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

FpsPanel::FpsPanel() {
    if (current_) throw std::logic_error("singleton");
    current_ = this;
}

FpsPanel::~FpsPanel() {
    // The slot is cleared only if it is still this panel's, as a successor may have been made
    // after destroyPanel().
    if (current_ == this) current_ = nullptr;
}

std::shared_ptr<FpsPanel> FpsPanel::create() {
    auto panel = std::make_shared<FpsPanel>();
    // Kept out of the constructor because init() calls sharedFromThis(), which needs a shared
    // pointer to own the panel already. With the fps switch off, the returned panel is already
    // destroyed.
    panel->init();
    return panel;
}

void FpsPanel::resetForTests() {
    if (current_) current_->destroyPanel();
    current_ = nullptr;
    fps = fpsA = fpsB = 0;
    lowFpsThreshold = 24;
}

std::shared_ptr<platform::TextField> FpsPanel::field(const char* name) const {
    return std::dynamic_pointer_cast<platform::TextField>(getChildByName(name));
}

void FpsPanel::show(const char* fieldName, double v) const {
    // A field missing from the art, or one that is no text field, is skipped.
    if (auto tf = field(fieldName)) tf->setText(figure(v));
}

void FpsPanel::init() {
    platform::AssetLibrary::gI().populate(*this, SYMBOL);
    // Only the three buttons and the frame-rate field take the mouse; nothing takes the keyboard focus.
    setTabEnabled(false);
    for (int i = 0; i < numChildren(); ++i) {
        auto child = getChildAt(i);
        const std::string name = child->name();
        bool live = name == "frameRate_txt";
        for (const char* b : kButtons) live = live || name == b;
        if (auto io = std::dynamic_pointer_cast<platform::InteractiveObject>(child)) io->setTabEnabled(false);
        if (!live) tools::Tools::disableMouseTree(*child);
    }
    // No listener exists yet at this point, so taking the panel down only has to mark it destroyed
    // and free the instance slot.
    if (!tools::GameConfig::fps) {
        destroyPanel();
        return;
    }
    reset();
    // The panel owns these listeners, so a strong pointer inside them would form a cycle and keep
    // it alive forever.
    std::weak_ptr<FpsPanel> w = std::static_pointer_cast<FpsPanel>(sharedFromThis());
    auto on = [w](void (FpsPanel::*fn)()) {
        return platform::makeListener([w, fn](platform::Event&) {
            if (auto p = w.lock()) ((*p).*fn)();
        });
    };
    onAdded_ = on(&FpsPanel::start);
    onRemoved_ = on(&FpsPanel::stop);
    onFrame_ = on(&FpsPanel::onFrame);
    onReset_ = on(&FpsPanel::reset);
    onUp_ = platform::makeListener([w](platform::Event&) {
        if (auto p = w.lock(); p && p->stage()) p->stage()->setFrameRate(p->stage()->frameRate() + 1);
    });
    onDown_ = platform::makeListener([w](platform::Event&) {
        // The rate never goes below 1, however often the button is clicked.
        if (auto p = w.lock(); p && p->stage())
            p->stage()->setFrameRate(std::max(1.0, p->stage()->frameRate() - 1));
    });
    onRateText_ = platform::makeListener([w](platform::Event&) {
        auto p = w.lock();
        auto tf = p ? p->field("frameRate_txt") : nullptr;
        if (!tf || !p->stage()) return;
        try {
            // Leading digits are enough, so "30x" sets 30; text without a number throws and, like
            // 0 or a negative value, leaves the rate alone.
            const int rate = std::stoi(tf->text());
            if (rate > 0) p->stage()->setFrameRate(rate);
        } catch (const std::exception&) {
            // Not a number: the rate stays.
        }
    });
    auto& lm = tools::ListenerMgr::gI();
    lm.addListenerReplace(sharedFromThis(), platform::Event::ADDED_TO_STAGE, onAdded_, TAG);
    lm.addListenerReplace(sharedFromThis(), platform::Event::REMOVED_FROM_STAGE, onRemoved_, TAG);
    // Covers a panel already on the stage, for which no added event would come.
    if (stage()) start();
}

void FpsPanel::start() {
    // A repeated start is ignored, and a destroyed panel can't begin measuring again.
    if (measuring_ || destroyed_) return;
    measuring_ = true;
    auto& lm = tools::ListenerMgr::gI();
    lm.addListenerReplace(sharedFromThis(), platform::Event::ENTER_FRAME, onFrame_, TAG);
    if (auto b = getChildByName("reset_btn"))
        lm.addListenerReplace(b, platform::MouseEvent::CLICK, onReset_, TAG);
    if (auto b = getChildByName("frameRateUp_btn"))
        lm.addListenerReplace(b, platform::MouseEvent::CLICK, onUp_, TAG);
    if (auto b = getChildByName("frameRateDown_btn"))
        lm.addListenerReplace(b, platform::MouseEvent::CLICK, onDown_, TAG);
    if (auto tf = field("frameRate_txt"))
        lm.addListenerReplace(tf, platform::Event::CHANGE, onRateText_, TAG);
}

void FpsPanel::stop() {
    if (!measuring_) return;
    measuring_ = false;
    auto& lm = tools::ListenerMgr::gI();
    // Removal passes the same listener objects that start() registered, which is why they are kept
    // as members.
    lm.removeListener(sharedFromThis(), platform::Event::ENTER_FRAME, onFrame_, TAG);
    if (auto b = getChildByName("reset_btn"))
        lm.removeListener(b, platform::MouseEvent::CLICK, onReset_, TAG);
    if (auto b = getChildByName("frameRateUp_btn"))
        lm.removeListener(b, platform::MouseEvent::CLICK, onUp_, TAG);
    if (auto b = getChildByName("frameRateDown_btn"))
        lm.removeListener(b, platform::MouseEvent::CLICK, onDown_, TAG);
    if (auto tf = field("frameRate_txt")) lm.removeListener(tf, platform::Event::CHANGE, onRateText_, TAG);
}

void FpsPanel::destroyPanel() {
    if (destroyed_) return;
    // The registry may hold the last reference to the panel (as a listener's target): it lives to the end.
    const auto keep = weak_from_this().lock();
    // Runs before the group is destroyed and the panel leaves its parent, while the children can
    // still be found by name.
    stop();
    destroyed_ = true;
    tools::ListenerMgr::gI().destroyGroup(TAG);
    if (auto* p = parent()) p->removeChild(this);
    if (current_ == this) current_ = nullptr;
}

void FpsPanel::setShortWindowSize(double size) {
    // The reset is needed because onFrame() drops just one interval per frame: shrinking a full
    // window from 100 to 20 would otherwise leave about 100 intervals in a sum divided as 20
    // frames.
    shortWindow_ = std::max(1, static_cast<int>(std::floor(size)));
    reset();
}

void FpsPanel::setLongWindowSize(double size) {
    longWindow_ = std::max(1, static_cast<int>(std::floor(size)));
    reset();
}

int FpsPanel::decimals() const {
    // Counts the zeros of the power of ten: the factor 100 prints as three characters, giving 2
    // decimals.
    return static_cast<int>(std::to_string(static_cast<long long>(factor_)).size()) - 1;
}

void FpsPanel::setDecimals(int digits) {
    factor_ = std::pow(10.0, digits);
}

double FpsPanel::rounded(double v) const {
    // With the factor 100, a 17 ms frame gives 58.8235, which becomes 5882 and then 58.82.
    return std::round(v * factor_) / factor_;
}

void FpsPanel::reset() {
    shortList_.clear();
    longList_.clear();
    shortSum_ = longSum_ = 0;
    maxN_ = 0;
    // The lowest rate starts here and can only fall, so rates above 120 never show in it.
    warning_ = 120;
    if (auto tf = field("fpsA_txt")) tf->setText("wait");
    if (auto tf = field("fpsB_txt")) tf->setText("wait");
}

void FpsPanel::onFrame() {
    const double now = static_cast<double>(platform::Runtime::getTimer());
    // At least 1 ms is assumed, which avoids a division by zero and caps the instant rate at 1000.
    const double d = std::max(1.0, now - lastFrameMs_);
    fps = rounded(1000.0 / d);
    shortList_.push_back(d);
    longList_.push_back(d);
    shortSum_ += d;
    longSum_ += d;
    // The first interval after a reset is left out of the extremes; on a new panel it runs from
    // time 0 and not from a previous frame.
    if (shortList_.size() > 1) {
        warning_ = std::min(warning_, fps);
        maxN_ = std::max(maxN_, fps);
        show("min_txt", warning_);
        show("max_txt", maxN_);
    }
    // The average appears once the window overflows, at frame 21 for a window of 20. The oldest
    // interval leaves first, so a new panel's oversized first one is never averaged. Twenty
    // intervals of 20 ms sum to 400, giving 1000 * 20 / 400 = 50.
    if (shortList_.size() > static_cast<std::size_t>(shortWindow_)) {
        shortSum_ -= shortList_.front();
        shortList_.pop_front();
        fpsA = rounded(1000.0 * shortWindow_ / shortSum_);
        show("fpsA_txt", fpsA);
    }
    if (longList_.size() > static_cast<std::size_t>(longWindow_)) {
        longSum_ -= longList_.front();
        longList_.pop_front();
        fpsB = rounded(1000.0 * longWindow_ / longSum_);
        show("fpsB_txt", fpsB);
    }
    // Stored on every frame and untouched by reset(), so the first interval after a reset still
    // starts at the previous frame.
    lastFrameMs_ = now;
    show("fps_txt", fps);
    if (auto* s = stage()) show("frameRate_txt", s->frameRate());
    show("memory_txt", std::floor(memoryInUse() / 1048576.0));
}

}  // namespace app
