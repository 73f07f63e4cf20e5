/*
 * Does the arithmetic of prices on two independent 32-bit parts. The copying methods clone the
 * cost and run the in-place ones on the clone, so both kinds share one set of rules. Sums go
 * through saturatedSum and real numbers through truncToPart.
 */
#include "brast/rules/Cost.hpp"

#include "utils/Rounding.hpp"
#include "utils/Saturating.hpp"

#include <cmath>
#include <limits>

namespace brast::rules {

namespace {
constexpr double kMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());
constexpr double kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
}  // namespace

std::int32_t Cost::saturatedSum(std::int64_t a, std::int64_t b) {
    return utils::Saturating::add<std::int32_t>(utils::Saturating::clampTo<std::int32_t>(a), b);
}

std::int32_t Cost::truncToPart(double v) {
    // NaN must go first: it fails both range tests below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(v)) return 0;
    const double t = utils::Rounding::trunc(v);
    if (t <= kMin) return std::numeric_limits<std::int32_t>::min();
    if (t >= kMax) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(t);
}

void Cost::setWoodReal(double wood) {
    wood_ = truncToPart(wood);
}

void Cost::setIronReal(double iron) {
    iron_ = truncToPart(iron);
}

Cost Cost::add(const Cost& other) const {
    Cost c = *this;
    c.addInPlace(other);
    return c;
}

void Cost::addInPlace(const Cost& other) {
    wood_ = saturatedSum(wood_, other.wood_);
    iron_ = saturatedSum(iron_, other.iron_);
}

Cost Cost::multiplied(const CostCoeff& coeff) const {
    Cost c = *this;
    c.multiply(coeff);
    return c;
}

void Cost::multiply(const CostCoeff& coeff) {
    // Rounded half up; the result is already whole, so the store only clamps.
    wood_ = truncToPart(utils::Rounding::round(static_cast<double>(wood_) * coeff.wood()));
    // With factors (0.5, 0), 175 wood and 3 iron become 88 wood and 0 iron.
    iron_ = truncToPart(utils::Rounding::round(static_cast<double>(iron_) * coeff.iron()));
}

// The order changes the result: 100 wood, factor 0.5 and addend 10 give 60 when multiplying first,
// 55 when adding first.
Cost Cost::multiplyAndAdd(const CostCoeff& coeff, const Cost& addend, bool multiplyFirst) const {
    if (multiplyFirst) return multiplied(coeff).add(addend);
    return add(addend).multiplied(coeff);
}

std::string Cost::toString() const {
    return "wood: " + std::to_string(wood_) + "  -  iron: " + std::to_string(iron_);
}

}  // namespace brast::rules
