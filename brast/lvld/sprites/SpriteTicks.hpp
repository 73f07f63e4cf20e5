#pragma once

#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brast::lvld::sprites {

class ASprite;

// The sprites that follow a clock's tick, called from one dense list instead of an event listener
// each: a tick of a crowd walks the list and calls each sprite's doAction, without a callable and a
// weak handle of its own per sprite to fetch from memory.
//
// The sprites still tick exactly where their listeners would have been among the clock's other
// listeners of the tick (the waves, the cool-downs, the effects): the list is cut into runs, each run
// one listener of the clock; a sprite that joins goes at the end of the last run when that run's
// listener is the clock's last one, and opens a new run behind the others otherwise. The rules of a
// dispatch are kept too: a sprite that joins during a tick is first called on the next one, one that
// leaves during a tick is still called by it (if it still lives), a second join is ignored, and an
// exception thrown by a sprite ends that sprite's call only (reported like a listener's).
class SpriteTicks {
  public:
    // The list of `clock`'s events of `type`. The clock outlives the list.
    SpriteTicks(platform::EventDispatcher& clock, std::string type);
    ~SpriteTicks();
    SpriteTicks(const SpriteTicks&) = delete;
    SpriteTicks& operator=(const SpriteTicks&) = delete;

    // The sprite, which must be shared-owned, ticks from the next tick on (nothing when it does).
    void join(ASprite& sprite);
    // The sprite ticks no more (nothing when it does not).
    void leave(ASprite& sprite);
    bool has(const ASprite& sprite) const;
    // The sprites that tick.
    std::size_t size() const { return live_; }

    // Around each tick of the clock: what joins from begin to end is first called on the next tick.
    void beginTick();
    void endTick();

  private:
    struct Entry {
        std::weak_ptr<ASprite> sprite;
        ASprite* raw = nullptr;
        // The tick during which the sprite left (0 while it is in the list).
        std::uint32_t leftAt = 0;
        // The sprite's lines its tick reads (ASprite::tickLines).
        std::uint32_t lines = 0;
    };
    struct Run {
        std::uint64_t id = 0;
        std::size_t begin = 0;  // its entries run to the next run's begin
        std::size_t live = 0;   // its entries in the list
        // Its listener has left the clock (its last sprite left during a tick, which still calls it).
        bool gone = false;
        platform::Listener listener;
    };

    std::vector<Run>::iterator runOf(std::size_t slot);
    void callRun(std::uint64_t id, platform::Event& event);
    // Outside a tick: drops the runs that went, and the entries that left or died when they are many.
    void tidy();
    void prefetchAhead(std::size_t k, std::size_t end) const;
    void compact();

    platform::EventDispatcher& clock_;
    std::string type_;
    std::vector<Entry> entries_;
    std::vector<Run> runs_;
    std::size_t live_ = 0;
    std::size_t holes_ = 0;
    std::uint64_t nextRunId_ = 1;
    std::uint32_t tick_ = 1;
    // The entries when the tick began (the later ones joined during it), while a tick runs.
    std::size_t tickEnd_ = 0;
    int depth_ = 0;
};

}  // namespace brast::lvld::sprites
