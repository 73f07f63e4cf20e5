#include "platform/runtime/StaticStates.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

namespace {

struct Entry {
    StaticStates::Reset reset;
    int order = StaticStates::kEarly;
};

// Filled while the program starts (constants of other files): made on first use, never destroyed.
std::map<std::string, Entry>& entries() {
    static auto* map = new std::map<std::string, Entry>();
    return *map;
}

std::vector<std::pair<std::string, const Entry*>> inOrder() {
    std::vector<std::pair<std::string, const Entry*>> v;
    for (const auto& [name, e] : entries()) v.emplace_back(name, &e);
    std::stable_sort(v.begin(), v.end(),
                     [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
    return v;
}

}  // namespace

bool StaticStates::add(std::string name, Reset reset, int order) {
    entries()[std::move(name)] = Entry{std::move(reset), order};
    return true;
}

void StaticStates::remove(const std::string& name) {
    entries().erase(name);
}

void StaticStates::resetAll() {
    // A copy: a reset may register another state.
    std::vector<Reset> resets;
    for (const auto& [name, e] : inOrder()) resets.push_back(e->reset);
    for (const auto& r : resets)
        if (r) r();
}

std::vector<std::string> StaticStates::names() {
    std::vector<std::string> out;
    for (const auto& [name, e] : inOrder()) out.push_back(name);
    return out;
}

}  // namespace platform
