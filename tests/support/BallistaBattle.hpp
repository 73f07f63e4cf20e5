#pragma once
// The player's weapons on sample map 1 for the tests of ballistae, spells and visual effects: the tower
// battle with the ballista art loaded, the map's ballistae and marker placed as the map being played
// places them, skeletons standing on chosen sub-cells, a wave kept running (its only monster comes much
// later) and the bolts of the ballistae recorded as they are fired.
#include <memory>
#include <string>
#include <vector>

#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/ballista/BaseShootTarget.hpp"
#include "brast/lvld/sprites/shoots/AShootBase.hpp"
#include "tests/support/TowerBattle.hpp"

namespace ballista_battle {

inline const std::string kSkeleton = std::string(brast::lvld::Wave::MONSTER_CLASS_PREFIX) + "Skeleton";

struct BallistaBattle : tower_battle::TowerMapBattle {
    // With placeBallistae, the map's ballistae (one on the authored place of map 1, cell (15, 14)) and the
    // marker on the middle cell; mapName is the short name of the map being played.
    explicit BallistaBattle(bool placeBallistae = true, const std::string& mapName = "Map_101",
                            int mapNumber = 101)
        : TowerMapBattle(mapNumber) {
        platform::AssetLibrary::gI().loadAll(assets_test::widthDir(1024), {"base_shooter"});
        brast::lvld::sprites::ballista::ABaseShooter::battleState().mapName = mapName;
        if (placeBallistae) {
            brast::lvld::MapContainer::hooks().placeBaseShooters =
                &brast::lvld::sprites::ballista::ABaseShooter::placeBaseShooters;
            map->placeBaseShooters();
            brast::lvld::MapContainer::hooks().placeBaseShooters = nullptr;
        }
    }
    ~BallistaBattle() {
        brast::lvld::MapContainer::hooks() = {};
        bolts.clear();
    }

    std::shared_ptr<brast::lvld::sprites::ballista::ABaseShooter> first() const {
        return brast::lvld::sprites::ballista::ABaseShooter::getFirst();
    }

    // A skeleton standing on sub-cell (si, sj); it does not walk (no wave releases it).
    std::shared_ptr<brast::lvld::sprites::monsters::AMonster> monsterAt(int si, int sj) {
        auto w = makeWave(1);
        auto m = w->addMonster(kSkeleton, 0, 0);
        m->init();
        m->enterSubCell(si, sj, true);
        return m;
    }

    // A wave that runs from now on: its only monster is due far later.
    void startWave() {
        auto w = makeWave(1);
        w->addMonster(kSkeleton, 0, 1000000);
        w->preparePaths();
        w->launch();
    }

    // Every bolt the ballista fires from now on is kept in `bolts`.
    void recordBolts(brast::lvld::sprites::ballista::ABaseShooter& ballista) {
        auto make = ballista.boltClass;
        ballista.boltClass = [this, make](double sx, double sy, double tx, double ty,
                                          const std::shared_ptr<brast::lvld::APlayer>& o, double r,
                                          platform::Point from) {
            auto bolt = make(sx, sy, tx, ty, o, r, from);
            bolts.push_back(bolt);
            return bolt;
        };
    }

    // Steps a shot on its own until it ends (monsters stand still meanwhile); the steps taken.
    static int runShot(const std::shared_ptr<brast::lvld::sprites::shoots::AShoot>& shot,
                       int maxSteps = 600) {
        int steps = 0;
        while (!shot->destroyReason && steps < maxSteps) {
            shot->doAction();
            ++steps;
        }
        return steps;
    }

    std::vector<std::shared_ptr<brast::lvld::sprites::shoots::AShootBase>> bolts;
};

}  // namespace ballista_battle
