#pragma once

#include <cstdint>
#include <functional>

namespace brast::rules {

// The gold a multiplayer match records as spent on defence and on attack. The defence spending never
// goes below 0; a negative attack spending is a developer assertion and is kept at 0. Every change
// refreshes the balance bar.
class MatchSpending {
  public:
    std::int32_t defenceSpent() const { return defenceSpent_; }
    std::int32_t attackSpent() const { return attackSpent_; }
    void setDefenceSpent(std::int64_t value);
    void setAttackSpent(std::int64_t value);
    void updateBalanceBar();

    // Redraws the HUD's balance bar; the match sets it.
    std::function<void()> onBalanceBar;
    int balanceBarRefreshes() const { return refreshes_; }

  private:
    std::int32_t defenceSpent_ = 0;
    std::int32_t attackSpent_ = 0;
    int refreshes_ = 0;
};

}  // namespace brast::rules
