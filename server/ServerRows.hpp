#pragma once
// The player and match rows of the store as the clients read them, with the protocol's field names
// (a field ending in 1 or 2 belongs to the player of that match tag).
#include "server/ServerDb.hpp"

#include <nlohmann/json.hpp>

namespace server {

class ServerRows {
  public:
    ServerRows() = delete;

    // The columns to select for player() and match().
    static const char* playerColumns();
    static const char* matchColumns();

    static nlohmann::json player(const DbRows& rows, std::size_t i);
    // `withWaves`: also the monsters sent and the wave records (the match calls; not the history).
    static nlohmann::json match(const DbRows& rows, std::size_t i, bool withWaves = true);

    // The player of an id, or null.
    static nlohmann::json playerById(ServerDb& db, std::int64_t jid);
    static nlohmann::json matchById(ServerDb& db, std::int64_t mid);
};

}  // namespace server
