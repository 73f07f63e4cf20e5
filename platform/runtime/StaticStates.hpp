#pragma once
// Class-level state (singletons, static settings, process-wide registries) put back as the program
// starts, in one call. Each layer registers the resets of its own states in its registerClasses step
// (app/RegisterClasses.hpp runs them all); tests reset everything through the fixture of
// tests/support/StaticStateReset.hpp rather than each state by hand.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class StaticStates {
  public:
    using Reset = std::function<void()>;

    // Resets run in rising `order`, equal orders by name. States that others still use while they reset
    // (the listener manager, the game configuration) take a later order.
    static constexpr int kEarly = 0;
    static constexpr int kLate = 100;

    StaticStates() = delete;

    // Registers (or replaces) the reset of a state; returns true so that it can start a constant.
    static bool add(std::string name, Reset reset, int order = kEarly);
    // Forgets the reset of a state (none registered: nothing happens).
    static void remove(const std::string& name);
    // Runs every registered reset.
    static void resetAll();
    // The names of the registered states, in the order their resets run.
    static std::vector<std::string> names();
};

}  // namespace platform
