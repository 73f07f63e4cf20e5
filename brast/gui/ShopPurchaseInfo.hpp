#pragma once
// One entry of the shop's catalogue: what one purchase gives (a quantity of a sub-kind) and its price
// in axes, which is the list price less the shop's reduction, halves rounded up.
#include <cstdint>

namespace brast::gui {

class ShopPurchaseInfo {
  public:
    static constexpr double DEFAULT_DISCOUNT = 0.05;

    explicit ShopPurchaseInfo(double listPrice, int qty = 1, int subType = 1,
                              double discount = DEFAULT_DISCOUNT);
    virtual ~ShopPurchaseInfo();

    // round((1 - discount) x list price), halves up.
    static int priceOf(double listPrice, double discount = DEFAULT_DISCOUNT);

    int priceAxes = 0;
    int qty = 1;
    // XP bonus entries: the category 0 to 2; chest items: the kind's index; otherwise 1.
    int subType = 1;
};

}  // namespace brast::gui
