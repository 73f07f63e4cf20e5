#pragma once
// The level badge: the character level in its shield and the XP bar of that level, whose mask slides
// from the empty position to mcHighlight as the XP inside the level grows. The main menu shows it, and so
// do the screens that hand XP out step by step (showXp with the running total).
#include <cstdint>

#include "platform/display/Sprite.hpp"

namespace brast::gui {

class GUIPlayerLevel : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIPlayerLevel";
    // The class name under which the art's placed badges are made by this code.
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIPlayerLevel";

    GUIPlayerLevel();
    ~GUIPlayerLevel() override;

    // Shows `level` and the XP of that total; a level that the XP does not give is reported by a
    // developer assertion of level 4 once both are shown.
    void setLevelAndXp(int level, std::int64_t xpTotal);
    // Shows the XP inside the level that `xpTotal` reaches counting up from the shown level, and gives
    // that level; with `updateLevel` it becomes the shown level.
    int showXp(std::int64_t xpTotal, bool updateLevel = true);

    int shownLevel() const { return shownLevel_; }
    double maskStartX() const { return maskStartX_; }

  private:
    void showLevel(int level);

    int shownLevel_ = 1;
    double maskStartX_ = 0;
};

}  // namespace brast::gui
