#pragma once
// The summary of the selected item: its name in its quality colour, its icon, its quality and level
// (red when above the player's level) and its stat lines (short form). Nothing but the background
// shows while no item is given.
#include <memory>

#include "platform/display/DisplayObjectContainer.hpp"

namespace brast::equip {
class AEquipItem;
}

namespace brast::gui::equip {

class AItemSummary {
  public:
    explicit AItemSummary(std::shared_ptr<platform::DisplayObjectContainer> art);
    void showItem(const std::shared_ptr<brast::equip::AEquipItem>& item, int playerLevel, bool force = false);
    const std::shared_ptr<brast::equip::AEquipItem>& item() const { return item_; }
    std::string title() const;
    std::string levelText() const;

  private:
    std::shared_ptr<platform::DisplayObjectContainer> art_;
    std::shared_ptr<brast::equip::AEquipItem> item_;
    bool shown_ = false;
};

}  // namespace brast::gui::equip
