/*
 * Connections circulate between the idle_ list and the work handed in: take() pops one or opens a
 * new one, and giveBack() returns it whether the work succeeded or threw. mutex_ guards only that
 * list and is not held while connecting or working. On SQLite, writer_ also lets one transaction
 * of this store run at a time.
 */
#include "server/ServerStore.hpp"

#include "server/PostgresServerDb.hpp"
#include "server/ServerSchema.hpp"
#include "server/SqliteServerDb.hpp"

#include <openssl/rand.h>

#include <chrono>
#include <thread>

namespace server {

namespace {
// The key of the lock under which a PostgreSQL store makes its tables (two processes starting at once).
constexpr std::int64_t SCHEMA_LOCK_KEY = 4711039;
constexpr std::size_t MAX_IDLE_CONNECTIONS = 64;
}  // namespace

ServerStore::ServerStore(Target target) : target_(std::move(target)) {
    if (target_.postgresUrl.empty()) std::filesystem::create_directories(target_.dataDir);
    auto db = connect();
    engine_ = db->engine();
    const bool pg = engine_ == "postgres";
    oneWriter_ = !pg;
    // The advisory lock belongs to this database session, so it is released on the same
    // connection, and on failure too, before the connection can enter the pool.
    if (pg) db->run("SELECT pg_advisory_lock(?)", {SCHEMA_LOCK_KEY});
    try {
        for (const auto& s : ServerSchema::statements(db->autoIdType())) db->run(s);
    } catch (...) {
        if (pg) db->run("SELECT pg_advisory_unlock(?)", {SCHEMA_LOCK_KEY});
        throw;
    }
    if (pg) db->run("SELECT pg_advisory_unlock(?)", {SCHEMA_LOCK_KEY});
    giveBack(std::move(db));
}

ServerStore::~ServerStore() = default;

std::unique_ptr<ServerDb> ServerStore::connect() {
    if (!target_.postgresUrl.empty()) return std::make_unique<PostgresServerDb>(target_.postgresUrl);
    return std::make_unique<SqliteServerDb>(target_.dataDir / FILE_NAME);
}

std::unique_ptr<ServerDb> ServerStore::take() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return db;
        }
    }
    return connect();
}

void ServerStore::giveBack(std::unique_ptr<ServerDb> db) {
    std::lock_guard lock(mutex_);
    // With 64 already idle, the connection is destroyed instead of kept.
    if (idle_.size() < MAX_IDLE_CONNECTIONS) idle_.push_back(std::move(db));
}

void ServerStore::maintain() {
    if (!upkeep_) upkeep_ = connect();
    upkeep_->maintain();
}

void ServerStore::withConnection(const std::function<void(ServerDb&)>& work) {
    auto db = take();
    try {
        work(*db);
    } catch (...) {
        // A transaction that the work left open must not reach the next borrower.
        db->rollback();
        giveBack(std::move(db));
        throw;
    }
    giveBack(std::move(db));
}

void ServerStore::runTransaction(const std::function<void(ServerDb&)>& work) {
    auto db = take();
    std::unique_lock writing(writer_, std::defer_lock);
    // Held through all attempts and their waits. std::mutex is not recursive, so work must not
    // call runTransaction() on the same store.
    if (oneWriter_) writing.lock();
    for (int attempt = 1;; ++attempt) {
        try {
            db->begin();
            // This may run up to 40 times, as a conflict at commit() restarts it too, so its
            // effects outside the database must bear repeating.
            work(*db);
            db->commit();
            giveBack(std::move(db));
            return;
        } catch (const DbConflict&) {
            db->rollback();
            if (attempt >= MAX_ATTEMPTS) {
                giveBack(std::move(db));
                throw;
            }
            // A short random wait, growing, so that the racing transactions part ways.
            unsigned char r = 0;
            RAND_bytes(&r, 1);
            // 500 to 5600 microseconds after the first conflict; the doubling ends at the sixth,
            // with 16000 plus up to 5100.
            std::this_thread::sleep_for(std::chrono::microseconds((250 << std::min(attempt, 6)) + r * 20));
        } catch (...) {
            db->rollback();
            giveBack(std::move(db));
            throw;
        }
    }
}

}  // namespace server
