#pragma once
// A catalogue entry that sells one equipment item: the item offered (not in the bag, not saved until
// it is bought), quantity 1.
#include <memory>

#include "brast/gui/ShopPurchaseInfo.hpp"

namespace brast::equip {
class AEquipItem;
}

namespace brast::gui {

class ShopPurchaseInfoAlt : public ShopPurchaseInfo {
  public:
    ShopPurchaseInfoAlt(double listPrice, std::shared_ptr<equip::AEquipItem> offered);
    ~ShopPurchaseInfoAlt() override;

    std::shared_ptr<equip::AEquipItem> item;
};

}  // namespace brast::gui
