// The start-up, headless, from the entry object on the stage to the slot choice on the screen, on a new
// storage folder each time (the database is made and its key derived): the counter startup_ms (read
// the median), and kdf_share, the part of it that opening the encrypted database takes for its key: the
// reopening of an existing database with nothing else to do, which is our key derivation (PBKDF2) and
// SQLCipher's own derivation from that key, plus one page read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "tests/support/DbTestSupport.hpp"
#include "tests/support/StartupRun.hpp"

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_StartupToSlotChoice(benchmark::State& state) {
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir storage("galdrun-bench-startup");
        test_support::StartupRun run(storage.path());
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        run.start();
        const bool reached = run.runUntil([&] {
            return run.flow() && run.flow()->currentScreenName() == brast::game::AppFlowMgr::CHOOSE_SLOT;
        });
        totalMs += msSince(t0);
        if (!reached) throw std::runtime_error("the start-up did not reach the slot choice");
        state.PauseTiming();
        run.stop();
        state.ResumeTiming();
    }
    const double startupMs = totalMs / static_cast<double>(state.iterations());
    // Reopening an existing database: its cost is the key's.
    double kdfMs = 0;
    {
        test_support::StaticStateReset clean;
        TempDir storage("galdrun-bench-kdf");
        tools::system::AppFolders::setStorageFolder(storage.path());
        const auto file = storage.path() / brast::game::AppFlowMgr::DATABASE_FILE;
        const auto schema = dbtest::schemaScript();
        db::EncryptedSqlDatabase::openDatabase(file, schema);
        db::EncryptedSqlDatabase::closeOwned();
        const int reopenings = 5;
        const auto k0 = std::chrono::steady_clock::now();
        for (int i = 0; i < reopenings; ++i) {
            db::EncryptedSqlDatabase::openDatabase(file, schema);
            db::EncryptedSqlDatabase::closeOwned();
        }
        kdfMs = msSince(k0) / reopenings;
    }
    state.counters["startup_ms"] = startupMs;
    state.counters["kdf_share"] = kdfMs / startupMs;
}
BENCHMARK(BM_StartupToSlotChoice)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
