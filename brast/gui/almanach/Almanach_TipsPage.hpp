#pragma once
// The almanach's tips: five strategy slides and the switch of the tips shown during the maps, which
// starts at the player's setting and stores a changed answer when the page goes.
#include "brast/gui/almanach/AAlmanachSlidesPage.hpp"

namespace brast::gui::almanach {

class Almanach_TipsPage : public AAlmanachSlidesPage {
  public:
    explicit Almanach_TipsPage(GUIAlmanach& book);
    ~Almanach_TipsPage() override;

    void init(bool paperSound = true) override;
    void destroyPage() override;
    void toggle();
    bool ticked() const { return ticked_; }

  private:
    void showTick();
    bool ticked_ = true;
};

}  // namespace brast::gui::almanach
