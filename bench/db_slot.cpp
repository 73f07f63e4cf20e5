// Saving a slot (slot row, 24 items, skills) in one transaction, and loading it back into a new
// player, on an encrypted database in a temporary folder. Each is repeated; read the median.
#include <benchmark/benchmark.h>

#include "db/ASkillsRow.hpp"
#include "db/GlobalSQLDataLocal.hpp"
#include "tests/support/DbTestSupport.hpp"

namespace {

struct SlotBench {
    TempDir dir;
    db::SlotPlayer player;

    SlotBench() {
        dbtest::resetSaveLayer();
        dbtest::registerItemKinds();
        db::EncryptedSqlDatabase::openDatabase(dir / db::SqlDatabase::kFileName, dbtest::schemaScript());
        db::GlobalSQLDataLocal::create().init();
        db::SaveContext::setCurrentSlot(0);
        db::SaveContext::setCurrentPlayer(&player);
        db::GlobalSQLData::gI()->slots()[0]->load();
        player.name = std::string("Bench O'Player");
        for (int i = 0; i < 20; ++i)
            dbtest::addItem(player, i % 2 ? dbtest::kBow : dbtest::kStaff, i % 2 ? "Bow" : "Staff", "bag",
                            1 + i, i % 6, i);
        dbtest::addItem(player, dbtest::kSword, "Sword", "Footman", 20, 5, -1);
        dbtest::addItem(player, dbtest::kBow, "Bow", "Archer", 21, 4, -1);
        dbtest::addItem(player, dbtest::kStaff, "Staff", "Mage", 22, 3, -1);
        dbtest::addItem(player, dbtest::kBow, "Bow", "Mage", 23, 2, -1);
        for (const auto& s : db::ASkillsRow::SKILLS())
            player.skills().ranks[s] = static_cast<std::int64_t>(s.size() % 4);
        player.skills().pointsLeft = 3;
        if (player.equipment().items().size() != 24 ||
            !db::GlobalSQLData::gI()->save(false, true, true, true))
            throw std::runtime_error("bench set-up failed");
    }
    ~SlotBench() { dbtest::resetSaveLayer(); }
};

SlotBench& bench() {
    static SlotBench b;
    return b;
}

void BM_SaveSlot24Items(benchmark::State& state) {
    auto& b = bench();
    db::SaveContext::setCurrentPlayer(&b.player);
    for (auto _ : state) {
        b.player.xpTotal += 1;
        if (!db::GlobalSQLData::gI()->save(false, true, true, true)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveSlot24Items)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_LoadSlot24Items(benchmark::State& state) {
    auto& b = bench();
    for (auto _ : state) {
        db::SlotPlayer p;
        db::SaveContext::setCurrentPlayer(&p);
        db::GlobalSQLData::gI()->slots()[0]->load();
        if (p.equipment().items().size() != 24) state.SkipWithError("items missing after load");
        benchmark::DoNotOptimize(p.level);
    }
    db::SaveContext::setCurrentPlayer(&b.player);
}
BENCHMARK(BM_LoadSlot24Items)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
