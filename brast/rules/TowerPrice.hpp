#pragma once

#include "brast/rules/Cost.hpp"

#include <string>

namespace brast::rules {

class SpriteDesc;
class TowerPriceSource;

// The current price of one building class at one level index: the catalogue's base price, grown by 10 %
// of the base for every building of the same kind the player already has standing at that level index
// or above. cost is the price of the next one, previousCost what the last one cost.
class TowerPrice {
  public:
    // Looks up the catalogue entry of the class at the level index; a class and level the catalogue
    // lacks throw std::out_of_range.
    TowerPrice(std::string buildingClass, int levelIndex);

    const std::string& buildingClass() const { return buildingClass_; }
    int levelIndex() const { return levelIndex_; }
    const SpriteDesc& entry() const { return *entry_; }

    // The live objects: callers that keep a price take a clone().
    const Cost& cost() const { return cost_; }
    const Cost& previousCost() const { return previousCost_; }

    // Recomputes both from the player's standing buildings (stores truncate toward zero).
    void refresh(const TowerPriceSource& player);

  private:
    std::string buildingClass_;
    int levelIndex_;
    const SpriteDesc* entry_;
    Cost cost_;
    Cost previousCost_;
};

}  // namespace brast::rules
