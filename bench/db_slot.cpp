// Saving a slot (slot row, 24 items, skills) in one transaction, and loading it back into a new
// player, on an encrypted database in a temporary folder. Each is repeated; read the median.
// BM_SlotAgainstRaw measures, side by side in one run, the slot's save and load against the engine's
// own speed for the same work on the same database: the statements one save (one load) runs, recorded
// with their values, prepared once and run in one transaction through the engine's C interface.
// Reports save_vs_raw and load_vs_raw (medians over medians).
#include <benchmark/benchmark.h>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/ASkillsRow.hpp"
#include "db/GlobalSQLDataLocal.hpp"
#include "tests/support/DbTestSupport.hpp"

namespace {

// The saved player and its database, set up once and shared by the benchmarks through bench(). The
// constructor leaves a complete slot 0 on disk, so a load works whichever benchmark runs first.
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
        // A load fills the current player, so the player is set on the line before, and its name,
        // items and skills are given only afterwards.
        db::GlobalSQLData::gI()->slots()[0]->load();
        player.name = std::string("Bench O'Player");
        // Even i gives a Staff and odd i a Bow: i = 7 adds a Bow with the values 8, 1 and 7. These
        // 20 and the four below make the 24 that the loads check for.
        for (int i = 0; i < 20; ++i)
            dbtest::addItem(player, i % 2 ? dbtest::kBow : dbtest::kStaff, i % 2 ? "Bow" : "Staff", "bag",
                            1 + i, i % 6, i);
        dbtest::addItem(player, dbtest::kSword, "Sword", "Footman", 20, 5, -1);
        dbtest::addItem(player, dbtest::kBow, "Bow", "Archer", 21, 4, -1);
        dbtest::addItem(player, dbtest::kStaff, "Staff", "Mage", 22, 3, -1);
        dbtest::addItem(player, dbtest::kBow, "Bow", "Mage", 23, 2, -1);
        // Ranks run from 0 to 3 and depend only on the length of the skill's name, so they are the
        // same in every run: 10 characters give rank 2.
        for (const auto& s : db::ASkillsRow::SKILLS())
            player.skills().ranks[s] = static_cast<std::int64_t>(s.size() % 4);
        player.skills().pointsLeft = 3;
        // The count is tested first, so a player with the wrong number of items is never saved.
        if (player.equipment().items().size() != 24 ||
            !db::GlobalSQLData::gI()->save(false, true, true, true))
            throw std::runtime_error("bench set-up failed");
    }
    // The body runs before the members are destroyed, so the save layer is reset while the player
    // and the folder still exist.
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
        // The changed total makes the player differ from what the previous pass saved.
        b.player.xpTotal += 1;
        if (!db::GlobalSQLData::gI()->save(false, true, true, true)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveSlot24Items)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_LoadSlot24Items(benchmark::State& state) {
    auto& b = bench();
    for (auto _ : state) {
        // The new player is made and destroyed inside the loop, so its cost counts in this figure,
        // unlike in BM_SlotAgainstRaw.
        db::SlotPlayer p;
        db::SaveContext::setCurrentPlayer(&p);
        db::GlobalSQLData::gI()->slots()[0]->load();
        if (p.equipment().items().size() != 24) state.SkipWithError("items missing after load");
        benchmark::DoNotOptimize(p.level);
    }
    // The last p is gone by now; the context must point at a living player again before anything
    // else saves.
    db::SaveContext::setCurrentPlayer(&b.player);
}
BENCHMARK(BM_LoadSlot24Items)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The statements a piece of work runs, with their values written in (transaction statements left out).
std::vector<std::string> recordStatements(sqlite3* db, const std::function<void()>& work) {
    std::vector<std::string> out;
    // SQLite takes a plain function pointer, so the lambda captures nothing and reaches the list
    // through ctx.
    auto trace = [](unsigned, void* ctx, void* stmt, void*) -> int {
        // The expanded text has the bound values in place of the parameters. It belongs to the
        // caller, who must release it with sqlite3_free, and it is null when SQLite cannot build
        // it.
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql) {
            std::string text(sql);
            sqlite3_free(sql);
            // rfind from position 0 tests only the start of the text, and in upper case. RawWork
            // adds its own BEGIN and COMMIT, so recorded ones would nest transactions. Text that
            // starts as an SQL comment is dropped too.
            const bool transaction = text.rfind("BEGIN", 0) == 0 || text.rfind("COMMIT", 0) == 0 ||
                                     text.rfind("SAVEPOINT", 0) == 0 || text.rfind("RELEASE", 0) == 0 ||
                                     text.rfind("ROLLBACK", 0) == 0 || text.rfind("--", 0) == 0;
            if (!transaction) static_cast<std::vector<std::string>*>(ctx)->push_back(text);
        }
        return 0;
    };
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, trace, &out);
    work();
    // The callback holds the address of the local list, so tracing is switched off before the
    // function returns.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return out;
}

// The recorded statements, prepared once, run in one transaction with every column of every row read.
class RawWork {
  public:
    // Writes take the write lock at once, as the slot's save does; reads a deferred transaction.
    RawWork(sqlite3* db, const std::vector<std::string>& sql, bool writes) : db_(db) {
        for (const auto& text : sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db_, text.c_str(), -1, &st, nullptr) != SQLITE_OK)
                throw std::runtime_error("raw prepare failed: " + text);
            statements_.push_back(st);
        }
        begin_ = prepare(writes ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
        commit_ = prepare("COMMIT");
    }
    // The statements must be finalised while the connection is still open; the connection itself
    // is only borrowed.
    ~RawWork() {
        for (auto* st : statements_) sqlite3_finalize(st);
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
    }
    // A copy would finalise the same statements a second time.
    RawWork(const RawWork&) = delete;
    RawWork& operator=(const RawWork&) = delete;

    // Runs all statements in their recorded order between BEGIN and COMMIT. The returned sum has
    // no meaning of its own: it makes the column reads count as used. A row with the text "Bow"
    // and the integer 5 adds 3 + 5 = 8.
    std::int64_t run() {
        std::int64_t read = 0;
        step(begin_);
        for (auto* st : statements_) {
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
                    read += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c)
                                                                      : sqlite3_column_int64(st, c);
                }
            }
            if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
            // A statement has to be reset before the next run() can step it from its start.
            sqlite3_reset(st);
        }
        step(commit_);
        return read;
    }
    std::size_t size() const { return statements_.size(); }

  private:
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        // A failed prepare leaves st null; step() then throws on the first run, since SQLite
        // answers a null statement with an error code.
        sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        return st;
    }
    void step(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(st);
    }

    sqlite3* db_;
    std::vector<sqlite3_stmt*> statements_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

// Takes a copy, so the caller's order is kept. An even count gives the upper of the two middle
// values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class Fn>
double msOf(Fn&& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SlotAgainstRaw(benchmark::State& state) {
    auto& b = bench();
    // The raw statements use the slot's own connection, so both sides share its key, settings and
    // page cache.
    sqlite3* db = db::SqlDatabase::instance()->connection().handle();
    auto save = [&] {
        db::SaveContext::setCurrentPlayer(&b.player);
        b.player.xpTotal += 1;
        if (!db::GlobalSQLData::gI()->save(false, true, true, true)) throw std::runtime_error("save failed");
    };
    // Each load goes into a new player, made before the clock starts.
    auto loaded = std::make_unique<db::SlotPlayer>();
    auto load = [&] {
        db::SaveContext::setCurrentPlayer(loaded.get());
        db::GlobalSQLData::gI()->slots()[0]->load();
    };
    // Checks the last load and swaps in an empty player. The context still holds the old pointer
    // until save or load sets it, which both do first.
    auto checkLoaded = [&] {
        if (loaded->equipment().items().size() != 24) throw std::runtime_error("items missing after load");
        loaded = std::make_unique<db::SlotPlayer>();
    };
    // Recording really runs one save and one load. The raw save then writes those same recorded
    // values on every pass.
    RawWork rawSave(db, recordStatements(db, save), true);
    RawWork rawLoad(db, recordStatements(db, load), false);
    checkLoaded();
    std::vector<double> saves, rawSaves, loads, rawLoads;
    // The four measurements alternate within each pass, so a slow spell of the machine falls on
    // both sides of the ratios. The checks stay outside the timed calls.
    for (auto _ : state) {
        saves.push_back(msOf(save));
        rawSaves.push_back(msOf([&] { benchmark::DoNotOptimize(rawSave.run()); }));
        loads.push_back(msOf(load));
        checkLoaded();
        rawLoads.push_back(msOf([&] { benchmark::DoNotOptimize(rawLoad.run()); }));
    }
    // loaded ends with this function, whereas the shared bench player lives on.
    db::SaveContext::setCurrentPlayer(&b.player);
    state.counters["save_ms"] = median(saves);
    state.counters["raw_save_ms"] = median(rawSaves);
    state.counters["load_ms"] = median(loads);
    state.counters["raw_load_ms"] = median(rawLoads);
    // A ratio of 1 means the slot is as fast as the bare statements: 6 ms against 4 ms gives 1.5.
    state.counters["save_vs_raw"] = median(saves) / median(rawSaves);
    state.counters["load_vs_raw"] = median(loads) / median(rawLoads);
    state.counters["save_statements"] = static_cast<double>(rawSave.size());
    state.counters["load_statements"] = static_cast<double>(rawLoad.size());
}
BENCHMARK(BM_SlotAgainstRaw)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
