#pragma once

#include "platform/events/EventDispatcher.hpp"

#include <memory>

namespace tools {

// The process-wide dispatcher for game-wide notifications that have no natural sender on the
// display tree (end of the current game, cheats, save-data notices, chest items, match timers...).
// Senders dispatch on it; receivers subscribe through ListenerMgr under their own tags:
//   tools::ListenerMgr::gI().addListener(tools::GlobalEventBus::gI(), "DESTROY_CURRENT_GAME", l,
//   "PopupYesNo");
class GlobalEventBus : public platform::EventDispatcher {
  public:
    // The bus, made on first use; it lives to the end of the program.
    static const std::shared_ptr<GlobalEventBus>& gI();
    // The same as gI().
    static const std::shared_ptr<GlobalEventBus>& getInstance() { return gI(); }

    // Throws std::logic_error("singleton") when a bus already exists. Use gI().
    GlobalEventBus();
    ~GlobalEventBus() override;
};

}  // namespace tools
