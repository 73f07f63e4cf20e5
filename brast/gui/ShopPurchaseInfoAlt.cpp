/*
 * Builds the entry for one equipment item at the default discount, sharing ownership of the item.
 */
#include "brast/gui/ShopPurchaseInfoAlt.hpp"

#include "brast/equip/AEquipItem.hpp"

namespace brast::gui {

ShopPurchaseInfoAlt::ShopPurchaseInfoAlt(double listPrice, std::shared_ptr<equip::AEquipItem> offered)
    : ShopPurchaseInfo(listPrice, 1, 1), item(std::move(offered)) {}

ShopPurchaseInfoAlt::~ShopPurchaseInfoAlt() = default;

}  // namespace brast::gui
