#pragma once

#include <cstdint>
#include <string>

namespace brast::rules {

// Who tells a tower price how many buildings of its kind already stand (the player of a map).
class TowerPriceSource {
  public:
    // The next price and the price the last one cost, for a base price and the buildings standing.
    struct PriceGrowth {
        double next = 0;
        double was = 0;
    };

    virtual ~TowerPriceSource() = default;

    // The growth of a base price at a level index for the buildings of kindClass standing.
    virtual PriceGrowth getTowerPrice(std::int32_t baseWood, int levelIndex,
                                      const std::string& kindClass) const = 0;
};

}  // namespace brast::rules
