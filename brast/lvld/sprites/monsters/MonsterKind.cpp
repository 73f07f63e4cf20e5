/*
 * Builds a walking monster from one row of kind constants: the name goes to the animated base,
 * then the whole row is applied.
 */
#include "brast/lvld/sprites/monsters/MonsterKind.hpp"

namespace brast::lvld::sprites::monsters {

MonsterKind::MonsterKind(const MonsterKindValues& v, int column, int row,
                         const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : AMonsterAnimated(std::string(v.kind), column, row, owner, fake) {
    applyKindValues(v);
}

}  // namespace brast::lvld::sprites::monsters
