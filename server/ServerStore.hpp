#pragma once
// The server's store: a pool of connections of one engine (SQLite file or PostgreSQL server) and the
// way every action reaches it, one transaction per call. All the server's state lives here, none in
// the process, so any number of processes on one PostgreSQL serve one population.
#include "server/ServerDb.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

class ServerStore {
  public:
    static constexpr const char* FILE_NAME = "galdrun-server.db";
    static constexpr int MAX_ATTEMPTS = 40;
    // The spaces of ServerDb::lock().
    static constexpr std::int64_t SEARCHES_LOCK = 1, MATCH_LOCK = 2;

    struct Target {
        std::filesystem::path dataDir;  // SQLite: the folder of FILE_NAME
        std::string postgresUrl;        // when set, PostgreSQL instead
    };

    explicit ServerStore(Target target);
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Runs `work` in one transaction, again from its start after a conflict with another one (up to
    // MAX_ATTEMPTS times); what it returns is returned once it committed. An exception rolls back.
    template <class R>
    R transaction(const std::function<R(ServerDb&)>& work) {
        R out{};
        runTransaction([&](ServerDb& db) { out = work(db); });
        return out;
    }
    void runTransaction(const std::function<void(ServerDb&)>& work);
    // The engine's upkeep (ServerDb::maintain) on a connection of its own.
    void maintain();
    // Runs `work` on a connection without a transaction (each statement commits on its own).
    void withConnection(const std::function<void(ServerDb&)>& work);

    const char* engine() const { return engine_.c_str(); }

  private:
    class Lease;
    std::unique_ptr<ServerDb> connect();
    std::unique_ptr<ServerDb> take();
    void giveBack(std::unique_ptr<ServerDb> db);

    Target target_;
    std::string engine_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<ServerDb>> idle_;
    // SQLite has one writer at a time: this process's transactions queue here rather than in the
    // engine's busy wait, which sleeps in steps of up to 100 ms.
    bool oneWriter_ = false;
    std::mutex writer_;
    std::unique_ptr<ServerDb> upkeep_;
};

}  // namespace server
