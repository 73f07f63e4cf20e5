#pragma once

namespace brast::skills {

// The skill trees' part of the start-up step (app/RegisterClasses.hpp): every player record made from
// then on holds the full skills data (PlayerSkills::factory). Running it again changes nothing.
class SkillsClasses {
  public:
    SkillsClasses() = delete;
    static void registerClasses();
};

}  // namespace brast::skills
