#pragma once

#include "brast/rules/BattleParts.hpp"

#include <functional>
#include <string>

namespace brast::lvld::sprites {

class ABuilding;
class ASprite;

// What buildings ask of the tower menu of the HUD, which fills these in (in its battle) when it is made
// and clears them when it goes. Each battle has its own; unset, the calls do nothing.
class TowerMenuLink {
  public:
    // Opens the menu on the building.
    std::function<void(ABuilding&)> openMenu;
    // Moves the menu and its range preview to the sprite; with refresh, redraws it.
    std::function<void(ASprite&, bool refresh)> followSprite;
    // Recomputes the price of a building class at a level index (one more of it now stands).
    std::function<void(const std::string& className, int level)> refreshPrice;
    // The player's gold changed: the menu's choices look again at what can be paid.
    std::function<void()> refreshAffordability;

    // The running battle's links.
    static TowerMenuLink& get() { return rules::BattleParts::runningPartOrBlank<TowerMenuLink>(); }
    static void clear() { get() = TowerMenuLink(); }
};

}  // namespace brast::lvld::sprites
