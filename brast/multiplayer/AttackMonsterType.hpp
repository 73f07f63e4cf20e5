#pragma once
// One kind of monster a player may send to the opponent in a match: its prices, its unlock and how
// many of it go into the coming wave.
#include <cstdint>
#include <string>
#include <utility>

namespace brast::multiplayer {

class AttackMonsterType {
  public:
    static constexpr double PRICE_STEP = 0.15;

    AttackMonsterType(std::string kindName, int price, int baseUnlock, int minUnlock, bool flies, bool open,
                      int free)
        : name(std::move(kindName)),
          unitPrice(price),
          baseUnlockPrice(baseUnlock),
          unlockPrice(baseUnlock),
          minUnlockPrice(minUnlock),
          flying(flies),
          unlocked(open),
          freeCount(free) {}

    // The price of the next one bought.
    int currentUnitPrice() const {
        return static_cast<int>(unitPrice * (1.0 + (qty - freeCount) * PRICE_STEP));
    }

    std::string name;
    int unitPrice;
    int baseUnlockPrice;
    int unlockPrice;
    int minUnlockPrice;
    bool flying;
    bool unlocked;
    int freeCount;
    int qty = 0;
};

}  // namespace brast::multiplayer
