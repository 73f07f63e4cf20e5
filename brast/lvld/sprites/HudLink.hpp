#pragma once

#include "brast/rules/BattleParts.hpp"

#include <functional>

namespace brast::lvld::sprites {

namespace monsters {
class AMonster;
}

// What the battle's sprites tell the HUD, which fills these in (in its battle) when it is made and
// clears them when it goes. Each battle has its own; unset, the calls do nothing.
class HudLink {
  public:
    // A tower carried to another cell turns the HUD's input off (false) while it is carried.
    std::function<void(bool on)> setInput;
    // A monster that is not fake has its art for the first time (the first-sighting notice).
    std::function<void(monsters::AMonster&)> monsterArtSet;
    // A wall went up or came down at a cell: the path preview is drawn again.
    std::function<void(int column, int row)> refreshPathPreview;
    // A pause changed the state: ends drags and closes the tower menu and the action bar's slide-out.
    std::function<void()> cancelInteractions;

    // The running battle's links.
    static HudLink& get() { return rules::BattleParts::runningPartOrBlank<HudLink>(); }
    static void clear() { get() = HudLink(); }
};

}  // namespace brast::lvld::sprites
