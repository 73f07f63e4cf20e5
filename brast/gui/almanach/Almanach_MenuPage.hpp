#pragma once
// The almanach's menu: a button for each page (towers, monsters, tips, multiplayer guide), labelled
// "_ALMANACH_MENU_BTN" + the page in capitals; a tap opens that page when the book has it.
#include "brast/gui/almanach/AAlmanachPage.hpp"

namespace brast::gui::almanach {

class Almanach_MenuPage : public AAlmanachPage {
  public:
    explicit Almanach_MenuPage(GUIAlmanach& book);
    ~Almanach_MenuPage() override;
    void init(bool paperSound = true) override;
};

}  // namespace brast::gui::almanach
