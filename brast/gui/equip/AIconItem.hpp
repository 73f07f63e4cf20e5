#pragma once
// The icon of one equipment item: the item's icon symbol (its picture, its quality border tinted with
// the item's quality colour, and the layer of marks as its last child).
#include <memory>

#include "platform/display/Sprite.hpp"

namespace brast::equip {
class AEquipItem;
}

namespace brast::gui::equip {

class AIconItem : public platform::Sprite {
  public:
    static std::shared_ptr<AIconItem> make(const std::shared_ptr<brast::equip::AEquipItem>& item);
    const std::shared_ptr<brast::equip::AEquipItem>& item() const { return item_; }
    // The craft mark: the item is used by a crafting input.
    void setCraftMark(bool on);
    bool hasCraftMark() const;

  private:
    std::shared_ptr<brast::equip::AEquipItem> item_;
};

}  // namespace brast::gui::equip
