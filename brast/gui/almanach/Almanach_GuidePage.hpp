#pragma once
// The almanach's multiplayer guide: five slides, the intro's button labelled as the main menu's, the
// balance bar and the timer filled with sample figures.
#include "brast/gui/almanach/AAlmanachSlidesPage.hpp"

namespace brast::gui::almanach {

class Almanach_GuidePage : public AAlmanachSlidesPage {
  public:
    static constexpr int SAMPLE_TIMER = 47;
    static constexpr int SAMPLE_LEFT = 175;
    static constexpr int SAMPLE_RIGHT = 210;

    explicit Almanach_GuidePage(GUIAlmanach& book);
    ~Almanach_GuidePage() override;

  protected:
    void decorate(platform::DisplayObject& picture) override;
};

}  // namespace brast::gui::almanach
