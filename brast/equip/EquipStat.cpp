/*
 * Turns a stat's points into its item level, computed value and texts. Both setters end in
 * refresh(), so the derived fields always match the points.
 */
#include "brast/equip/EquipStat.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "i18n/I18n.hpp"
#include "utils/Rounding.hpp"

namespace brast::equip {

EquipStat::EquipStat(std::string name, double weight, Transform transform, double offset, double presence)
    : name_(std::move(name)),
      weight_(weight),
      offset_(offset),
      presence_(presence),
      minItemLevel_(std::ceil(offset + weight)),
      transform_(std::move(transform)) {
    refresh();
}

void EquipStat::setValue(std::int32_t points) {
    value_ = points;
    refresh();
}

void EquipStat::setFromItemLevel(double share) {
    // With weight 0.5 and offset 2, a share of 10 gives 16 points, which refresh() turns back into
    // 16 * 0.5 + 2 = 10.
    value_ = utils::Rounding::roundInt((share - offset_) / weight_);
    refresh();
}

std::string EquipStat::textKey(const std::string& name) {
    std::string key = "_EQUIP_STAT_";
    for (char c : name) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

std::string EquipStat::shortNumber(double v) {
    char buf[32];
    for (int digits = 0; digits <= 15; ++digits) {
        // Adds decimals until the text reads back as the same double: 12.5 fails with none and
        // passes with one.
        std::snprintf(buf, sizeof buf, "%.*f", digits, v);
        if (std::strtod(buf, nullptr) == v) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

void EquipStat::refresh() {
    double il = static_cast<double>(value_) * weight_;
    // The offset counts only for a present stat, so zero points are worth zero item levels.
    if (value_ > 0) il += offset_;
    iLevel_ = utils::Rounding::round2(il);
    // Zero points skip the transform, which might not return 0 for them.
    if (transform_)
        computedValue_ = value_ == 0 ? 0.0 : transform_(value_);
    else
        computedValue_ = static_cast<double>(value_);
    text_ = i18n::I18n::replaceFirst(i18n::I18n::tr(textKey(name_)), "$X", std::to_string(value_));
    longText_ = transform_ ? text_ + " (+ " + shortNumber(computedValue_) + "%)" : text_;
}

}  // namespace brast::equip
