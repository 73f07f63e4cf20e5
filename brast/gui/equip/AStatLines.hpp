#pragma once
// The stat lines of a summary (short form) or a character panel (long form): lines mcLine0, mcLine1 ...
// each with its text in mcLabel.txt; line k shows the k-th stat present, the others are hidden.
#include "platform/display/Sprite.hpp"

namespace brast::equip {
class EquipStats;
}

namespace brast::gui::equip {

class AStatLines : public platform::Sprite {
  public:
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui.inventory::AStatLines";
    void update(const brast::equip::EquipStats* stats, bool longForm);
    // The texts of the lines shown, in order.
    std::vector<std::string> shownLines() const;
};

}  // namespace brast::gui::equip
