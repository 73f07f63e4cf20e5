/*
 * Keeps the started timers in a list and, once per runDue(), sends their due ticks one at a time,
 * searching the list again after each because a listener may start, stop or destroy timers.
 * Leaving only blanks an entry; runDue() erases the blanks at its end.
 */
#include "platform/runtime/TimerScheduler.hpp"

#include "platform/events/TimerEvent.hpp"
#include "platform/runtime/Timer.hpp"

#include <algorithm>

namespace platform {

TimerScheduler::TimerScheduler(const Clock& clock) : clock_(clock) {}

TimerScheduler::~TimerScheduler() {
    // The entries move to a local list, so their keep pointers are released only after every timer
    // is detached; a timer destroyed then no longer calls remove() here.
    auto entries = std::move(entries_);
    entries_.clear();
    for (Entry& e : entries) {
        if (!e.timer) continue;
        e.timer->scheduler_ = nullptr;
        e.timer->running_ = false;
    }
}

void TimerScheduler::add(Timer* timer) {
    if (timer->scheduler_ == this) return;
    if (timer->scheduler_) timer->scheduler_->remove(timer);
    timer->scheduler_ = this;
    timer->order_ = nextOrder_++;
    // keep is null for a timer that no shared_ptr owns; its owner must then keep it alive.
    entries_.push_back(Entry{timer, timer->weak_from_this().lock(), 0});
}

void TimerScheduler::remove(Timer* timer) {
    if (timer->scheduler_ != this) return;
    timer->scheduler_ = nullptr;
    for (Entry& e : entries_) {
        if (e.timer == timer) {
            e.timer = nullptr;
            // Released after the frame's walk: the timer may be running its own listener now.
            return;
        }
    }
}

std::size_t TimerScheduler::runningCount() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.timer ? 1 : 0;
    return n;
}

void TimerScheduler::runDue() {
    // Read once, so time spent in listeners adds no ticks to this frame.
    const double now = clock_.nowMs();
    for (Entry& e : entries_) e.ticksThisFrame = 0;
    for (;;) {
        // The earliest due timer; ties in the order they were started.
        Entry* best = nullptr;
        for (Entry& e : entries_) {
            if (!e.timer || e.timer->nextDueMs_ > now) continue;
            if (!best || e.timer->nextDueMs_ < best->timer->nextDueMs_ ||
                (e.timer->nextDueMs_ == best->timer->nextDueMs_ && e.timer->order_ < best->timer->order_)) {
                best = &e;
            }
        }
        if (!best) break;
        Timer* t = best->timer;
        std::shared_ptr<EventDispatcher> keep = best->keep;  // entries_ may grow in a listener
        // The 61st tick of a frame is dropped and the timer waits a full delay from now.
        if (++best->ticksThisFrame > kMaxTicksPerFrame) {
            t->nextDueMs_ = now + std::max(t->delay_, 1.0);
            continue;
        }
        // Counted from the old due time, so late frames cause no drift: due at 100 with delay 40,
        // a frame at 190 sends the ticks for 100, 140 and 180, leaving 220 next.
        t->nextDueMs_ += std::max(t->delay_, 1.0);
        ++t->currentCount_;
        TimerEvent tick(TimerEvent::TIMER);
        t->dispatchEvent(tick);
        // A timer that is not shared-owned may have been destroyed by its own listener.
        if (!keep &&
            std::none_of(entries_.begin(), entries_.end(), [t](const Entry& e) { return e.timer == t; })) {
            continue;
        }
        if (t->running_ && t->repeatCount_ > 0 && t->currentCount_ >= t->repeatCount_) {
            t->stop();
            TimerEvent done(TimerEvent::TIMER_COMPLETE);
            t->dispatchEvent(done);
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.timer == nullptr; });
}

}  // namespace platform
