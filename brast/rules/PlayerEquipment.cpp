#include "brast/rules/PlayerEquipment.hpp"

namespace brast::rules {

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

}  // namespace brast::rules
