#pragma once

#include "brast/lvld/sprites/monsters/MonsterKind.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brast::lvld::sprites::monsters {

// The walking monster kinds and their registration as "com.quorl.brast.lvld.sprites::Monster_<Kind>"
// with the sprite factory. Flying kinds, the Snake and the bosses have behaviour of their own and are
// registered by their own parts.
class MonstersClasses {
  public:
    MonstersClasses() = delete;

    static void registerClasses();
    static const std::vector<MonsterKindValues>& walkingKinds();
    static std::optional<MonsterKindValues> valuesOf(std::string_view kind);
    static std::string classNameOf(std::string_view kind);
};

}  // namespace brast::lvld::sprites::monsters
