#include "brast/rules/PlayerSkills.hpp"

#include "db/ASkillsRow.hpp"
#include "utils/Saturating.hpp"

#include <stdexcept>

namespace brast::rules {

PlayerSkills::PlayerSkills() {
    if (current_) throw std::logic_error("singleton");
    current_ = this;
}

std::unique_ptr<PlayerSkills> PlayerSkills::make() {
    return factory ? factory() : std::make_unique<PlayerSkills>();
}

PlayerSkills::~PlayerSkills() {
    if (current_ == this) current_ = nullptr;
}

void PlayerSkills::addPoints(std::int64_t n, bool save) {
    // The points are stored in a 32-bit column: keep the sum inside it.
    data_.pointsLeft = utils::Saturating::add(utils::Saturating::clampTo<std::int32_t>(data_.pointsLeft), n);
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

}  // namespace brast::rules
