#pragma once

#include "platform/display/Sprite.hpp"

#include <string>

namespace brast::lvld::sprites::monsters {
class AMonster;
}

namespace brast::gui {

// The figures of a monster: its name, life, damage per second (the fixed value of its kind) and speed.
class GUIMonsterStats : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIMonsterStats";

    GUIMonsterStats();
    void setMonster(const lvld::sprites::monsters::AMonster& monster);
    std::string text(const std::string& part) const;
};

}  // namespace brast::gui
