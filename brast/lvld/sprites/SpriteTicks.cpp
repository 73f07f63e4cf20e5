#include "brast/lvld/sprites/SpriteTicks.hpp"

#include "brast/lvld/sprites/ASprite.hpp"

#include "platform/events/ErrorLog.hpp"
#include "platform/events/FatalError.hpp"

#include <algorithm>
#include <bit>
#include <exception>
#include <stdexcept>
#include <utility>

namespace brast::lvld::sprites {

SpriteTicks::SpriteTicks(platform::EventDispatcher& clock, std::string type)
    : clock_(clock), type_(std::move(type)) {}

SpriteTicks::~SpriteTicks() {
    for (const Run& run : runs_) clock_.removeEventListener(type_, run.listener);
    for (const Entry& e : entries_)
        if (e.leftAt == 0 && !e.sprite.expired()) e.raw->tickSlot_ = -1;
}

bool SpriteTicks::has(const ASprite& sprite) const {
    const long slot = sprite.tickSlot_;
    return slot >= 0 && static_cast<std::size_t>(slot) < entries_.size() &&
           entries_[static_cast<std::size_t>(slot)].raw == &sprite &&
           entries_[static_cast<std::size_t>(slot)].leftAt == 0;
}

void SpriteTicks::join(ASprite& sprite) {
    if (has(sprite)) return;
    std::weak_ptr<ASprite> weak = std::static_pointer_cast<ASprite>(sprite.shared_from_this());
    // The sprite would be the clock's last listener: behind the last run if that is the last one.
    if (runs_.empty() || runs_.back().gone || !clock_.isLastListener(type_, runs_.back().listener)) {
        Run run;
        run.id = nextRunId_++;
        run.begin = entries_.size();
        run.listener =
            platform::makeListener([this, id = run.id](platform::Event& event) { callRun(id, event); });
        runs_.push_back(run);
        clock_.addEventListener(type_, run.listener);
    }
    sprite.tickSlot_ = static_cast<long>(entries_.size());
    entries_.push_back(Entry{std::move(weak), &sprite, 0, sprite.tickLines()});
    ++runs_.back().live;
    ++live_;
}

std::vector<SpriteTicks::Run>::iterator SpriteTicks::runOf(std::size_t slot) {
    auto run = std::upper_bound(runs_.begin(), runs_.end(), slot,
                                [](std::size_t s, const Run& r) { return s < r.begin; });
    if (run == runs_.begin()) throw std::logic_error("SpriteTicks: an entry before every run");
    return --run;
}

void SpriteTicks::leave(ASprite& sprite) {
    if (!has(sprite)) return;
    const auto slot = static_cast<std::size_t>(sprite.tickSlot_);
    // During a tick the entry stays, as the tick still calls it.
    entries_[slot].leftAt = tick_;
    sprite.tickSlot_ = -1;
    --live_;
    ++holes_;
    // The run's listener goes with its last sprite, as that sprite's listener would have.
    auto run = runOf(slot);
    if (--run->live == 0) {
        clock_.removeEventListener(type_, run->listener);
        run->gone = true;
    }
    if (depth_ == 0) tidy();
}

void SpriteTicks::beginTick() {
    if (depth_++ > 0) return;
    ++tick_;
    tickEnd_ = entries_.size();
}

void SpriteTicks::endTick() {
    if (--depth_ > 0) return;
    tidy();
}

void SpriteTicks::callRun(std::uint64_t id, platform::Event& event) {
    // Sent by someone else than the clock's tick: this call is a tick of its own.
    struct Tick {
        SpriteTicks& t;
        explicit Tick(SpriteTicks& s) : t(s) { t.beginTick(); }
        ~Tick() { t.endTick(); }
        Tick(const Tick&) = delete;
        Tick& operator=(const Tick&) = delete;
    } tick(*this);
    // Runs are only added during a tick, behind the entries it calls: the run's place and its end stay.
    const auto run = std::find_if(runs_.begin(), runs_.end(), [id](const Run& r) { return r.id == id; });
    if (run == runs_.end()) return;
    const auto index = static_cast<std::size_t>(run - runs_.begin());
    const std::size_t end = std::min(tickEnd_, index + 1 < runs_.size() ? runs_[index + 1].begin : tickEnd_);
    // A crowd that outgrows the caches waits on memory for each sprite in turn; a small one is in
    // the caches already, and asking would only cost it time.
    constexpr std::size_t kCrowd = 512;
    const bool crowd = end - std::min(end, run->begin) >= kCrowd;
    for (std::size_t k = run->begin; k < end; ++k) {
        if (crowd) prefetchAhead(k, end);
        const Entry& e = entries_[k];  // re-read: the list may grow while the sprites act
        if (e.leftAt != 0 && e.leftAt != tick_) continue;
        std::shared_ptr<ASprite> sprite = e.sprite.lock();
        if (!sprite) continue;
        try {
            sprite->doAction();
        } catch (const platform::FatalError&) {
            throw;
        } catch (const std::exception& ex) {
            platform::ErrorLog::report("EventDispatcher::dispatchEvent \"" + event.type() + "\"", ex.what());
        } catch (...) {
            platform::ErrorLog::report("EventDispatcher::dispatchEvent \"" + event.type() + "\"",
                                       "unknown exception");
        }
    }
}

void SpriteTicks::prefetchAhead(std::size_t k, std::size_t end) const {
    // The lines of a sprite its tick reads kFar entries ahead, then its clip and what its next step
    // reads kNear entries ahead, once their addresses are at hand, then kNext entries ahead what those
    // name in turn. Fetching more than a tick reads only takes the memory's time from what it does
    // read. Only entries still in the list are live objects.
    constexpr std::size_t kFar = 8, kNear = 5, kNext = 2;
    if (k + kFar < end && entries_[k + kFar].leftAt == 0) {
        const Entry& e = entries_[k + kFar];
        const std::uintptr_t base = (reinterpret_cast<std::uintptr_t>(e.raw) >> 6) - 1;
        for (std::uint32_t m = e.lines; m != 0; m &= m - 1)
            __builtin_prefetch(reinterpret_cast<const void*>((base + std::countr_zero(m)) << 6));
    }
    if (k + kNear < end && entries_[k + kNear].leftAt == 0) entries_[k + kNear].raw->prefetchForTick();
    if (k + kNext < end && entries_[k + kNext].leftAt == 0) entries_[k + kNext].raw->prefetchForStep();
}

void SpriteTicks::tidy() {
    runs_.erase(std::remove_if(runs_.begin(), runs_.end(), [](const Run& r) { return r.gone; }), runs_.end());
    if (runs_.empty()) {
        entries_.clear();
        holes_ = 0;
    } else if (holes_ > 64 && holes_ > live_) {
        compact();
    }
}

void SpriteTicks::compact() {
    std::size_t out = 0;
    auto run = runs_.begin();
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        // A run begins at its first entry kept (every run left has one).
        while (run != runs_.end() && run->begin <= k) (run++)->begin = out;
        Entry& e = entries_[k];
        if (e.leftAt != 0) continue;
        if (out != k) {
            if (!e.sprite.expired()) e.raw->tickSlot_ = static_cast<long>(out);
            entries_[out] = std::move(e);
        }
        ++out;
    }
    entries_.resize(out);
    holes_ = 0;
}

}  // namespace brast::lvld::sprites
