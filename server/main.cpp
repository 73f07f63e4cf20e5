// galdrun-server [--port N] (--data-dir D | --postgres URL) [--host H] [--threads N] [--test-controls]
//                [--dev-actions] [--bot-after-s S] [--match-timeout-s S] [--hash-cost LOG2N]
// Serves the game's gateway on 127.0.0.1 unless --host says otherwise. With --port 0 it takes a free
// port; either way it prints "galdrun-server listening on <host>:<port>" once it listens. SIGINT or
// SIGTERM stop it.
#include "server/GameServer.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t stopAsked = 0;

void onSignal(int) {
    stopAsked = 1;
}

int usage() {
    std::cerr << "usage: galdrun-server [--port N] (--data-dir DIR | --postgres URL) [--host ADDRESS]\n"
                 "                      [--threads N] [--test-controls] [--dev-actions] [--bot-after-s S]\n"
                 "                      [--match-timeout-s S] [--hash-cost LOG2N]\n";
    return 2;
}

bool readInt(const char* text, long lo, long hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    bool haveStore = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--port" && more) {
            if (!readInt(argv[++i], 0, 65535, options.port)) return usage();
        } else if (a == "--data-dir" && more) {
            options.dataDir = argv[++i];
            haveStore = true;
        } else if (a == "--postgres" && more) {
            options.postgresUrl = argv[++i];
            haveStore = true;
        } else if (a == "--host" && more) {
            options.host = argv[++i];
        } else if (a == "--threads" && more) {
            if (!readInt(argv[++i], 2, 1024, options.threads)) return usage();
        } else if (a == "--bot-after-s" && more) {
            if (!readInt(argv[++i], 0, 3600, options.botAfterS)) return usage();
        } else if (a == "--match-timeout-s" && more) {
            if (!readInt(argv[++i], 1, 3600, options.matchTimeoutS)) return usage();
        } else if (a == "--hash-cost" && more) {
            if (!readInt(argv[++i], 10, 20, options.hashLogN)) return usage();
        } else if (a == "--test-controls") {
            options.testControls = true;
        } else if (a == "--dev-actions") {
            options.devActions = true;
        } else {
            return usage();
        }
    }
    if (!haveStore) return usage();
    try {
        server::GameServer game(options);
        int port = game.bind();
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::signal(SIGPIPE, SIG_IGN);
        std::printf("galdrun-server listening on %s:%d\n", options.host.c_str(), port);
        std::fflush(stdout);
        // The signal only raises the flag; this thread stops the server.
        std::atomic<bool> done{false};
        std::thread watcher([&] {
            while (!done) {
                if (stopAsked) game.stop();  // again until it took (the listening may not have begun)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        game.run();
        done = true;
        watcher.join();
    } catch (const std::exception& e) {
        std::cerr << "galdrun-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
