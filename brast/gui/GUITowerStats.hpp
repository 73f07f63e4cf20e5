#pragma once

#include "platform/display/Sprite.hpp"

#include <string>

namespace brast::gui {

// Three figures of a tower: attack, attack speed and range, each written as its number.
class GUITowerStats : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUITowerStats";

    GUITowerStats();
    void setStats(int attack, double speed, int range);
    // A real number as shown: at most two decimals, without trailing zeros ("1.5", "2").
    static std::string numberText(double v);
    std::string text(const std::string& part) const;
};

}  // namespace brast::gui
