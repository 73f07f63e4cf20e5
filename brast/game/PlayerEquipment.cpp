#include "brast/game/PlayerEquipment.hpp"

namespace brast::game {

void PlayerEquipment::init() {
    Footman = Character{"Footman", {}};
    Mage = Character{"Mage", {}};
    Archer = Character{"Archer", {}};
    initialised_ = true;
}

void PlayerEquipment::refreshCharacters(int level) {
    (void)level;
    // No item can be worn yet: each character's totals are the sum over nothing.
    for (Character* c : {&Footman, &Mage, &Archer}) c->stats = EquipStats{};
}

void PlayerEquipment::destroy() {
    initialised_ = false;
}

}  // namespace brast::game
