#include "brast/game/ScreenDataReader.hpp"

#include "brast/game/APlayer.hpp"
#include "brast/game/SpritesData.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"

#include <set>
#include <utility>

namespace brast::game {

namespace {
constexpr std::string_view kArt = "com.quorl.brast.parseid.";

ScreenDataReader::Result refused(std::string why) {
    ScreenDataReader::Result r;
    r.error = std::move(why);
    return r;
}
}  // namespace

ScreenDataReader::Result ScreenDataReader::buildSprites(const ScreenData& data, const std::shared_ptr<APlayer>& owner,
                                                        bool fake) {
    using lvld::sprites::SpriteFactory;
    const lvld::AMapContainer* map = lvld::AMapContainer::getCurrent();
    if (!map) return refused("no map is being played");
    // Check every record before making anything.
    std::set<std::pair<int, int>> taken;
    std::vector<const SpriteDesc*> descriptions;
    for (std::size_t k = 0; k < data.records.size(); ++k) {
        const auto& r = data.records[k];
        const std::string where = "building record " + std::to_string(k) + " (" + r.cls + ")";
        if (r.isMiniBallista()) return refused(where + ": mini ballistae are not restored by this build");
        if (!map->isInside(r.column, r.row)) return refused(where + ": its cell lies outside the map");
        if (!taken.insert({r.column, r.row}).second) return refused(where + ": its cell holds another building");
        const lvld::MapCell* cell = map->cellAt(r.column, r.row);
        if (!fake && cell && (cell->getPlaceable() || cell->getWall()))
            return refused(where + ": its cell is already built on");
        if (!SpriteFactory::has(SpritesData::className(r.cls)))
            return refused(where + ": this build does not make the class");
        const SpriteDesc* desc = SpritesData::getDescByContent(std::string(kArt) + r.description);
        if (!desc) return refused(where + ": the catalogue has no such description");
        descriptions.push_back(desc);
    }
    Result result;
    result.wave = static_cast<int>(data.nextWave);
    try {
        for (std::size_t k = 0; k < data.records.size(); ++k) {
            const auto& r = data.records[k];
            auto sprite = std::dynamic_pointer_cast<lvld::sprites::ABuilding>(SpriteFactory::make(
                SpritesData::className(r.cls), std::string(kArt) + r.look, r.column, r.row, fake ? nullptr : owner,
                fake));
            if (!sprite) throw std::runtime_error("the class is not a building");
            result.built.push_back(sprite);
            sprite->level = r.level;
            sprite->branch = r.branch;
            sprite->sellable = !fake && r.sellable;
            sprite->countsForPrice = !fake && r.countsForPrice;
            sprite->setDescription(descriptions[k]);
            sprite->init();
            if (fake) sprite->setInert();
        }
    } catch (const std::exception& e) {
        for (auto& b : result.built) b->destroy(lvld::sprites::DestroyReason::Cleared);
        return refused(std::string("a building could not be made: ") + e.what());
    }
    result.ok = true;
    return result;
}

ScreenDataReader::Result ScreenDataReader::restore(const std::string& text, const std::shared_ptr<APlayer>& player,
                                                   const Target& target) {
    std::string error;
    auto data = ScreenData::parse(text, error);
    if (!data) return refused("the saved game is refused: " + error);
    if (!player) return refused("no player to restore");
    Result result = buildSprites(*data, player, false);
    if (!result.ok) return result;
    player->livesLeft = static_cast<std::int32_t>(data->lives);
    if (target.setCurrentWave) target.setCurrentWave(static_cast<int>(data->nextWave) - 2);
    player->resetResources(static_cast<std::int32_t>(data->gold), 0, true);
    if (target.setSpellCooldowns) target.setSpellCooldowns(data->cooldowns);
    if (target.setMoves) target.setMoves(data->moves);
    if (target.setKills) target.setKills(data->kills);
    if (target.refreshPrices) target.refreshPrices();
    return result;
}

}  // namespace brast::game
