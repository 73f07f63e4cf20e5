#pragma once
// What the server does on its own, every few seconds and in each process (each step is a
// transaction, so processes sweeping at once do it once): matches whose sides fell silent end, stale
// searches go, and sessions, chat lines and uploads past their time are deleted.
#include "server/ServerOptions.hpp"
#include "server/ServerStore.hpp"

namespace server {

class ServerSweeper {
  public:
    static constexpr std::int64_t CHAT_KEEP_S = 3600;
    static constexpr std::int64_t CHAT_KEEP_LINES = 5000;

    ServerSweeper() = delete;
    static void sweep(ServerStore& store, const ServerOptions& options, std::int64_t now);
};

}  // namespace server
