#pragma once
// A place that can hold one item icon: a bag place, a character slot, a crafting input or output, the
// summary's icon. Its drawing is its first child and its layer of marks its last; an icon goes between
// them, so a place that holds one has three children. The screen that owns it tells it what it is.
#include <memory>
#include <string>

#include "brast/gui/equip/AIconItem.hpp"
#include "platform/display/Sprite.hpp"

namespace brast::gui::equip {

class AIconItemEmpty : public platform::Sprite {
  public:
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui.inventory::AIconItemEmpty";
    static constexpr const char* TARGET_MARK = "com.quorl.brast.parseid.gui.IconItemEffectGreen";
    static constexpr const char* SELECTION_MARK = "com.quorl.brast.parseid.gui.IconItemEffectWhite";
    static constexpr int HOLD_MS = 140;

    enum class Role { None, Bag, Character, CraftInput, CraftOutput };

    Role role = Role::None;
    // "Head", "Chest", "Feet", "Bow", "Sword", "Staff" on character slots.
    std::string slotKind;
    // The bag's or the character's name (empty elsewhere).
    std::string container;
    int posInBag = -1;
    int craftIndex = -1;

    std::shared_ptr<AIconItem> icon() const;
    bool hasItem() const { return icon() != nullptr; }
    // Replaces the icon shown (none: empties the place).
    void show(std::shared_ptr<AIconItem> icon);
    void setTargetMark(bool on);
    void setSelectionMark(bool on);
    bool hasTargetMark() const;
    bool hasSelectionMark() const;

  private:
    void setMark(const char* symbol, const char* name, bool on);
};

}  // namespace brast::gui::equip
