// 200 Skeletons (both starts of sample map 1, one every 15 ticks) against 40 towers of every class,
// headless on a fake clock and seeded: the ticks per second of the whole fight from the launch until the
// last monster is gone (ticks_per_s) and the share of that time spent by the towers choosing a new target
// among the monsters of their range cells (target_share).
#include "tests/support/TowerBattle.hpp"

#include "brast/lvld/Battle.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/towers/TowerArcher1.hpp"
#include "brast/lvld/sprites/towers/TowerArcher3a.hpp"
#include "brast/lvld/sprites/towers/TowerArcher3b.hpp"
#include "brast/lvld/sprites/towers/TowerFootman1.hpp"
#include "brast/lvld/sprites/towers/TowerFootman3a.hpp"
#include "brast/lvld/sprites/towers/TowerFootman3b.hpp"
#include "brast/lvld/sprites/towers/TowerMage1.hpp"
#include "brast/lvld/sprites/towers/TowerMage3a.hpp"
#include "brast/lvld/sprites/towers/TowerMage3b.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace brast::lvld::sprites;

constexpr int kMonsters = 200;
constexpr int kGap = 30;
constexpr int kTowers = 40;

double targetSeconds = 0;

// A tower class whose target search is timed.
template <class T>
class Timed : public T {
  public:
    using T::T;
    ASprite* findTarget() override {
        const auto t0 = std::chrono::steady_clock::now();
        ASprite* found = T::findTarget();
        targetSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return found;
    }
};

template <class T>
std::shared_ptr<towers::ATower> timedTower(tower_battle::TowerMapBattle& b,
                                           const tower_battle::TowerSpec& spec, int column, int row) {
    auto t = ASprite::make<Timed<T>>(std::string("com.quorl.brast.parseid.monster.") + spec.content, column,
                                     row, b.player, false);
    t->level = spec.level;
    t->branch = spec.branch;
    t->init();
    return t;
}

std::shared_ptr<towers::ATower> makeTower(tower_battle::TowerMapBattle& b, int kind, int column, int row) {
    const auto& spec = tower_battle::everyClass()[kind];
    switch (kind) {
        case 0:
            return timedTower<towers::TowerFootman1>(b, spec, column, row);
        case 1:
            return timedTower<towers::TowerFootman3a>(b, spec, column, row);
        case 2:
            return timedTower<towers::TowerFootman3b>(b, spec, column, row);
        case 3:
            return timedTower<towers::TowerMage1>(b, spec, column, row);
        case 4:
            return timedTower<towers::TowerMage3a>(b, spec, column, row);
        case 5:
            return timedTower<towers::TowerMage3b>(b, spec, column, row);
        case 6:
            return timedTower<towers::TowerArcher1>(b, spec, column, row);
        case 7:
            return timedTower<towers::TowerArcher3a>(b, spec, column, row);
        default:
            return timedTower<towers::TowerArcher3b>(b, spec, column, row);
    }
}

// Buildable cells near the walkers' ways (columns 5 to 9 and 15 to 17), in a fixed order.
std::vector<std::pair<int, int>> towerCells(tower_battle::TowerMapBattle& b) {
    std::vector<std::pair<int, int>> out;
    for (int row = 3; row <= 14 && static_cast<int>(out.size()) < kTowers; ++row)
        for (int column : {5, 6, 8, 9, 15, 16, 17}) {
            auto* cell = b.map->cellAt(column, row);
            if (cell && cell->isBuildableUnit() && static_cast<int>(out.size()) < kTowers)
                out.push_back({column, row});
        }
    return out;
}

void BM_TowerFight(benchmark::State& state) {
    // Each run plays in a battle of its own.
    const auto battle = brast::lvld::Battle::make();
    const brast::lvld::Battle::Scope inBattle(*battle);
    double ticks = 0, seconds = 0, targets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<tower_battle::TowerMapBattle>(1, 100000);
        std::vector<std::shared_ptr<towers::ATower>> built;
        int k = 0;
        for (const auto& [column, row] : towerCells(*b)) built.push_back(makeTower(*b, k++ % 9, column, row));
        if (static_cast<int>(built.size()) != kTowers) state.SkipWithError("not enough cells");
        auto wave = b->makeWave(1);
        const std::string cls = std::string(brast::lvld::Wave::MONSTER_CLASS_PREFIX) + "Skeleton";
        for (int m = 0; m < kMonsters; ++m) wave->addMonster(cls, m % 2, (m / 2) * kGap);
        wave->preparePaths();
        b->clock->ticksPerFrame = 64;
        const auto start = b->clock->tickCount();
        wave->launch();
        targetSeconds = 0;
        const auto t0 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        while (!wave->ended() && b->clock->tickCount() - start < 200000) b->frame();
        state.PauseTiming();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        targets += targetSeconds;
        ticks += b->clock->tickCount() - start;
        if (!wave->ended()) state.SkipWithError("the wave did not end");
        built.clear();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["ticks_per_s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
    state.counters["target_share"] = seconds > 0 ? targets / seconds : 0;
}
BENCHMARK(BM_TowerFight)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The seeded boss fight: on sample map 6 the three bosses (Skeleton, Troll, Spider, one every 300
// ticks) lead 60 Skeletons (one every 25 ticks) against 24 towers of every class; the bosses freeze
// towers, heal, lay eggs and the Skeleton boss is reborn. Ticks per second from the launch until the
// wave is over (ticks_per_s), and the monsters hatched from eggs (hatched).
#include "tests/support/MonsterArena.hpp"

namespace {

void BM_BossFight(benchmark::State& state) {
    // Each run plays in a battle of its own.
    const auto battle = brast::lvld::Battle::make();
    const brast::lvld::Battle::Scope inBattle(*battle);
    double ticks = 0, hatched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<monster_arena::MonsterArena>(6, 17);
        b->player->livesLeft = 100000;
        std::vector<std::shared_ptr<towers::ATower>> built;
        int k = 0;
        for (int row : {1, 2, 3, 6}) {
            for (int column : {2, 4, 6, 8, 15, 17}) {
                auto* cell = b->map->cellAt(column, row);
                if (cell && cell->isBuildableUnit())
                    built.push_back(b->tower(tower_battle::everyClass()[k++ % 9], column, row));
            }
        }
        auto wave = b->bossWave(1, 10);
        const std::string prefix = brast::lvld::Wave::MONSTER_CLASS_PREFIX;
        int t = 0;
        for (const char* boss : {"BossSkeleton", "BossTroll", "BossSpider"})
            wave->addMonster(prefix + boss, 0, t += 300);
        for (int m = 0; m < 60; ++m) wave->addMonster(prefix + "Skeleton", m % 2, m * 25);
        wave->preparePaths();
        int born = 0;
        brast::lvld::sprites::monsters::AMonster::replayRecord = [&born](const auto& m, char r) {
            born += r == 'c' && m.className().find("Invoked") != std::string::npos;
        };
        b->clock->ticksPerFrame = 16;
        const auto start = b->clock->tickCount();
        wave->launch();
        state.ResumeTiming();
        while (!wave->ended() && b->clock->tickCount() - start < 200000) b->frame();
        state.PauseTiming();
        ticks += b->clock->tickCount() - start;
        hatched += born;
        if (!wave->ended()) state.SkipWithError("the wave did not end");
        brast::lvld::sprites::monsters::AMonster::replayRecord = nullptr;
        built.clear();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["ticks_per_s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
    state.counters["hatched"] = benchmark::Counter(hatched, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BossFight)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
