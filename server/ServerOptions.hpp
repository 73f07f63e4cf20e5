#pragma once
// What a galdrun-server process is told at its start: where its store is, where it listens, and the
// timings of online play (the periods the clients poll at, when a bot steps in, when a silent side
// loses).
#include <filesystem>
#include <string>

namespace server {

struct ServerOptions {
    std::filesystem::path dataDir;  // the SQLite store's folder
    std::string postgresUrl;        // a PostgreSQL store instead, when set
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    int threads = 64;
    bool testControls = false;  // the paths /_faults, /_stats, /_clock, /_sweep
    bool devActions = false;    // the developers' bulk account action
    int hashLogN = 14;          // scrypt cost of the password hashes

    // Polling periods given at login, in milliseconds.
    int cronMs = 500;
    int cronFindMatchMs = 900;
    int pingMs = 3000;

    int botAfterS = 20;       // a quick search alone this long gets a bot
    int matchTimeoutS = 30;   // a side of a match silent this long loses
    int onlineS = 30;         // a player pinged within this is listed online
    int searchTimeoutS = 60;  // a search not polled this long is dropped
};

}  // namespace server
