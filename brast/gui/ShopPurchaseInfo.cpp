/*
 * Turns a list price and a discount into the whole price that an entry keeps.
 */
#include "brast/gui/ShopPurchaseInfo.hpp"

#include "utils/Rounding.hpp"

namespace brast::gui {

ShopPurchaseInfo::ShopPurchaseInfo(double listPrice, int quantity, int sub, double discount)
    : priceAxes(priceOf(listPrice, discount)), qty(quantity), subType(sub) {}

ShopPurchaseInfo::~ShopPurchaseInfo() = default;

int ShopPurchaseInfo::priceOf(double listPrice, double discount) {
    // 45 at 0.05 off is 42.75, so 43.
    return utils::Rounding::roundInt((1.0 - discount) * listPrice);
}

}  // namespace brast::gui
