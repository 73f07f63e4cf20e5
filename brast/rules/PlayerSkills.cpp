#include "brast/rules/PlayerSkills.hpp"

#include "db/ASkillsRow.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/SaveContext.hpp"
#include "db/SlotPlayer.hpp"
#include "utils/Saturating.hpp"

#include <stdexcept>

namespace brast::rules {

PlayerSkills::PlayerSkills() {
    // One record's skills per battle.
    BattleParts* battle = BattleParts::running();
    if (!battle) return;
    auto& current = battle->part<Current>();
    if (current.skills) throw std::logic_error("singleton");
    current.skills = this;
    battle_ = battle->weak_from_this();
}

PlayerSkills* PlayerSkills::getCurrent() {
    const auto* current = BattleParts::runningPart<Current>();
    return current ? current->skills : nullptr;
}

std::unique_ptr<PlayerSkills> PlayerSkills::make() {
    return factory ? factory() : std::make_unique<PlayerSkills>();
}

PlayerSkills::~PlayerSkills() {
    if (const auto battle = battle_.lock()) {
        auto& current = battle->part<Current>();
        if (current.skills == this) current.skills = nullptr;
    }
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
    if (const auto battle = battle_.lock()) {
        auto& current = battle->part<Current>();
        if (current.skills == this) current.skills = nullptr;
    }
}

}  // namespace brast::rules
