// How the battle's tick grows with the crowd: Skeletons walking down the columns of an open 200 x 200
// map (every cell road, so nothing blocks and nobody turns back) at seeded paces and start rows, headless on a fake clock,
// at 100, 1,000 and 5,000 live monsters. Each walks its own column, so the depth order of the sprites
// layer changes on every step and the walkers keep passing each other in it.
// Reports the time per live monster and tick at each size (ns_per_monster_tick) and, in the last run,
// scale_ratio: the cost per monster at 5,000 over the cost at 100 (1 for a tick linear in the crowd).
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/BattleScene.hpp"
#include "tests/support/GameClasses.hpp"

#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/runtime/Random.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using brast::lvld::sprites::SpriteFactory;
using brast::lvld::sprites::monsters::AMonster;
using brast::lvld::sprites::monsters::MonstersClasses;

constexpr int kSide = 200;
constexpr int kColumns = kSide - 2;  // the border columns are left free
constexpr int kTicks = 100;

std::string openGrid() {
    std::string text;
    for (int row = 0; row < kSide; ++row) text += std::string(kSide, 'R') + '\n';
    return text;
}

struct Crowd {
    explicit Crowd(int count) {
        auto& lib = platform::AssetLibrary::gI();
        lib.unloadAll();
        test_support::registerGameClasses();
        lib.loadAll(assets_test::widthDir(1024), {"mons_skeleton"});
        scene = std::make_unique<BattleScene>(openGrid());
        scene->clock->startGame();
        platform::Random random(7);
        // Up to 40 walkers a column, five rows apart, in the upper part of the map.
        const int perColumn = (count + kColumns - 1) / kColumns;
        const int gap = std::max(1, 100 / std::max(1, perColumn));
        for (int k = 0; k < count; ++k) {
            const int column = 1 + k % kColumns;
            const int row = (k / kColumns) * gap + static_cast<int>(random.nextDouble() * gap);
            auto m = std::dynamic_pointer_cast<AMonster>(SpriteFactory::make(
                MonstersClasses::classNameOf("Skeleton"), "", column, row, nullptr, false));
            if (!m) throw std::runtime_error("no Skeleton");
            m->setUpForWave(0, -1, -1, 1.0);
            m->init();
            // Seeded paces: the walkers keep overtaking their neighbours in the depth order.
            m->speedFactor = 0.7 + 0.6 * random.nextDouble();
            // Straight down its column to the bottom row (no search: the way is plain).
            std::vector<brast::lvld::GridPoint> cells;
            for (int r = row + 1; r < kSide; ++r) cells.push_back({column, r});
            m->setPath(m->expandToSubCells(cells));
            monsters.push_back(m);
        }
        scene->frames(20);
        // past the start of the level: everyone on the way
    }
    ~Crowd() {
        for (auto& m : monsters) m->destroy(brast::lvld::sprites::DestroyReason::Cleared);
        monsters.clear();
        AMonster::monsters().clear();
        scene.reset();
        platform::AssetLibrary::gI().unloadAll();
    }
    std::unique_ptr<BattleScene> scene;
    std::vector<std::shared_ptr<AMonster>> monsters;
};

// The cost per monster and tick of each size, for the ratio of the last run.
std::map<int, double>& costs() {
    static std::map<int, double> c;
    return c;
}

void BM_WalkingCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double ns = 0, monsterTicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>(count);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const auto first = crowd->scene->clock->tickCount();
        const auto ahead = crowd->monsters.front()->pathLength();
        for (int k = 0; k < kTicks; ++k) crowd->scene->frame();
        const auto ticks = crowd->scene->clock->tickCount() - first;
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        const auto alive = AMonster::livingMonsters().size();
        if (crowd->monsters.front()->pathLength() >= ahead) {
            state.SkipWithError("the monsters do not walk");
            break;
        }
        if (static_cast<int>(alive) != count) {
            state.SkipWithError(("live monsters " + std::to_string(alive) + " of " + std::to_string(count)).c_str());
            break;
        }
        monsterTicks += static_cast<double>(ticks) * static_cast<double>(alive);
        crowd.reset();
        state.ResumeTiming();
    }
    const double perMonsterTick = monsterTicks > 0 ? ns / monsterTicks : 0;
    costs()[count] = perMonsterTick;
    state.counters["ns_per_monster_tick"] = perMonsterTick;
    state.counters["monsters"] = count;
    if (costs().count(100) && costs().count(5000) && costs()[100] > 0)
        state.counters["scale_ratio"] = costs()[5000] / costs()[100];
}
BENCHMARK(BM_WalkingCrowd)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
