/*
 * Watches one address from the frame event: start subscribes and checks at once, onFrame begins
 * another check when the interval has passed, and the probe's answer returns through onStatus,
 * which sends the event on a change. A generation number ties each answer to the run that asked
 * for it.
 */
#include "net/InternetMonitorAir.hpp"

#include "platform/net/HttpClient.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"

namespace net {

InternetMonitorAir::InternetMonitorAir(Probe probe) : probe_(probe ? std::move(probe) : defaultProbe()) {
    if (!probe_) {
        // A HEAD request through an HTTP client of the monitor's own: any reply means reachable.
        http_ = std::make_shared<platform::HttpClient>();
        std::weak_ptr<platform::HttpClient> weak = http_;
        probe_ = [weak](const std::string& url, Answer answer) {
            auto http = weak.lock();
            if (!http) return;
            auto request = platform::HttpRequest::head(url);
            request.timeoutMs = 5000;
            http->send(std::move(request),
                       [answer](const platform::HttpResponse& r) { answer(r.replied()); });
        };
    }
    frameListener_ = platform::makeListener([this](platform::Event&) { onFrame(); });
}

InternetMonitorAir::~InternetMonitorAir() {
    stop();
}

void InternetMonitorAir::setDefaultProbe(Probe probe) {
    defaultProbe_ = std::move(probe);
}

InternetMonitorAir::Probe InternetMonitorAir::defaultProbe() {
    return defaultProbe_;
}

void InternetMonitorAir::start(bool forceRestart) {
    if (running_ && !forceRestart) return;
    // Stopping first drops the old subscription and outdates a check still open: a forced restart
    // in generation 1 goes to 2 in stop and to 3 below.
    stop();
    auto* runtime = platform::Runtime::current();
    if (!runtime) return;
    url_ = tools::GameConfig::getString(PROBE_URL_SETTING, DEFAULT_PROBE_URL);
    running_ = true;
    ++generation_;
    host_ = runtime->stagePtr();
    tools::ListenerMgr::gI().addListener(host_, platform::Event::ENTER_FRAME, frameListener_, GROUP);
    check();
}

void InternetMonitorAir::stop() {
    if (http_) http_->cancelAll();
    if (running_) {
        running_ = false;
        // The ignored answer will not clear this flag, and onFrame starts no check while it is
        // set.
        checking_ = false;
        ++generation_;  // answers of the old check are ignored
    }
    tools::ListenerMgr::gI().destroyGroup(GROUP);
    host_.reset();
}

void InternetMonitorAir::onFrame() {
    if (!running_ || checking_) return;
    if (platform::Runtime::getTimer() - lastCheck_ >= pollIntervalMs) check();
}

void InternetMonitorAir::check() {
    lastCheck_ = platform::Runtime::getTimer();
    if (!probe_) {
        onStatus(generation_, false);
        return;
    }
    checking_ = true;
    std::uint64_t gen = generation_;
    std::weak_ptr<bool> alive = alive_;
    probe_(url_, [this, alive, gen](bool available) {
        if (!alive.expired()) onStatus(gen, available);
    });
}

void InternetMonitorAir::onStatus(std::uint64_t generation, bool available) {
    if (generation != generation_ || !running_) return;
    checking_ = false;
    // The pause counts from the answer, not from the sending: asked at 0 and answered at 700, the
    // next check is due at 2700 with the 2000 ms default.
    lastCheck_ = platform::Runtime::getTimer();
    if (available != internetConnected_) {
        // Stored before the event, so that listeners read the new state. A first answer of "not
        // reachable" equals the initial value and sends nothing.
        internetConnected_ = available;
        dispatchEvent(platform::Event(CHANGED));
    }
}

}  // namespace net
