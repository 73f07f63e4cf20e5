/*
 * Runs a boss's death as a chain of states timed by one shared countdown, and lays its eggs. A
 * clearing death goes from onLifeZero to the death pause, then to startDying; startFade is then
 * passed twice, first to hold and then to fade. The kill-all it sends comes back through
 * onKillAll, which ignores it during the pause.
 */
#include "brast/lvld/sprites/monsters/AMonsterBoss.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/monsters/AEgg.hpp"
#include "brast/lvld/sprites/monsters/MonsterHost.hpp"

#include "tools/GlobalEventBus.hpp"
#include "tools/Tools.hpp"
#include "tools/events/CheatEvent.hpp"

namespace brast::lvld::sprites::monsters {

AMonsterBoss::AMonsterBoss(const MonsterKindValues& values, int column, int row,
                           const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : MonsterKind(values, column, row, owner, fake) {}

void AMonsterBoss::init() {
    MonsterKind::init();
    const MapContainer* map = MapContainer::getCurrent();
    // Either sign of multiplayer is enough; with clearsMapOnDeath off, onLifeZero leaves the death
    // to the base class.
    if ((map && map->settings.multiplayer) || Wave::hooks().multiplayer) {
        clearsMapOnDeath = false;
        firstDeath = false;
    }
}

bool AMonsterBoss::inDeathPause() const {
    return isStateFunction(static_cast<StateFn>(&AMonsterBoss::stateDeathPause));
}

bool AMonsterBoss::isAlive() const {
    // dead is already set during the pause, so the state has to be asked as well for the boss to
    // remain a target.
    return MonsterKind::isAlive() || inDeathPause();
}

void AMonsterBoss::sendKillAll() {
    tools::GlobalEventBus::gI()->dispatchEvent(
        tools::events::CheatEvent(tools::events::CheatEvent::KILL_MONSTERS, -1, true));
}

bool AMonsterBoss::onLifeZero() {
    // 1.
    if (!clearsMapOnDeath) return MonsterKind::onLifeZero();
    const auto keep = shared_from_this();
    // 2.
    hp_ = 0;
    giveReward();
    dead = true;
    // Has to come before the kill-all: onKillAll returns early only in this state, and otherwise
    // the boss would be paid for and killed a second time.
    startDeathPause();
    // 3.
    if (firstDeath) {
        firstDeath = false;
        if (host()) host()->winCurrentWave();
    } else if (holdsWaveOnDeath && host()) {
        host()->holdSpawning(true);
    }
    // 4.
    sendKillAll();
    return true;
}

void AMonsterBoss::stopClips() {
    if (content()) tools::Tools::stopTree(*content());
}

void AMonsterBoss::startDeathPause() {
    stopClips();
    countdown = deathPauseTicks;
    setStateFunction(&AMonsterBoss::stateDeathPause);
}

void AMonsterBoss::stateDeathPause() {
    if (--countdown < 0) {
        // Not negative on purpose: it makes the next startFade hold first.
        countdown = 60;
        startDying();
    }
}

void AMonsterBoss::startFade() {
    // The sign of countdown tells the two calls apart: 60 starts the hold, and the -1 left by
    // stateHold lets the fade begin.
    if (countdown >= 0) {
        startHold();
        return;
    }
    fadeStep_ = 0.05;
    MonsterKind::startFade();
}

void AMonsterBoss::startHold() {
    stopClips();
    setStateFunction(&AMonsterBoss::stateHold);
}

void AMonsterBoss::stateHold() {
    if (--countdown < 0) startFade();
}

void AMonsterBoss::onKillAll(platform::Event& event) {
    if (inDeathPause()) return;
    MonsterKind::onKillAll(event);
}

bool AMonsterBoss::eggSubCellInside(int offsetX, int offsetY) const {
    auto map = mapContainer();
    // 3 x cell + 1 is the cell's centre sub-cell: column 4 with offset -2 tests sub-column 11. A
    // boss without a map or with a negative column is refused.
    return map && cellI() >= 0 &&
           map->subCells().isInside(3 * cellI() + 1 + offsetX, 3 * cellJ() + 1 + offsetY);
}

bool AMonsterBoss::layEgg(const std::shared_ptr<AEgg>& egg, double speedInit) {
    // A refused egg is left untouched, with neither hatch data nor init.
    if (!eggSubCellInside(static_cast<int>(egg->offsetSpawnMiniCellX),
                          static_cast<int>(egg->offsetSpawnMiniCellY)))
        return false;
    std::vector<GridPoint> rest;
    rest.reserve(pathLength());
    for (std::size_t k = 0; k < pathLength(); ++k) rest.push_back(waypoint(k));
    egg->setHatchData(level_sub(), speedInit, rest);
    egg->init();
    return true;
}

}  // namespace brast::lvld::sprites::monsters
