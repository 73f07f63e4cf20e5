#pragma once

namespace brast::equip {

// The equipment's part of the start-up step (app/RegisterClasses.hpp): the six item kinds become
// the classes the item table may name (an allow-list). Running it again changes nothing.
class EquipClasses {
  public:
    EquipClasses() = delete;
    static void registerClasses();
};

}  // namespace brast::equip
