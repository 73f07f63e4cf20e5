#pragma once

#include "brast/gui/APopup.hpp"

#include <string>

namespace brast::gui {

// The description of a monster kind met for the first time: portrait, name, level and strengths and
// weaknesses. A solo map is paused while it is open and resumes when it closes (unless the map is
// being torn down).
class PopupNewEnemy : public APopup {
  public:
    static constexpr const char* SYMBOL = "PopupNewEnemy";
    static constexpr const char* SYMBOL_PREFIX = "com.quorl.brast.parseid.monster.";
    static constexpr const char* SYMBOL_SUFFIX = "_NewEnemy";

    PopupNewEnemy();
    ~PopupNewEnemy() override;

    void setup(const std::string& kind, int monsterLevel);

    // The texts shown.
    std::string name() const;
    std::string levelText() const;
    std::string prosCons() const;

  protected:
    void destroy() override;

  private:
    bool pausedMap_ = false;
    bool closed_ = false;
};

}  // namespace brast::gui
