#pragma once
// The launcher's start-up step: the resets of its class-level state (configuration loader, layout
// descriptions, state containers manager, language choice). Run through app/RegisterClasses.hpp.
namespace launcher {

void registerClasses();

}  // namespace launcher
