// Loading every asset package of one width (target: under 200 ms), and creating a unit clip (target:
// under 50 µs).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObject.hpp"
#include "tests/support/GameClasses.hpp"

namespace {

std::filesystem::path widthDir() {
    return std::filesystem::path(GALDRUN_BUILD_DIR) / "assets" / "version_1024";
}

std::vector<std::string> packageNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(widthDir()))
        if (e.path().extension() == ".gpk") names.push_back(e.path().stem().string());
    return names;
}

void BM_LoadEveryPackageOfOneWidth(benchmark::State& state) {
    auto& lib = platform::AssetLibrary::gI();
    const auto names = packageNames();
    test_support::registerGameClasses();
    for (auto _ : state) {
        lib.unloadAll();
        auto errors = lib.loadAll(widthDir(), names);
        if (!errors.empty()) state.SkipWithError(errors.front().what());
        benchmark::DoNotOptimize(errors);
    }
    state.counters["packages"] = static_cast<double>(names.size());
    lib.unloadAll();
}
BENCHMARK(BM_LoadEveryPackageOfOneWidth)->Unit(benchmark::kMillisecond);

void BM_CreateUnitClip(benchmark::State& state) {
    auto& lib = platform::AssetLibrary::gI();
    test_support::registerGameClasses();
    lib.unloadAll();
    lib.loadAll(widthDir(), {"towers", "char_archer", "mons_skeleton"});
    const char* name = state.range(0) == 0 ? "com.quorl.brast.parseid.monster.Archer1"
                                           : "com.quorl.brast.parseid.monster.Skeleton";
    benchmark::DoNotOptimize(lib.create(name));  // the first one builds the shared timelines
    for (auto _ : state) {
        auto clip = lib.create(name);
        benchmark::DoNotOptimize(clip);
    }
    lib.unloadAll();
}
BENCHMARK(BM_CreateUnitClip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// As a map sprite meets it: the clip, then its right facing and one animation state made from their classes
// (what the state switchers of the unit do when it first shows).
void BM_CreateUnitClipShowingAState(benchmark::State& state) {
    auto& lib = platform::AssetLibrary::gI();
    test_support::registerGameClasses();
    lib.unloadAll();
    lib.loadAll(widthDir(), {"towers", "char_archer"});
    benchmark::DoNotOptimize(lib.create("com.quorl.brast.parseid.monster._Archer1_attack_Right"));
    for (auto _ : state) {
        auto clip = lib.create("com.quorl.brast.parseid.monster.Archer1");
        auto right = lib.create("com.quorl.brast.parseid.monster.Archer1_content_right");
        auto shown = lib.create("com.quorl.brast.parseid.monster._Archer1_attack_Right");
        benchmark::DoNotOptimize(clip);
        benchmark::DoNotOptimize(right);
        benchmark::DoNotOptimize(shown);
    }
    lib.unloadAll();
}
BENCHMARK(BM_CreateUnitClipShowingAState)->Unit(benchmark::kMicrosecond);

}  // namespace
