/*
 * Builds a wave's replay text in two strings, declarations and records, which text() joins around
 * the section mark. beginWave must come first, since declare, write and writeShot do nothing until
 * it turns recording on. Each addition passes fits, which drops it whole when the cap would be
 * exceeded.
 */
#include "brast/lvld/replay/ReplayData.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/Battle.hpp"

namespace brast::lvld::replay {

ReplayData* ReplayData::ofRunningBattle() {
    return rules::BattleParts::runningPart<ReplayData>();
}

std::int32_t ReplayData::runningTick() {
    const Battle* battle = Battle::running();
    return battle && battle->clock ? battle->clock->tickCount() : 0;
}

void ReplayData::beginWave(std::int32_t tickCount, std::string_view declarations) {
    clear();
    recording_ = true;
    // Beginning at tick 500 stores 499, so a record at 500 gets wave tick 1.
    waveStartFrame_ = tickCount - 1;
    if (fits(declarations.size())) declarations_.assign(declarations);
}

void ReplayData::clear() {
    recording_ = false;
    cut_ = false;
    declarations_.clear();
    records_.clear();
    shotCells_.clear();
}

bool ReplayData::fits(std::size_t more) {
    // The section mark is counted already, so text() stays within the cap. After a refusal, a
    // shorter entry may still fit.
    if (declarations_.size() + SECTIONS.size() + records_.size() + more <= MAX_TEXT_BYTES) return true;
    cut_ = true;
    return false;
}

void ReplayData::declare(std::string_view kind, std::int32_t id) {
    if (!recording_) return;
    std::string entry = "$";
    entry.append(kind).append(" ").append(std::to_string(id));
    // The newest declaration comes first.
    if (fits(entry.size())) declarations_.insert(0, entry);
}

void ReplayData::write(std::string_view action, std::int32_t tickCount, int i, int j, std::int32_t id) {
    if (!recording_) return;
    std::string r;
    r.reserve(32);
    r.append(action)
        .append(" ")
        .append(std::to_string(waveTick(tickCount)))
        .append(" ")
        .append(std::to_string(i))
        .append(" ")
        .append(std::to_string(j))
        .append(" ")
        .append(std::to_string(id))
        .append("$");
    if (fits(r.size())) records_ += r;
}

bool ReplayData::writeShot(std::int32_t tickCount, int column, int row, std::int32_t shotId) {
    // Recording is tested first, so a shot outside a wave leaves no mark. The mark stays even if
    // write drops the record.
    if (!recording_ || !shotCells_.emplace(column, row).second) return false;
    write("s", tickCount, column, row, shotId);
    return true;
}

std::string ReplayData::text() const {
    std::string t;
    t.reserve(declarations_.size() + SECTIONS.size() + records_.size());
    t.append(declarations_).append(SECTIONS).append(records_);
    return t;
}

}  // namespace brast::lvld::replay
