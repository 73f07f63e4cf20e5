#pragma once
// The crafting panel of the inventory: four inputs and the output. The inputs show copies of the icons
// of items that stay where they lie (their own icons carry a craft mark); the output previews the
// result's icon and level once the inputs of the craft's quality are all filled, and a tap on it asks
// to combine them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brast/gui/equip/AIconItemEmpty.hpp"
#include "brast/gui/equip/EquipCraft.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/runtime/Random.hpp"

namespace brast::gui::equip {

class GUIInventoryCraft {
  public:
    static constexpr const char* TITLE_KEY = "_EQUIP_COMBINE_ITEMS_TITLE";
    static constexpr const char* CONFIRM_KEY = "_EQUIP_COMBINE_ITEMS_CONFIRM";
    static constexpr const char* HELP_KEY = "_EQUIP_COMBINE_ITEMS_HELP";

    // `bannerHeight`: the room the screen keeps free at the bottom for an advertising banner (root
    // units, 0: none), by which the panel sits lower.
    GUIInventoryCraft(std::shared_ptr<platform::DisplayObjectContainer> art, std::uint64_t seed,
                      int bannerHeight = 0);

    // The inputs offered for an item: none at quality 5, all four for the craft's quality, else the first.
    std::vector<AIconItemEmpty*> craftTargets(const brast::equip::AEquipItem* item) const;
    // Puts the item into input i (see EquipCraft::setInput) and shows the inputs and the preview.
    void setSource(int i, const std::shared_ptr<brast::equip::AEquipItem>& item);
    // An item about to be destroyed leaves every input.
    void forget(const brast::equip::AEquipItem& item);
    // Shows the inputs, the visible count and the output again.
    void refresh(int playerLevel);
    EquipCraft& model() { return craft_; }
    const std::vector<std::shared_ptr<AIconItemEmpty>>& inputs() const { return inputs_; }
    const std::shared_ptr<AIconItemEmpty>& output() const { return output_; }
    const std::shared_ptr<platform::DisplayObject>& help() const { return help_; }
    std::string levelText() const;
    platform::Random& random() { return random_; }

  private:
    std::shared_ptr<platform::DisplayObjectContainer> art_;
    std::vector<std::shared_ptr<AIconItemEmpty>> inputs_;
    std::shared_ptr<AIconItemEmpty> output_;
    std::shared_ptr<platform::DisplayObject> help_;
    EquipCraft craft_;
    platform::Random random_;
    std::shared_ptr<brast::equip::AEquipItem> preview_;
};

}  // namespace brast::gui::equip
