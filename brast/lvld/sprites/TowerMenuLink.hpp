#pragma once

#include <functional>
#include <string>

namespace brast::lvld::sprites {

class ABuilding;
class ASprite;

// What buildings ask of the tower menu of the HUD, which fills these in when it is made and clears
// them when it goes. Unset, the calls do nothing.
class TowerMenuLink {
  public:
    TowerMenuLink() = delete;

    // Opens the menu on the building.
    static inline std::function<void(ABuilding&)> openMenu;
    // Moves the menu and its range preview to the sprite; with refresh, redraws it.
    static inline std::function<void(ASprite&, bool refresh)> followSprite;
    // Recomputes the price of a building class at a level index (one more of it now stands).
    static inline std::function<void(const std::string& className, int level)> refreshPrice;
    // The player's gold changed: the menu's choices look again at what can be paid.
    static inline std::function<void()> refreshAffordability;

    static void clear() {
        openMenu = nullptr;
        followSprite = nullptr;
        refreshPrice = nullptr;
        refreshAffordability = nullptr;
    }
};

}  // namespace brast::lvld::sprites
