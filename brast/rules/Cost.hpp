#pragma once

#include "brast/rules/CostCoeff.hpp"

#include <cstdint>
#include <string>

namespace brast::rules {

// An amount of gold (named wood, as everywhere in the game's data) and of iron: every price, grant and
// refund of a map. Both parts are 32-bit integers; a real number stored into a part is truncated toward
// zero, and sums saturate at the limits of the type instead of wrapping.
class Cost {
  public:
    constexpr Cost() = default;
    constexpr Cost(std::int32_t wood, std::int32_t iron) : wood_(wood), iron_(iron) {}

    std::int32_t wood() const { return wood_; }
    std::int32_t iron() const { return iron_; }
    void setWood(std::int32_t wood) { wood_ = wood; }
    void setIron(std::int32_t iron) { iron_ = iron; }
    // Store a real number: truncated toward zero, clamped to the integer's range (NaN gives 0).
    void setWoodReal(double wood);
    void setIronReal(double iron);

    // A new Cost holding the sums of the parts.
    Cost add(const Cost& other) const;
    void addInPlace(const Cost& other);
    Cost clone() const { return *this; }

    // Each part times its factor, rounded half up (87.5 gives 88, -2.5 gives -2).
    Cost multiplied(const CostCoeff& coeff) const;
    void multiply(const CostCoeff& coeff);
    // multiplyFirst: multiplied(coeff) then add(addend); otherwise add(addend) then multiplied(coeff).
    Cost multiplyAndAdd(const CostCoeff& coeff, const Cost& addend, bool multiplyFirst = true) const;

    // "wood: 35  -  iron: 0"
    std::string toString() const;

    bool operator==(const Cost&) const = default;

    // The helpers behind the parts: a sum that saturates instead of overflowing, and a real number
    // stored into a part (truncated toward zero, clamped, NaN gives 0).
    static std::int32_t saturatedSum(std::int64_t a, std::int64_t b);
    static std::int32_t truncToPart(double v);

  private:
    std::int32_t wood_ = 0;
    std::int32_t iron_ = 0;
};

}  // namespace brast::rules
