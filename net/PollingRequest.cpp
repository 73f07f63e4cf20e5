/*
 * Repeats one gateway call with the frame event as its clock. onFrame sends when the interval has
 * passed, send leaves the frame event while the reply is out, and onReply either ends the request
 * through destroy or subscribes again. The static list and the ping slot own the running requests,
 * while the reply callback holds only a weak pointer. An empty action marks a destroyed request,
 * which onFrame, send and onReply test before they act.
 */
#include "net/PollingRequest.hpp"

#include "net/ServerResult.hpp"
#include "platform/events/Event.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"

#include <algorithm>
#include <cmath>

namespace net {

std::shared_ptr<PollingRequest> PollingRequest::create(std::shared_ptr<AGatewayClient> gateway,
                                                       std::shared_ptr<platform::EventDispatcher> host,
                                                       std::string action, Callback callback, Options options,
                                                       nlohmann::json rest) {
    std::shared_ptr<PollingRequest> self(new PollingRequest());
    if (options.pingMode) {
        if (pingRequest_)
            tools::Assert::raise(
                "PollingRequest::PollingRequest made in ping mode while there is already one", 2);
        pingRequest_ = self;
    } else {
        // Ping requests are not in this list and do not count. The limit comes from the new
        // request's own options: with one request registered, the default of 1 already raises the
        // assertion.
        if (instances_.size() >= static_cast<std::size_t>(std::max(0, options.maxInstances)))
            tools::Assert::raise("PollingRequest::PollingRequest already too many instances (" +
                                     std::to_string(instances_.size()) + " for at most " +
                                     std::to_string(options.maxInstances) + ")",
                                 2);
        instances_.push_back(self);
    }
    self->gateway_ = std::move(gateway);
    self->host_ = std::move(host);
    self->action_ = std::move(action);
    // The arguments must be an array, so a lone value is wrapped: 7 becomes [7].
    self->rest_ = rest.is_array() ? std::move(rest) : nlohmann::json::array({rest});
    self->callback_ = std::move(callback);
    self->pingMode_ = options.pingMode;
    self->baseInterval_ = std::max(1, options.intervalMs);
    self->interval_ = self->baseInterval_;
    // A negative time-out stays negative here, which onFrame takes as "never"; 300 s becomes
    // 300000 ms.
    self->timeoutMs_ = static_cast<std::int64_t>(options.timeoutS) * 1000;
    self->createdAt_ = self->lastSend_ = platform::Runtime::getTimer();
    self->frameListener_ =
        platform::bindListener(std::weak_ptr<PollingRequest>(self), &PollingRequest::onFrame);
    self->subscribe(false);
    return self;
}

PollingRequest::~PollingRequest() = default;

void PollingRequest::subscribe(bool replace) {
    // Without a host no frame arrives, and the request sends only through sendNow.
    if (!host_) return;
    if (replace)
        tools::ListenerMgr::gI().addListenerReplace(host_, platform::Event::ENTER_FRAME, frameListener_,
                                                    GROUP);
    else
        tools::ListenerMgr::gI().addListener(host_, platform::Event::ENTER_FRAME, frameListener_, GROUP);
}

void PollingRequest::unsubscribe() {
    if (host_)
        tools::ListenerMgr::gI().removeListener(host_, platform::Event::ENTER_FRAME, frameListener_, GROUP);
}

void PollingRequest::onFrame() {
    if (!action_) return;
    std::int64_t now = platform::Runtime::getTimer();
    // A due send goes before the time-out test. The comparison is strict: with interval 500 and a
    // last send at 1000, the send is due from 1501.
    if (!waiting_ && now - lastSend_ > interval_) {
        send();
    } else if (timeoutMs_ >= 0 && now - createdAt_ > timeoutMs_) {
        // destroy drops the list's reference and clears callback_, so both are held locally. The
        // request is still registered while the callback runs, and a new one made inside it counts
        // this one against its limit.
        auto self = shared_from_this();
        Callback cb = callback_;
        nlohmann::json reply = {{"success", false}, {"reason", timeoutKey}};
        if (cb) cb(reply);
        destroy();
    }
}

void PollingRequest::send() {
    if (!action_ || !gateway_) return;
    unsubscribe();
    // Also the start of the answer time that onReply measures to adapt the interval.
    lastSend_ = platform::Runtime::getTimer();
    waiting_ = true;
    std::weak_ptr<PollingRequest> weak = weak_from_this();
    gateway_->call(
        *action_,
        [weak](const nlohmann::json& reply) {
            if (auto self = weak.lock()) self->onReply(reply);
        },
        rest_);
}

void PollingRequest::sendNow() {
    send();
}

// Moves the last send into the past instead of changing the interval: with interval 1000 and
// fraction 0.1 it lies 900 ms back, so about 100 ms remain. The interval itself stays as it was
// for later rounds.
void PollingRequest::hurry(double fraction) {
    lastSend_ =
        platform::Runtime::getTimer() - static_cast<std::int64_t>(std::trunc(interval_ * (1.0 - fraction)));
}

std::int64_t PollingRequest::remainingMs() const {
    return timeoutMs_ - (platform::Runtime::getTimer() - createdAt_);
}

// With base 500 and interval 500, an answer of 3000 ms gives 1000, as 3000 is not above 1000 +
// 2000; one of 3600 ms takes both extra steps and gives 2000. An answer no slower than the
// interval takes off half a base: 2000 becomes 1750, and 600 would become 350 but is held at 500.
int PollingRequest::adaptedInterval(int interval, int base, std::int64_t answerMs) {
    const double cap = INTERVAL_CAP_FACTOR * base;
    if (answerMs > interval) {
        if (interval < cap) {
            interval += base;
            for (int i = 0; i < 2 && interval < cap && answerMs > interval + 4LL * base; ++i)
                interval += base;
        }
    } else if (interval > base) {
        interval = static_cast<int>(std::trunc(interval - base / 2.0));
        if (interval < base) interval = base;
    }
    return interval;
}

void PollingRequest::onReply(const nlohmann::json& reply) {
    waiting_ = false;
    if (!action_) return;
    auto self = shared_from_this();
    std::int64_t now = platform::Runtime::getTimer();
    if (ServerResult::isSuccess(reply)) {
        if (isEnded(reply)) {
            Callback cb = callback_;
            if (cb) cb(reply);
            destroy();
            return;
        }
        std::int64_t answer = now - lastSend_;
        nlohmann::json progress = reply;
        if (tools::GameConfig::autoPlay)
            progress["pollTiming"] = {{"interval", interval_}, {"answerMs", answer}};
        if (onPollProgress) onPollProgress(progress);
        if (!action_) return;  // destroyed by the progress handler
        interval_ = adaptedInterval(interval_, baseInterval_, answer);
        // Read again rather than taken from `now`, so that time spent in the progress handler does
        // not shorten the pause.
        lastSend_ = platform::Runtime::getTimer();
        subscribe(true);
        return;
    }
    // Outside auto-play a failure reply ends the request, and so does the gateway's "badReply"
    // object, since it is not null. Only null leads to another try there.
    if (!tools::GameConfig::autoPlay && !reply.is_null()) {
        Callback cb = callback_;
        if (cb) cb(reply);
        destroy();
        return;
    }
    // No reply (network failure), or a failure counted in auto-play: try again after the interval.
    ++gotoMultiReceptionErrors;
    lastSend_ = now;
    subscribe(true);
}

void PollingRequest::destroy() {
    // A repeated call finds the request in neither place, which is an error only if it was still
    // live; so a callback may destroy the request before its caller does.
    bool wasLive = action_.has_value();
    // Must come before host_ is cleared, as unsubscribe needs the host to remove the listener.
    unsubscribe();
    auto self = shared_from_this();
    auto it = std::find(instances_.begin(), instances_.end(), self);
    if (it != instances_.end()) {
        instances_.erase(it);
    } else if (pingRequest_ == self) {
        pingRequest_.reset();
    } else if (wasLive) {
        tools::Assert::raise("PollingRequest::destroy not found among the instances", 2);
    }
    callback_ = nullptr;
    rest_ = nlohmann::json::array();
    action_.reset();
    host_.reset();
    onPollProgress = nullptr;
}

std::shared_ptr<PollingRequest> PollingRequest::firstInstance() {
    return instances_.empty() ? nullptr : instances_.front();
}

// Stricter than ServerResult::isSuccess: only the JSON value true ends the polling, not 1 or "1".
bool PollingRequest::isEnded(const nlohmann::json& reply) {
    if (!reply.is_object()) return false;
    auto it = reply.find("ended");
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

void PollingRequest::destroyAllInstances(bool alsoPing, std::function<void()> then) {
    // A copy, because each destroy erases its request from instances_ and would upset a loop over
    // the list itself.
    auto all = instances_;
    for (auto& r : all) r->destroy();
    if (alsoPing) {
        if (auto ping = pingRequest_) ping->destroy();
        if (then) then();
        pingRequest_.reset();
        tools::ListenerMgr::gI().destroyGroup(GROUP, false);
    }
}

void PollingRequest::resetForTests() {
    instances_.clear();
    pingRequest_.reset();
    gotoMultiReceptionErrors = pollSuccesses = chatSendErrors = chatSendSuccesses = 0;
}

}  // namespace net
