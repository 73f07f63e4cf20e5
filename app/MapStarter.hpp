#pragma once
// Starts the map being played for the application flow: the campaign map of the flow's start (by its
// id, name or number) becomes a real GameContent with its background, level, saved game and
// difficulty, played by the slot's human player, with the tower prices of that player, a fresh random
// stream for its battle and the end-of-map popups on screen. Also joins the battle to the rest of the
// game once: the campaign links, the sounds and music, the monsters' art loaded wave by wave through the
// file loader, the flow's root as the map's place, and the slot saved when a map is won.
#include <cstdint>
#include <memory>
#include <optional>

#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/GameLinks.hpp"

namespace platform {
class DisplayObject;
}

namespace app {

class MapStarter {
  public:
    MapStarter() = delete;

    // The seed of every battle started (tests); none: a new one from the clock each map.
    static inline std::optional<std::uint64_t> fixedSeed;

    // Registers the starter with the flow and wires the battle's links.
    static void install();
    // The links of the game's subsystems, set up at start-up and given to the battle of each map.
    static brast::game::GameLinks& links();
    // The map of that start, not yet on the root; none (the flow's placeholder) for a map whose art is
    // not authored or that cannot be made (the error report says why).
    static std::shared_ptr<platform::DisplayObject> start(brast::game::AppFlowMgr& flow,
                                                          const brast::game::AppFlowMgr::MapStart& map);
    // Lets go of the prices and the stand-in player of a start without a slot (the map was left).
    static void release();
};

}  // namespace app
