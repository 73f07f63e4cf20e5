/*
 * Turns the records of a parsed text into buildings on the current map and, for a real restore,
 * hands the remaining values to the player and the target's callbacks. buildSprites() goes over
 * the records twice: a checking pass that makes nothing, then a making pass whose catch block
 * destroys what was made before a failure. restore() parses first, builds second, and changes
 * lives, wave and gold only once the buildings stand.
 */
#include "brast/game/ScreenDataReader.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/rules/SpritesData.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace brast::game {

namespace {
// Records carry their symbols without this prefix, so it is put back in front of each description
// and look before a lookup.
constexpr std::string_view kArt = "com.quorl.brast.parseid.";

// The result keeps ok at false, wave at 0 and built empty, so a refusal never hands buildings to
// the caller.
ScreenDataReader::Result refused(std::string why) {
    ScreenDataReader::Result r;
    r.error = std::move(why);
    return r;
}
}  // namespace

ScreenDataReader::Result ScreenDataReader::buildSprites(const ScreenData& data,
                                                        const std::shared_ptr<lvld::APlayer>& owner,
                                                        bool fake) {
    using lvld::sprites::SpriteFactory;
    // The map comes from shared state, not from a parameter: the container to fill must be the
    // current one before the call.
    const lvld::AMapContainer* map = lvld::AMapContainer::getCurrent();
    if (!map) return refused("no map is being played");
    // Check every record before making anything. A mini ballista stands on the cell of a wall that the
    // same text brings back, whichever of the two records comes first.
    std::set<std::pair<int, int>> taken, walls, minis;
    // The test is on the start of the class name, so "Wall1" and "Wall3b" both count as walls.
    for (const auto& r : data.records)
        if (!r.isMiniBallista() && r.cls.rfind("Wall", 0) == 0) walls.insert({r.column, r.row});
    std::vector<const rules::SpriteDesc*> descriptions;
    for (std::size_t k = 0; k < data.records.size(); ++k) {
        const auto& r = data.records[k];
        const std::string where = "building record " + std::to_string(k) + " (" + r.cls + ")";
        if (!map->isInside(r.column, r.row)) return refused(where + ": its cell lies outside the map");
        if (!SpriteFactory::has(rules::SpritesData::className(r.cls)))
            return refused(where + ": this build does not make the class");
        if (r.isMiniBallista()) {
            if (!walls.count({r.column, r.row}))
                return refused(where + ": the mini ballista stands on no wall");
            if (!minis.insert({r.column, r.row}).second)
                return refused(where + ": two mini ballistae on one wall");
            // The empty entry keeps descriptions in step with the records, so that descriptions[k]
            // belongs to records[k]. The making pass skips mini ballistae before it would read
            // this entry.
            descriptions.push_back(nullptr);
            continue;
        }
        // Mini ballistae have left the loop by now, so a wall and the mini on it may share a cell,
        // while two ordinary buildings may not.
        if (!taken.insert({r.column, r.row}).second)
            return refused(where + ": its cell holds another building");
        const lvld::MapCell* cell = map->cellAt(r.column, r.row);
        // Beyond the clash between records, a real building also needs a cell the map itself has
        // free. Fake copies skip this test, so they can be laid over a built cell.
        if (!fake && cell && (cell->getPlaceable() || cell->getWall()))
            return refused(where + ": its cell is already built on");
        const rules::SpriteDesc* desc =
            rules::SpritesData::getDescByContent(std::string(kArt) + r.description);
        if (!desc) return refused(where + ": the catalogue has no such description");
        descriptions.push_back(desc);
    }
    Result result;
    result.wave = static_cast<int>(data.nextWave);
    // Ballistae join their class-wide list as they are made: one that fails half-made is found there.
    const auto ballistaeBefore = lvld::sprites::ballista::ABaseShooter::instances();
    try {
        for (std::size_t k = 0; k < data.records.size(); ++k) {
            const auto& r = data.records[k];
            if (r.isMiniBallista()) continue;
            auto sprite = std::dynamic_pointer_cast<lvld::sprites::ABuilding>(
                SpriteFactory::make(rules::SpritesData::className(r.cls), std::string(kArt) + r.look,
                                    r.column, r.row, fake ? nullptr : owner, fake));
            if (!sprite) throw std::runtime_error("the class is not a building");
            // Stored before the set-up below: if init() throws, the catch block still finds this
            // building and destroys it.
            result.built.push_back(sprite);
            sprite->level = r.level;
            sprite->branch = r.branch;
            // A fake copy is neither sellable nor counted for prices, whatever its record says.
            sprite->sellable = !fake && r.sellable;
            sprite->countsForPrice = !fake && r.countsForPrice;
            sprite->setDescription(descriptions[k]);
            sprite->init();
            if (fake) sprite->setInert();
        }
        // The mini ballistae, once their walls stand (without the limit of the skill).
        for (const auto& r : data.records) {
            // Minis are added in this second loop, so they end up last in built: the records mini,
            // wall, tower give wall, tower, mini.
            if (!r.isMiniBallista()) continue;
            std::shared_ptr<lvld::sprites::ballista::ABaseShooter> mini;
            if (!fake) {
                mini = lvld::sprites::ballista::ABaseShooter::addMini(r.column, r.row, owner);
            } else {
                mini = std::dynamic_pointer_cast<lvld::sprites::ballista::ABaseShooter>(
                    SpriteFactory::make(rules::SpritesData::className(r.cls), std::string(kArt) + r.look,
                                        r.column, r.row, nullptr, true));
                if (mini) {
                    mini->setMini(true);
                    mini->init();
                    mini->launch();
                    mini->setInert();
                }
            }
            // Throwing, instead of returning, sends this failure through the catch block, which
            // takes back the buildings already made.
            if (!mini) throw std::runtime_error("a mini ballista could not be made");
            result.built.push_back(mini);
        }
    } catch (const std::exception& e) {
        for (auto& b : result.built) b->destroy(lvld::sprites::DestroyReason::Cleared);
        // This finds ballistae that joined the class-wide list but never reached built, for
        // instance when the factory threw after creating one.
        for (auto& b : lvld::sprites::ballista::ABaseShooter::instances())
            if (std::find(ballistaeBefore.begin(), ballistaeBefore.end(), b) == ballistaeBefore.end())
                b->destroy(lvld::sprites::DestroyReason::Cleared);
        return refused(std::string("a building could not be made: ") + e.what());
    }
    result.ok = true;
    return result;
}

ScreenDataReader::Result ScreenDataReader::restore(const std::string& text,
                                                   const std::shared_ptr<lvld::APlayer>& player,
                                                   const Target& target) {
    std::string error;
    auto data = ScreenData::parse(text, error);
    if (!data) return refused("the saved game is refused: " + error);
    if (!player) return refused("no player to restore");
    Result result = buildSprites(*data, player, false);
    // Leaving here keeps the player's lives and gold and the target's values untouched when the
    // buildings fail.
    if (!result.ok) return result;
    player->livesLeft = static_cast<std::int32_t>(data->lives);
    // The text counts the next wave from 1, the target takes the current wave from 0: next wave 5
    // gives 3, and next wave 1 gives -1, before the first wave.
    if (target.setCurrentWave) target.setCurrentWave(static_cast<int>(data->nextWave) - 2);
    player->resetResources(static_cast<std::int32_t>(data->gold), 0, true);
    if (target.setSpellCooldowns) target.setSpellCooldowns(data->cooldowns);
    if (target.setMoves) target.setMoves(data->moves);
    if (target.setKills) target.setKills(data->kills);
    // Called last, when the buildings with their countsForPrice flags and all the other values are
    // in place.
    if (target.refreshPrices) target.refreshPrices();
    return result;
}

}  // namespace brast::game
