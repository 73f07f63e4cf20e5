#include "brast/skills/SkillsClasses.hpp"

#include "brast/skills/SkillsData.hpp"

namespace brast::skills {

void SkillsClasses::registerClasses() {
    game::PlayerSkills::factory = [] { return std::make_unique<SkillsData>(); };
}

}  // namespace brast::skills
