#pragma once
// The game layer's start-up step: the resets of its class-level state (the flow manager's wiring).
// Run through app/RegisterClasses.hpp.
namespace brast::game {

void registerClasses();

}  // namespace brast::game
