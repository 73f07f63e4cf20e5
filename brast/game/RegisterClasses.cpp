/*
 * Registers AppFlowMgr::resetForTests with platform::StaticStates under the class's full name.
 */
#include "brast/game/RegisterClasses.hpp"

#include "brast/game/AppFlowMgr.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace brast::game {

void registerClasses() {
    platform::StaticStates::add("brast::game::AppFlowMgr", &AppFlowMgr::resetForTests);
}

}  // namespace brast::game
