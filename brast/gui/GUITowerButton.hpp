#pragma once

#include "brast/gui/AGUITowerSpellButton.hpp"

#include <memory>
#include <string>

namespace platform {
class DisplayObjectContainer;
}

namespace brast::gui {

// A build button (Footman, Archer, Mage, Wall): shows the current price of its kind, is shaded while the
// player cannot pay it or the map locks it, and builds its ghost's building on the cell of the drop,
// paying the price shown before the build.
class GUITowerButton : public AGUITowerSpellButton {
  public:
    static constexpr const char* SYMBOL = "GUITowerButton";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUITowerButton";
    static constexpr const char* WALL_GHOST_SYMBOL = "com.quorl.brast.gui.GUIWallGhost";
    static constexpr double WALL_GHOST_ALPHA = 0.85;

    GUITowerButton();
    ~GUITowerButton() override;

    void setUnit(const std::shared_ptr<lvld::sprites::ASprite>& sprite) override;
    // The price of the kind's first level, as the tower menu holds it (none before a unit is set).
    rules::TowerPrice* price() const;
    // The price shown on the button.
    std::string priceText() const;

    bool canUse(const lvld::APlayer& player) override;
    void refreshPrice() override;
    bool dropAllowed() override;
    void place(const std::shared_ptr<lvld::APlayer>& player) override;
    void onLockedPress() override {}
    bool isWall() const;

  protected:
    void decorateGhost() override;

  private:
    std::shared_ptr<platform::DisplayObjectContainer> cost_;
    std::string buildingClass_;
};

}  // namespace brast::gui
