#pragma once

#include "platform/display/Sprite.hpp"

#include <memory>

namespace brast::lvld::sprites::towers {
class ATower;
}

namespace brast::gui {

class GUITowerStats;

// A panel of one tower: its picture with its live attack (damage per hit), attack speed and range in
// pixels. Hidden until a tower is shown; it takes no taps.
class GUICurrentTower : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUICurrentTower";

    GUICurrentTower();

    // When the tower is another one than the one shown, or with force: the picture of its content and its
    // figures. With show the panel becomes visible.
    void setTower(lvld::sprites::towers::ATower& tower, bool force = false, bool show = true);
    bool isSameTower(const lvld::sprites::towers::ATower& tower) const;
    void setShown(bool on) { setVisible(on); }
    GUITowerStats* stats() const { return stats_.get(); }
    // The picture's holder.
    std::shared_ptr<platform::DisplayObjectContainer> picture() const { return icon_; }
    void destroy();

  private:
    std::weak_ptr<lvld::sprites::towers::ATower> tower_;
    std::shared_ptr<GUITowerStats> stats_;
    std::shared_ptr<platform::DisplayObjectContainer> icon_;
};

}  // namespace brast::gui
