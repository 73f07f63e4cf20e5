#include "brast/rules/BattleParts.hpp"

#include <atomic>

namespace brast::rules {

namespace {

// The battle whose code runs now: the one pointer the battle classes read their battle through; it
// owns nothing.
thread_local BattleParts* runningBattle = nullptr;

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

BattleParts::BattleParts() : serial_(nextSerial()), alive_(std::make_shared<const BattleParts*>(this)) {}

std::string BattleParts::groupOfRunning(std::string_view base) {
    const BattleParts* b = running();
    return b ? b->group(base) : std::string(base);
}

std::string BattleParts::group(std::string_view base) const {
    return std::string(base) + "@" + std::to_string(serial_);
}

BattleParts::~BattleParts() {
    // The parts go in the reverse order they were made (a later part may use an earlier one).
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) parts_[*it].reset();
    if (runningBattle == this) runningBattle = nullptr;
}

BattleParts* BattleParts::running() {
    return runningBattle;
}

std::size_t BattleParts::nextPartIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

BattleParts::Scope::Scope(BattleParts& battle) : battle_(&battle), previous_(runningBattle) {
    if (previous_) previousAlive_ = previous_->alive_;
    runningBattle = battle_;
}

BattleParts::Scope::~Scope() {
    if (runningBattle != battle_) return;
    runningBattle = previousAlive_.expired() ? nullptr : previous_;
}

}  // namespace brast::rules
