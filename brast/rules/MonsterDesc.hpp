#pragma once

#include <cstdint>
#include <string>

namespace brast::rules {

// The reference values of a monster kind.
struct MonsterValues {
    std::int32_t level = 0;
    std::int32_t hp = 0;
    double speed = 0;
    double armorPhysicalPct = 0;
    double armorMagicPct = 0;
    double dps = 0;
    std::int32_t livesTaken = 0;
    std::int32_t wallWeight = 0;
    bool flying = false;
};

// What the catalogue knows of one monster kind: its level type, base life, speed, armour shares, damage
// per second, lives taken at the goal and the wall weight of its paths (0 for flyers).
class MonsterDesc {
  public:
    using Values = MonsterValues;

    explicit MonsterDesc(std::string id, const Values& values = {}) : id_(std::move(id)), v_(values) {}

    const std::string& id() const { return id_; }
    std::int32_t level() const { return v_.level; }
    std::int32_t hp() const { return v_.hp; }
    double speed() const { return v_.speed; }
    double armorPhysicalPct() const { return v_.armorPhysicalPct; }
    double armorMagicPct() const { return v_.armorMagicPct; }
    double dps() const { return v_.dps; }
    std::int32_t livesTaken() const { return v_.livesTaken; }
    std::int32_t wallWeight() const { return v_.wallWeight; }
    bool flying() const { return v_.flying; }

  private:
    std::string id_;
    Values v_;
};

}  // namespace brast::rules
