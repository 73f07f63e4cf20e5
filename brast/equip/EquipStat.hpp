#pragma once
// One of the five stats of an equipment item or character: raw points, the item level those points
// are worth, the value the towers read (through the stat's transform) and its texts.
#include <cstdint>
#include <functional>
#include <string>

namespace brast::equip {

class EquipStat {
  public:
    // Points to the value shown and used; none: the points themselves.
    using Transform = std::function<double(std::int32_t points)>;

    EquipStat(std::string name, double weight, Transform transform = nullptr, double offset = 0,
              double presence = 0);

    // Sets the points and refreshes the item level, the computed value and the texts.
    void setValue(std::int32_t points);
    // The points worth `share` item levels: round((share - offset) / weight).
    void setFromItemLevel(double share);
    bool isPresent() const { return value_ > 0; }

    const std::string& name() const { return name_; }
    double weight() const { return weight_; }
    double presence() const { return presence_; }
    double minItemLevel() const { return minItemLevel_; }
    std::int32_t value() const { return value_; }
    double itemLevel() const { return iLevel_; }
    double computedValue() const { return computedValue_; }
    double computedValueDiv100() const { return computedValue_ / 100.0; }
    bool hasTransform() const { return static_cast<bool>(transform_); }
    // "_EQUIP_STAT_<NAME>" with its first "$X" replaced by the points.
    const std::string& text() const { return text_; }
    // The text and, for a stat with a transform, " (+ <computed>%)".
    const std::string& longText() const { return longText_; }

    // The text key of a stat name ("dmgPct" -> "_EQUIP_STAT_DMGPCT").
    static std::string textKey(const std::string& name);
    // The shortest decimal form of a value (3, 12.5).
    static std::string shortNumber(double v);

  private:
    void refresh();

    std::string name_;
    double weight_;
    double offset_;
    double presence_;
    double minItemLevel_;
    Transform transform_;
    std::int32_t value_ = 0;
    double iLevel_ = 0;
    double computedValue_ = 0;
    std::string text_;
    std::string longText_;
};

}  // namespace brast::equip
