#include "i18n/NextFrameCall.hpp"

#include <deque>
#include <memory>
#include <utility>

#include "platform/events/ErrorLog.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/FatalError.hpp"
#include "platform/events/Listener.hpp"

namespace i18n {

namespace {

struct State {
    std::deque<std::function<void()>> queue;
    std::shared_ptr<platform::EventDispatcher> ticker = std::make_shared<platform::EventDispatcher>();
    platform::Listener onFrame;
    bool subscribed = false;
};

// Never destroyed: a runtime's frame broadcast may outlive any static of this file.
State& state() {
    static State* s = [] {
        auto* st = new State();
        st->onFrame = platform::makeListener([](platform::Event&) { NextFrameCall::runPending(); });
        return st;
    }();
    return *s;
}

void unsubscribe(State& s) {
    if (!s.subscribed) return;
    s.ticker->removeEventListener(platform::Event::ENTER_FRAME, s.onFrame);
    s.subscribed = false;
}

}  // namespace

void NextFrameCall::post(std::function<void()> fn) {
    State& s = state();
    s.queue.push_back(std::move(fn));
    // Added again each time: a second add changes nothing while the ticker is bound, and binds it
    // to the current runtime when the one it listened on has gone.
    s.ticker->addEventListener(platform::Event::ENTER_FRAME, s.onFrame);
    s.subscribed = true;
}

void NextFrameCall::runPending() {
    State& s = state();
    std::deque<std::function<void()>> now;
    now.swap(s.queue);
    unsubscribe(s);
    for (auto& fn : now) {
        if (!fn) continue;
        // One failing piece of work ends itself only, as a failing listener would.
        try {
            fn();
        } catch (const platform::FatalError&) {
            throw;
        } catch (const std::exception& e) {
            platform::ErrorLog::report("NextFrameCall::runPending", e.what());
        }
    }
    if (!s.queue.empty() && !s.subscribed) {
        s.ticker->addEventListener(platform::Event::ENTER_FRAME, s.onFrame);
        s.subscribed = true;
    }
}

std::size_t NextFrameCall::pendingCount() {
    return state().queue.size();
}

void NextFrameCall::clear() {
    State& s = state();
    s.queue.clear();
    unsubscribe(s);
}

}  // namespace i18n
