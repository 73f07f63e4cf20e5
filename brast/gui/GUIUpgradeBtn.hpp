#pragma once

#include "brast/gui/GUITowerMenuBtn.hpp"

namespace brast::gui {

// A choice button of the tower menu: an upgrade along a branch, the mini ballista of a wall or the move
// of a tower. Besides the base parts it has the plate of a locked choice ("mcLock"), the icon of what it
// makes in colour ("mcIconOn", shown when it can be paid) and in grey ("mcIconOff"), on the same frame
// numbering, and the highlight of a locked choice ("mcSelectedLocked").
class GUIUpgradeBtn : public GUITowerMenuBtn {
  public:
    static constexpr const char* SYMBOL = "GUIUpgradeBtn";
    static constexpr int MINI_BALLISTA_FRAME = 25;
    static constexpr int REALLOCATE_FRAME = 26;

    GUIUpgradeBtn();

    void init(const std::optional<rules::Cost>& price, bool isLocked, int choiceIndex,
              const std::optional<platform::Point>& position, int iconFrame,
              const std::optional<std::string>& key) override;
    // The special choices: set before init.
    void setSpecial(bool miniBallista, bool reallocate) {
        isMiniBallista = miniBallista;
        isReallocate = reallocate;
    }
    // A shown, unlocked button shows the colour icon when it is a special choice or the current player
    // can pay its price, else the grey one.
    void refreshState();
    void setSelected(bool on) override;
    // Whether the colour icon is the one shown.
    bool showsAffordable() const;
    // The frame both icons stand on.
    int iconFrame() const;

    int index = 0;
    // Which of the building's upgrade choices it carries (0 .. choices - 1).
    int choice = 0;
    bool locked = false;
    bool isMiniBallista = false;
    bool isReallocate = false;
};

}  // namespace brast::gui
