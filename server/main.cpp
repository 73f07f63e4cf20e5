// galdrun-server --port N --data-dir D [--test-controls]
// Serves the game's gateway on 127.0.0.1. With --port 0 it takes a free port; either way it prints
// "galdrun-server listening on 127.0.0.1:<port>" once it listens. SIGINT or SIGTERM stop it.
#include "server/GameServer.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

server::GameServer* running = nullptr;
volatile std::sig_atomic_t stopAsked = 0;

void onSignal(int) {
    stopAsked = 1;
    if (running) running->stop();
}

int usage() {
    std::cerr << "usage: galdrun-server --port N --data-dir DIR [--test-controls]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    server::GameServer::Options options;
    bool haveDir = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            char* end = nullptr;
            long p = std::strtol(argv[++i], &end, 10);
            if (!end || *end || p < 0 || p > 65535) return usage();
            options.port = static_cast<int>(p);
        } else if (a == "--data-dir" && i + 1 < argc) {
            options.dataDir = argv[++i];
            haveDir = true;
        } else if (a == "--test-controls") {
            options.testControls = true;
        } else {
            return usage();
        }
    }
    if (!haveDir) return usage();
    try {
        server::GameServer game(options);
        int port = game.bind();
        running = &game;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::printf("galdrun-server listening on %s:%d\n", options.host.c_str(), port);
        std::fflush(stdout);
        if (!stopAsked) game.run();
        running = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "galdrun-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
