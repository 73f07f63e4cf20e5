#pragma once
// The net layer's start-up step: the resets of its class-level state.
namespace net {

void registerClasses();

}  // namespace net
