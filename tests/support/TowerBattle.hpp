#pragma once
// Towers on a sample map for the tests and benchmarks of the shooters: the art of every tower level and of
// the shots loaded over a MapBattle, a shot layer in the game container, and towers made by the sprite
// factory at a level and branch, as an upgrade or the saved-game reader makes them.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/shoots/AShoot.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/parseid/SymbolCatalogue.hpp"
#include "brast/rules/SpritesData.hpp"
#include "tests/support/MapBattle.hpp"

namespace tower_battle {

// One tower class at one level index: its class, its content symbol and its branch.
struct TowerSpec {
    const char* cls;
    const char* content;
    int level;
    int branch;
};

// The nine classes at their first level (branches at level index 2).
inline const std::vector<TowerSpec>& everyClass() {
    static const std::vector<TowerSpec> specs = {
        {"TowerFootman1", "Fantassin1", 0, 0},   {"TowerFootman3a", "Fantassin3a", 2, 0},
        {"TowerFootman3b", "Fantassin3b", 2, 1}, {"TowerMage1", "Mage1", 0, 0},
        {"TowerMage3a", "Mage3a", 2, 0},         {"TowerMage3b", "Mage3b", 2, 1},
        {"TowerArcher1", "Archer1", 0, 0},       {"TowerArcher3a", "Archer3a", 2, 0},
        {"TowerArcher3b", "Archer3b", 2, 1}};
    return specs;
}

// The art packages of every tower level and of the shots.
inline std::vector<std::string> towerPackages() {
    std::vector<std::string> out{"towers"};
    for (const char* c : {"Fantassin1", "Fantassin2", "Fantassin3a", "Fantassin3b", "Fantassin4a",
                          "Fantassin4b", "Mage1", "Mage2", "Mage3a", "Mage3b", "Mage4a", "Mage4b", "Archer1",
                          "Archer2", "Archer3a", "Archer3b", "Archer4a", "Archer4b"}) {
        const auto* e =
            brast::parseid::SymbolCatalogue::gI().find(std::string("com.quorl.brast.parseid.monster.") + c);
        if (e && std::find(out.begin(), out.end(), e->package) == out.end()) out.push_back(e->package);
    }
    return out;
}

// A MapBattle with the tower art loaded and a shot layer above the sprites layer.
struct TowerMapBattle : MapBattle {
    explicit TowerMapBattle(int mapNumber, int lives = 100, std::uint64_t seed = 7)
        : MapBattle(mapNumber, lives, seed) {
        brast::rules::SpritesData::init();
        platform::AssetLibrary::gI().loadAll(assets_test::widthDir(1024), towerPackages());
        game->addChild(shots);
        brast::lvld::sprites::shoots::AShoot::battleState().shotLayer = shots;
    }
    ~TowerMapBattle() {
        brast::lvld::sprites::shoots::AShoot::battleState().shotLayer.reset();
        brast::lvld::sprites::shoots::AShoot::battleState().replayLog.reset();
        player->destroyAllASprites();
    }

    // A tower of the class at (column, row), initialised, owned by the player.
    std::shared_ptr<brast::lvld::sprites::towers::ATower> tower(const TowerSpec& spec, int column, int row,
                                                                int level = -1) {
        auto made = std::dynamic_pointer_cast<brast::lvld::sprites::towers::ATower>(
            brast::lvld::sprites::SpriteFactory::make(
                brast::rules::SpritesData::className(spec.cls),
                std::string("com.quorl.brast.parseid.monster.") + spec.content, column, row, player, false));
        made->level = level >= 0 ? level : spec.level;
        made->branch = spec.branch;
        made->init();
        return made;
    }

    std::shared_ptr<platform::Sprite> shots = std::make_shared<platform::Sprite>();
};

}  // namespace tower_battle
