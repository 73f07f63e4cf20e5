#pragma once
// Tests and benchmarks that load the game's packages register the game's classes and base kinds first,
// as the program does at start-up.
#include "app/RegisterClasses.hpp"

namespace test_support {

inline void registerGameClasses() {
    app::registerClasses();
}

}  // namespace test_support
