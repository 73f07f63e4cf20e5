#pragma once
// One consumable of the chest panel ("Lives", "Gold", "Path", "ResetSpells", "Bomb": the clip's name
// less its "mc"): its count, greyed at 0, and a tap that uses one (the panel applies the effect) or,
// at 0, asks the panel to offer one for axes. Display only when made without taps (the shop's tab).
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace brast::game {
class HumanPlayer;
}

namespace brast::gui {

class AChestItem : public platform::Sprite {
  public:
    static constexpr const char* CLASS_PREFIX = "com.quorl.brast.gui::ChestItem";
    // The look of an empty item: colours x 0.2 + 40.
    static constexpr double EMPTY_FACTOR = 0.2;
    static constexpr double EMPTY_OFFSET = 40;

    using ClickCallback = std::function<bool(const std::string& itemName)>;
    using EmptyCallback = std::function<void(const std::string& itemName)>;

    // The art of one kind ("ChestItemLives" ...).
    explicit AChestItem(const std::string& symbol);
    ~AChestItem() override;

    // `player` (not owned) outlives the item; with clickable, taps run `onUse` (count above 0) or
    // `onEmpty` (count 0).
    void init(game::HumanPlayer* player, bool clickable, ClickCallback onUse, EmptyCallback onEmpty);
    void onTap();
    // Shows the current count (only rewritten when it differs from the one shown).
    void refresh();
    int getCount() const;
    int shownCount() const;
    const std::string& itemName() const { return itemName_; }
    bool isEmptyLook() const { return emptyLook_; }
    int redraws() const { return redraws_; }
    void destroy();

  private:
    void onUseAnimFrame();
    std::shared_ptr<platform::DisplayObject> tapTarget() const;

    std::string itemName_;
    game::HumanPlayer* player_ = nullptr;
    ClickCallback onUse_;
    EmptyCallback onEmpty_;
    bool emptyLook_ = false;
    int redraws_ = 0;
    platform::Listener onTap_, onAnim_;
};

}  // namespace brast::gui
