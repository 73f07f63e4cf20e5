/*
 * Keeps both spendings between 0 and the 32-bit maximum, counting a refresh and redrawing the
 * balance bar after each store.
 */
#include "brast/rules/MatchSpending.hpp"

#include "tools/Assert.hpp"

#include <algorithm>
#include <limits>
#include <string>

namespace brast::rules {

namespace {
std::int32_t clampPart(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void MatchSpending::setDefenceSpent(std::int64_t value) {
    defenceSpent_ = clampPart(value);
    updateBalanceBar();
}

void MatchSpending::setAttackSpent(std::int64_t value) {
    attackSpent_ = clampPart(value);
    updateBalanceBar();
    // Tests the raw value, since the stored one is already clamped; the field and the bar are up
    // to date before the assertion is raised.
    if (value < 0) tools::Assert::raise("MatchSpending::setAttackSpent below 0: " + std::to_string(value), 5);
}

void MatchSpending::updateBalanceBar() {
    ++refreshes_;
    if (onBalanceBar) onBalanceBar();
}

}  // namespace brast::rules
