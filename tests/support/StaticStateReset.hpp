#pragma once
// The one way tests put class-level state back (the game configuration and with it the Assert and
// MyTrace levels, the listener manager, singletons, static settings of the launcher, language, device,
// screen and folders ...): every state registers its reset in its layer's registerClasses step
// (platform::StaticStates), and these reset them all, before and after the test.
//
//   test_support::StaticStateReset clean;   // a guard inside a plain TEST (or a benchmark)
//   class MyTest : public test_support::StaticStateTest {};   // a fixture (StaticStateTest.hpp)
#include "app/RegisterClasses.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace test_support {

// Registers every layer's resets (once is enough, again is harmless) and runs them all.
inline void resetStaticState() {
    app::registerClasses();
    platform::StaticStates::resetAll();
}

// Resets class-level state when made and again when it goes (also when an assertion ends the test).
class StaticStateReset {
  public:
    StaticStateReset() { resetStaticState(); }
    ~StaticStateReset() { resetStaticState(); }
    StaticStateReset(const StaticStateReset&) = delete;
    StaticStateReset& operator=(const StaticStateReset&) = delete;
};

}  // namespace test_support
