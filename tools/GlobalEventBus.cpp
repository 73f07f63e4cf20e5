#include "tools/GlobalEventBus.hpp"

#include <stdexcept>

namespace tools {

namespace {
GlobalEventBus* g_bus = nullptr;
}

const std::shared_ptr<GlobalEventBus>& GlobalEventBus::gI() {
    // Never destroyed: listeners may still be registered on it while the program ends.
    static auto* bus = new std::shared_ptr<GlobalEventBus>(std::make_shared<GlobalEventBus>());
    return *bus;
}

GlobalEventBus::GlobalEventBus() {
    if (g_bus) throw std::logic_error("singleton");
    g_bus = this;
}

GlobalEventBus::~GlobalEventBus() {
    if (g_bus == this) g_bus = nullptr;
}

}  // namespace tools
