/*
 * Holds one building price that follows the player's standing buildings. The constructor binds the
 * object to a catalogue entry and starts both costs from that entry's cost. From then on refresh()
 * overwrites them with what the price source answers.
 */
#include "brast/rules/TowerPrice.hpp"

#include "brast/rules/SpritesData.hpp"
#include "brast/rules/TowerPriceSource.hpp"

#include <stdexcept>

namespace brast::rules {

namespace {
const SpriteDesc& entryOf(const std::string& buildingClass, int levelIndex) {
    const SpriteDesc* e = SpritesData::getDescByClass(buildingClass, levelIndex);
    if (!e)
        throw std::out_of_range("TowerPrice no catalogue entry for " + buildingClass + " at level " +
                                std::to_string(levelIndex));
    return *e;
}
}  // namespace

// buildingClass_ is declared before entry_, so the lookup reads the stored member and not the
// parameter, which has been moved from by then. The clones keep refresh() from writing into the
// catalogue's own cost.
TowerPrice::TowerPrice(std::string buildingClass, int levelIndex)
    : buildingClass_(std::move(buildingClass)),
      levelIndex_(levelIndex),
      entry_(&entryOf(buildingClass_, levelIndex_)),
      cost_(entry_->cost().clone()),
      previousCost_(entry_->cost().clone()) {}

void TowerPrice::refresh(const TowerPriceSource& player) {
    // The base is read from the entry, not from cost_, so repeated refreshes don't compound the
    // growth.
    const std::int32_t base = entry_->cost().wood();
    const TowerPriceSource::PriceGrowth g = player.getTowerPrice(base, levelIndex_, entry_->kindClass());
    cost_.setWoodReal(g.next);
    previousCost_.setWoodReal(g.was);
    cost_.setIron(entry_->cost().iron());
    previousCost_.setIron(entry_->cost().iron());
}

}  // namespace brast::rules
