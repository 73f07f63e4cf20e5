#pragma once
// The popup that tells a lost map, before the XP reward popup: the standard question popup's art, with
// Yes and No when the map offers its help (Yes: the help, No: the reward) and a tap line otherwise. During
// a match its Yes button is gone from the start.
#include <memory>

#include "brast/gui/PopupYesNo.hpp"

namespace brast::gui {

class PopupLostMap : public PopupYesNo {
  public:
    explicit PopupLostMap(bool matchInPlay);
    // A new popup, ready for init: with `withButtons` false (or a match in play) Yes is gone, and with
    // `withButtons` false No as well.
    static std::shared_ptr<PopupLostMap> create(bool withButtons, bool matchInPlay);
};

}  // namespace brast::gui
