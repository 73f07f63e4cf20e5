#pragma once

namespace brast::rules {

// A pair of factors applied to a Cost: the sell share of a building (0.5, 0), the level derivation of
// the catalogue (1.5, 0).
class CostCoeff {
  public:
    constexpr CostCoeff(double wood, double iron) : wood_(wood), iron_(iron) {}

    constexpr double wood() const { return wood_; }
    constexpr double iron() const { return iron_; }

  private:
    double wood_;
    double iron_;
};

}  // namespace brast::rules
