/*
 * Gives the asset library one base kind and hands StaticStates a named reset for each class that
 * keeps static state. The resets take no arguments, so those that need a value or two calls are
 * wrapped in lambdas. A class that gains static state needs its reset added here too.
 */
#include "tools/RegisterClasses.hpp"

#include <string>
#include <utility>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/runtime/StaticStates.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/MyTrace.hpp"
#include "tools/TextTools.hpp"
#include "tools/state/StateSwitcher.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenDPI.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/ServerClock.hpp"

namespace tools {

void registerClasses(platform::AssetLibrary& assets) {
    platform::BaseKind states;
    states.name = "StateContainer";
    states.className = "com.quorl.brast.tools::StateContainer";
    states.superName = "platform::Sprite";
    states.childrenAreStates = true;
    // `states` is moved from here and must not be read afterwards.
    assets.registerBaseKind(std::move(states));

    using platform::StaticStates;
    StaticStates::add("tools::ALoadingScreen", [] {
        // Two steps, as the frame source is cleared by its own setter.
        ALoadingScreen::reset();
        ALoadingScreen::setFrameSource(nullptr);
    });
    StaticStates::add("tools::MyTrace", &MyTrace::reset);
    StaticStates::add("tools::TextTools", &TextTools::resetDateFormatter);
    // An empty optional stands for having no state table.
    StaticStates::add("tools::state::StateSwitcher",
                      [] { state::StateSwitcher::setStateTable(std::nullopt); });
    StaticStates::add("tools::system::AppFolders", &system::AppFolders::reset);
    StaticStates::add("tools::system::DeviceInfo", &system::DeviceInfo::reset);
    StaticStates::add("tools::system::ScreenDPI", &system::ScreenDPI::reset);
    StaticStates::add("tools::system::ScreenInfo", &system::ScreenInfo::reset);
    StaticStates::add("utils::ServerClock", [] {
        utils::ServerClock::resetServerOffset();
        utils::ServerClock::setLocalClock(nullptr);
    });
    // Last: the others may still look at the configuration or drop listeners while they reset.
    StaticStates::add("tools::GameConfig", &GameConfig::resetToDefaults, StaticStates::kLate);
    // One step after the configuration: MyTrace::reset() can still call removeListener() through
    // closeOverlay(), so the listener manager is cleared behind it.
    StaticStates::add(
        "tools::ListenerMgr", [] { ListenerMgr::gI().clearAll(); }, StaticStates::kLate + 1);
}

}  // namespace tools
