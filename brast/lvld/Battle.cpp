#include "brast/lvld/Battle.hpp"

#include "brast/lvld/BattleHost.hpp"

#include <atomic>

namespace brast::lvld {

namespace {

// The battle whose code runs now. The one pointer the battle classes read their battle through; it
// owns nothing.
thread_local Battle* runningBattle = nullptr;

}  // namespace

std::shared_ptr<Battle> Battle::make(std::shared_ptr<BattleHost> host) {
    return std::make_shared<Battle>(std::move(host));
}

Battle::Battle(std::shared_ptr<BattleHost> host)
    : host_(host ? std::move(host) : std::make_shared<BattleHost>()), alive_(std::make_shared<const Battle*>(this)) {}

Battle::~Battle() {
    // The state of the battle goes in the reverse order it was made (a later part may use an earlier).
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) parts_[*it].reset();
    if (runningBattle == this) runningBattle = nullptr;
}

Battle* Battle::running() {
    return runningBattle;
}

std::size_t Battle::nextPartIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Battle::Scope::Scope(Battle& battle) : battle_(&battle), previous_(runningBattle) {
    if (previous_) previousAlive_ = previous_->alive_;
    runningBattle = battle_;
}

Battle::Scope::~Scope() {
    if (runningBattle != battle_) return;
    runningBattle = previousAlive_.expired() ? nullptr : previous_;
}

}  // namespace brast::lvld
