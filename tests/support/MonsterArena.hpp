#pragma once
// A battle on a sample map with every monster kind's art and the towers' art loaded, a level manager's
// side (BossHost) and helpers to make monsters by kind class and to wall off cells.
#include <memory>
#include <string>
#include <vector>

#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/rules/SpritesData.hpp"
#include "tests/support/BossHost.hpp"
#include "tests/support/TowerBattle.hpp"

namespace monster_arena {

inline const std::vector<std::string>& monsterPackages() {
    static const std::vector<std::string> all = {
        "mons_barbare",   "mons_bossskeleton", "mons_bossspider",   "mons_bosstroll",
        "mons_dragon",    "mons_flyingbat",    "mons_golem",        "mons_golemcontour",
        "mons_minotaur",  "mons_skeleton",     "mons_skeletonfire", "mons_skull",
        "mons_skullblue", "mons_skullred",     "mons_skullvelo",    "mons_snake"};
    return all;
}

struct MonsterArena : tower_battle::TowerMapBattle {
    explicit MonsterArena(int mapNumber, std::uint64_t seed = 7) : TowerMapBattle(mapNumber, 100, seed) {
        platform::AssetLibrary::gI().loadAll(assets_test::widthDir(1024), monsterPackages());
        brast::lvld::sprites::monsters::AMonster::host() = host;
    }
    ~MonsterArena() {
        brast::lvld::sprites::monsters::AMonster::host().reset();
        brast::lvld::sprites::monsters::AMonster::replayRecord = nullptr;
    }

    // A monster of the kind class ("BossTroll", "InvokedSpider") standing on (column, row), set up at the
    // level and initialised; it stands still until given a path.
    std::shared_ptr<brast::lvld::sprites::monsters::AMonster> monster(const std::string& kindClass,
                                                                      int column, int row, int level = 0) {
        using brast::lvld::sprites::monsters::MonstersClasses;
        auto m = std::dynamic_pointer_cast<brast::lvld::sprites::monsters::AMonster>(
            brast::lvld::sprites::SpriteFactory::make(MonstersClasses::classNameOf(kindClass), "", column,
                                                      row, nullptr, false));
        if (!m) return nullptr;
        m->setUpForWave(level, -1, -1, 1.0);
        m->init();
        return m;
    }
    std::shared_ptr<brast::lvld::sprites::walls::AWall> wall(int column, int row) {
        auto w = std::dynamic_pointer_cast<brast::lvld::sprites::walls::AWall>(
            brast::lvld::sprites::SpriteFactory::make(brast::rules::SpritesData::className("Wall1"),
                                                      "com.quorl.brast.parseid.Wall_wall1", column, row,
                                                      player, false));
        if (w) w->init();
        return w;
    }
    // A wave whose deaths and releases the host steers.
    std::shared_ptr<brast::lvld::Wave> bossWave(int number = 1, int monsterLevel = 0) {
        auto w = makeWave(number, monsterLevel);
        host->wave = w;
        return w;
    }

    std::shared_ptr<BossHost> host = std::make_shared<BossHost>();
};

}  // namespace monster_arena
