#include "platform/events/ErrorLog.hpp"

#include <cstdio>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct ErrorLogState {
    std::vector<std::pair<int, ErrorLog::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
    std::size_t count = 0;
    ErrorRecord last;
    int depth = 0;
};

// Never destroyed: errors may still be reported while statics are torn down.
ErrorLogState& state() {
    static auto* s = new ErrorLogState();
    return *s;
}

}  // namespace

void ErrorLog::report(std::string_view where, std::string_view message) {
    ErrorLogState& s = state();
    ErrorRecord rec{std::string(where), std::string(message)};
    ++s.count;
    s.last = rec;
    if (s.echo) {
        std::fprintf(stderr, "[error] %s: %s\n", rec.where.c_str(), rec.message.c_str());
    }
    // A sink that reports again would recurse forever; stop at a small depth.
    if (s.depth > 2) return;
    ++s.depth;
    auto sinks = s.sinks;  // a sink may add or remove sinks
    for (auto& entry : sinks) {
        try {
            entry.second(rec);
        } catch (...) {
            // A failing sink must not take the program down with it.
        }
    }
    --s.depth;
}

int ErrorLog::addSink(Sink sink) {
    ErrorLogState& s = state();
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void ErrorLog::removeSink(int id) {
    auto& sinks = state().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

void ErrorLog::setEchoToStderr(bool on) {
    state().echo = on;
}
bool ErrorLog::echoToStderr() {
    return state().echo;
}
std::size_t ErrorLog::count() {
    return state().count;
}
void ErrorLog::resetCount() {
    state().count = 0;
}
const ErrorRecord& ErrorLog::last() {
    return state().last;
}

}  // namespace platform
