#include "brast/game/PlayerSkills.hpp"

#include "db/ASkillsRow.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/SaveContext.hpp"
#include "db/SlotPlayer.hpp"
#include "utils/Saturating.hpp"

#include <stdexcept>

namespace brast::game {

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
    if (saveRow) {
        saveRow(*this);
        return;
    }
    // By default the skills of the slot in play write the slot's skills row, as its items do.
    const db::SlotPlayer* player = db::SaveContext::currentPlayer();
    if (auto* data = db::GlobalSQLData::gI(); data && player && &player->skills() == &data_)
        data->save(false, false, false, true);
}

void PlayerSkills::destroy() {
    data_.destroy();
    destroyed_ = true;
    if (current_ == this) current_ = nullptr;
}

}  // namespace brast::game
