/*
 * Turns a cell kind such as "Archer3b" into an initialised building. The kind is split into a
 * building name and an upgrade end; the end selects class, level and branch, and SpriteFactory
 * makes the object from the class name, which must be registered by then. Level, branch,
 * description and the two flags are set before init() runs. The installed hook makes buildings the
 * same way and holds owning pointers to them.
 */
#include "brast/lvld/sprites/MapSpritesFactory.hpp"

#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/rules/SpritesData.hpp"
#include "brast/rules/UpgradableSpriteDesc.hpp"

#include "platform/display/ClassRegistry.hpp"
#include "tools/Assert.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace brast::lvld::sprites {

namespace {

constexpr std::array<const char*, 11> kNoBuilding{
    "Buildable",     "RoadCenter",      "RoadBorder",          "Goal", "Start", "StartNoFlying", "Blocked",
    "BlockedRivage", "UnbuildableOnly", "UnbuildableWallOnly", "Tuto"};

// What one upgrade end stands for. Levels count from 0, and two ends can share a class: "4a" gives
// the class of "3a" at level 3, branch 0.
struct EndRow {
    const char* end;
    const char* classEnd;
    int level;
    int branch;
};
constexpr std::array<EndRow, 6> kEnds{{{"1", "1", 0, 0},
                                       {"2", "1", 1, 0},
                                       {"3a", "3a", 2, 0},
                                       {"4a", "3a", 3, 0},
                                       {"3b", "3b", 2, 1},
                                       {"4b", "3b", 3, 1}}};

// Start of the class name, to which the caller adds classEnd. "Fantassin" is the irregular one:
// "Fantassin2" becomes "TowerFootman1", because end "2" has classEnd "1".
std::string classFamily(const std::string& building) {
    if (building == "Wall") return "Wall";
    if (building == "Fantassin") return "TowerFootman";
    return "Tower" + building;
}

// Uses the end itself, not classEnd, so the content differs between levels that share a class:
// "Mage4b" shows "Mage4b" but is of class family "TowerMage3b".
std::string symbolOf(const std::string& building, const std::string& end) {
    if (building == "Wall") return std::string(rules::SpritesData::SYMBOL_PREFIX) + "Wall_wall" + end;
    return std::string(rules::SpritesData::UNIT_SYMBOL_PREFIX) + building + end;
}

bool onMap13() {
    const MapContainer* map = MapContainer::getCurrent();
    if (!map || !map->mapFlashSprite()) return false;
    const std::string name = platform::getQualifiedClassName(*map->mapFlashSprite());
    const std::string_view suffix = "Map_13";
    // The suffix must be the whole name or follow a '.' or ':', so a class called "OtherMap_13"
    // does not match.
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           (name.size() == suffix.size() || name[name.size() - suffix.size() - 1] == '.' ||
            name[name.size() - suffix.size() - 1] == ':');
}

}  // namespace

std::shared_ptr<ABuilding> MapSpritesFactory::createFromCellKind(const std::string& kind, int column, int row,
                                                                 const std::shared_ptr<lvld::APlayer>& owner,
                                                                 bool sellable, bool countsForPrice) {
    // 1.
    if (std::find_if(kNoBuilding.begin(), kNoBuilding.end(), [&](const char* k) { return kind == k; }) !=
        kNoBuilding.end())
        return nullptr;
    std::string building;
    const EndRow* end = nullptr;
    // The text after the building name must equal an end exactly. "Wall4a" splits into "Wall" and
    // "4a", while "Archer3" matches no row and leaves end null.
    for (const char* b : ALL_BUILDINGS) {
        const std::string name = b;
        if (kind.rfind(name, 0) != 0) continue;
        for (const EndRow& e : kEnds)
            if (kind.substr(name.size()) == e.end) {
                building = name;
                end = &e;
            }
    }
    if (!end) {
        tools::Assert::raise("MapSpritesFactory::createFromCellKind unknown cell kind " + kind, 2);
        return nullptr;
    }
    // 2.
    const std::string cls = rules::SpritesData::className(classFamily(building) + end->classEnd);
    auto made = std::dynamic_pointer_cast<ABuilding>(
        SpriteFactory::make(cls, symbolOf(building, end->end), column, row, owner, false));
    // Null here means the maker gave nothing or a sprite that is not a building. An unregistered
    // class name does not get this far: SpriteFactory::make throws.
    if (!made) {
        tools::Assert::raise("MapSpritesFactory::createFromCellKind cannot make " + cls, 2);
        return nullptr;
    }
    made->level = end->level;
    made->branch = end->branch;
    // 3. Past level 1, the kind's whole upgrade table.
    if (std::string(end->end) != "1") {
        // The table is looked up under the level 1 symbol, whatever the end: "Mage4b" asks for
        // "Mage1". With no description found, the building keeps the one it has.
        const auto* desc = rules::SpritesData::getDescByContent(symbolOf(building, "1"));
        if (const auto* up = dynamic_cast<const rules::UpgradableSpriteDesc*>(desc)) {
            up->getEntry(end->level, end->branch);  // throws std::out_of_range for a missing level
            made->setDescription(up);
        } else if (desc) {
            made->setDescription(desc);
        }
    }
    // 4.
    made->sellable = sellable;
    made->countsForPrice = countsForPrice;
    // 5.
    made->init();
    // 6.
    const MapContainer* map = MapContainer::getCurrent();
    // Only a "Wall4a" on that map outside multiplayer gets the extra ballista, and it is added
    // once the wall is initialised.
    if (kind == "Wall4a" && onMap13() && !(map && map->settings.multiplayer))
        if (auto* wall = dynamic_cast<walls::AWall*>(made.get())) wall->addMiniBallista(false);
    return made;
}

void MapSpritesFactory::install() {
    // The hook keeps the buildings it made (the player's list only links them) until it is replaced;
    // destroyed ones are let go as new ones come.
    auto kept = std::make_shared<std::vector<std::shared_ptr<ABuilding>>>();
    // The list is captured as a shared pointer, so copies of the hook share one list and the
    // non-mutable lambda can still change it.
    MapContainer::hooks.createFromCellKind = [kept](const std::string& kind, int column, int row,
                                                    const std::shared_ptr<lvld::APlayer>& player) {
        std::erase_if(*kept, [](const auto& b) { return b->destroyReason.has_value(); });
        // Kinds that make no building return null and are not stored. Both flags are false:
        // buildings placed through the hook are not sellable and do not count for price.
        if (auto made = createFromCellKind(kind, column, row, player, false, false)) kept->push_back(made);
    };
}

}  // namespace brast::lvld::sprites
