#pragma once
// An equipment character: what one tower kind wears (Head, Chest, Feet and its weapon) and the sum of
// those items' stats, which every tower of the kind applies when it is first initialised.
#include <array>
#include <memory>
#include <string>

#include "brast/equip/AEquipContainer.hpp"
#include "brast/equip/EquipSlots.hpp"
#include "brast/equip/EquipStats.hpp"

namespace platform {
class Event;
class Random;
}  // namespace platform

namespace brast::equip {

class AEquipChar : public AEquipContainer {
  public:
    enum class Kind { Archer, Footman, Mage };
    static constexpr int MAX_ITEMS = 4;
    static constexpr const char* COMPUTED = "AEquipChar_COMPUTED";

    AEquipChar(Kind kind, EquipMgr& owner);
    ~AEquipChar() override;

    static std::string nameOf(Kind kind);
    Kind kind() const { return kind_; }
    EquipSlot weaponSlot() const;

    bool acceptsItem(const AEquipItem& item) const override;
    bool acceptsKind(const AEquipItem& item) const override;
    // The item's slot is taken by another item.
    bool isFull(const AEquipItem& item) const override;

    // The item worn in that slot (the weapon slot for any weapon kind), or none.
    AEquipItem* worn(EquipSlot slot) const;
    AEquipItem* weapon() const { return worn(weaponSlot()); }
    // Head, Chest, Feet, weapon; entries may be empty.
    std::array<AEquipItem*, 4> wornItems() const;
    // Empties the slot holding the item (the caller gives it its new place), then recomputes.
    void takeOff(const AEquipItem& item);
    // Empties every slot without recomputing or telling anyone (the manager drops its items).
    void takeOffAll();

    // Rebuilds the summed stats (for the player's level) and sends COMPUTED.
    void recompute();
    double itemLevelSum() const;
    const EquipStats& equipStats() const { return stats_; }
    const EquipStats& stats() const { return stats_; }

    // Developer fake inventory: every slot shows a new item of that level and quality 1 with
    // offensive stats only. The fake items belong to no list and are never saved; clearFakeItems
    // brings back what the character really wears.
    void fillForTest(int level, platform::Random& random);
    void clearFakeItems();
    bool hasFakeItems() const { return fake_[0] != nullptr; }

  protected:
    void take(AEquipItem& item) override;

  private:
    static std::size_t indexOf(EquipSlot slot);

    Kind kind_;
    std::array<std::shared_ptr<AEquipItem>, 4> worn_{};
    std::array<std::shared_ptr<AEquipItem>, 4> fake_{};
    EquipStats stats_;
    std::shared_ptr<platform::Event> computed_;
};

}  // namespace brast::equip
