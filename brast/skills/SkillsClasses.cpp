/*
 * Installs the factory that makes SkillsData records, and registers a reset for onPointsChanged,
 * which is static and so outlives every record.
 */
#include "brast/skills/SkillsClasses.hpp"

#include "brast/skills/SkillsData.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace brast::skills {

void SkillsClasses::registerClasses() {
    rules::PlayerSkills::factory = [] { return std::make_unique<SkillsData>(); };
    platform::StaticStates::add("brast::skills::SkillsData", [] { SkillsData::onPointsChanged = nullptr; });
}

}  // namespace brast::skills
