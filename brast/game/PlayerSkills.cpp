#include "brast/game/PlayerSkills.hpp"

#include "db/ASkillsRow.hpp"

#include <limits>
#include <stdexcept>

namespace brast::game {

PlayerSkills::PlayerSkills() {
    if (current_) throw std::logic_error("singleton");
    current_ = this;
}

PlayerSkills::~PlayerSkills() {
    if (current_ == this) current_ = nullptr;
}

void PlayerSkills::addPoints(std::int64_t n, bool save) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    // The points are stored in a 32-bit column: keep the sum inside it.
    std::int64_t v = data_.pointsLeft;
    if (n > 0)
        v = (v > kMax - n) ? kMax : v + n;
    else if (n < 0)
        v = (v < kMin - n) ? kMin : v + n;
    data_.pointsLeft = v;
    if (save) this->save();
}

void PlayerSkills::initFromRow(const db::ASkillsRow& row) {
    data_.destroy();
    data_.loadFromSkillsRow(row);
}

void PlayerSkills::save() const {
    if (saveRow) saveRow(*this);
}

void PlayerSkills::destroy() {
    data_.destroy();
    destroyed_ = true;
    if (current_ == this) current_ = nullptr;
}

}  // namespace brast::game
