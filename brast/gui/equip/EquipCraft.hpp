#pragma once
// The rules of crafting: 2, 3, 3, 4 or 4 items of one quality (0 to 4) make one item of the next
// quality, whose level is the inputs' average with the highest counted twice (halves up) and whose kind
// is the one most inputs have (on a tie the first to reach the top count). The craft is whole or
// nothing: it is refused while the bag could not take the result once the inputs are gone, and when
// the save fails afterwards every input comes back where it lay and the result goes.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brast/equip/EquipSlots.hpp"

namespace platform {
class Random;
}

namespace brast::equip {
class AEquipItem;
class EquipMgr;
}  // namespace brast::equip

namespace brast::gui::equip {

class EquipCraft {
  public:
    static constexpr std::array<int, 5> INPUTS_BY_QUALITY{2, 3, 3, 4, 4};
    static constexpr int MAX_INPUTS = 4;
    static constexpr const char* BAG_FULL_KEY = "_EQUIP_BAG_FULL";

    enum class Result { Done, Incomplete, NoRoom, SaveFailed };

    // Inputs needed for that quality (0 when it cannot be crafted).
    static int inputsFor(int quality);
    static int previewLevel(const std::vector<int>& levels);
    static brast::equip::EquipSlot previewKind(const std::vector<brast::equip::EquipSlot>& kinds);

    int quality() const { return quality_; }
    int needed() const { return inputsFor(quality_); }
    // The item in input i (none when empty).
    brast::equip::AEquipItem* input(int i) const;
    // Puts the item into input i: a change of quality empties every input, and an item already in
    // another input leaves it. False when the item cannot be crafted (quality 5) or i is out of range.
    bool setInput(int i, const std::shared_ptr<brast::equip::AEquipItem>& item);
    void clearInput(int i);
    // Every input that holds that item lets it go.
    void forget(const brast::equip::AEquipItem& item);
    void clear();
    bool complete() const;
    bool uses(const brast::equip::AEquipItem& item) const;
    // The level and kind of the result while complete.
    std::optional<std::pair<int, brast::equip::EquipSlot>> preview() const;

    // Crafts: the result's stats are drawn from `random`, the inputs are destroyed, the result goes to
    // the bag and `save` writes the items (false: it failed, and the craft is undone). The result is
    // returned through `made` when done.
    Result craft(brast::equip::EquipMgr& mgr, platform::Random& random, const std::function<bool()>& save,
                 std::shared_ptr<brast::equip::AEquipItem>* made = nullptr);

  private:
    int quality_ = -2;
    std::array<std::shared_ptr<brast::equip::AEquipItem>, MAX_INPUTS> inputs_{};
};

}  // namespace brast::gui::equip
