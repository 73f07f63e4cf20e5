/*
 * Supplies the guide's slides and fills in the changeable parts of their pictures. The base class
 * calls decorate on each picture as it is shown, after adding it to the holder and before scaling
 * it.
 */
#include "brast/gui/almanach/Almanach_GuidePage.hpp"

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/SimpleButton.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::almanach {

// Two of the pictures serve two slides each, with a different text.
Almanach_GuidePage::Almanach_GuidePage(GUIAlmanach& book)
    : AAlmanachSlidesPage(
          book, "guide",
          {{"PopupTutoMultiIntro", "_ALMANACH_MULTI_INTRO_TEXT", "_ALMANACH_MULTI_INTRO_TITLE"},
           {"PopupTutoMultiIntro", "_ALMANACH_MULTI_INTRO2_TEXT", "_ALMANACH_MULTI_INTRO_TITLE"},
           {"PopupTutoMultiBar", "_ALMANACH_MULTI_BAR_TEXT", "_ALMANACH_MULTI_BAR_TITLE"},
           {"PopupTutoMultiBar", "_ALMANACH_MULTI_TIME_TEXT", "_ALMANACH_MULTI_TIME_TITLE"},
           {"PopupTutoMultiAttack", "_ALMANACH_MULTI_ATTACK_TEXT", "_ALMANACH_MULTI_ATTACK_TITLE"}}) {}

Almanach_GuidePage::~Almanach_GuidePage() = default;

// Each part is looked up by name and skipped if absent, so one method serves all the slides
// without asking which is shown.
void Almanach_GuidePage::decorate(platform::DisplayObject& picture) {
    if (auto btn =
            std::dynamic_pointer_cast<platform::SimpleButton>(GUITools::child(picture, "mcMultiBtn.btn")))
        GUITools::labelButton(*btn, i18n::I18n::tr("_MENU_BTN_MULTIPLAYER", "Multiplayer"));
    if (auto timer = GUITools::txt(GUITools::child(picture, "mcTimer")))
        timer->setText(std::to_string(SAMPLE_TIMER));
    if (auto bar = GUITools::child(picture, "mcBalanceBar")) {
        if (auto left = GUITools::txt(GUITools::child(*bar, "mcLeftCount")))
            left->setText(std::to_string(SAMPLE_LEFT));
        if (auto right = GUITools::txt(GUITools::child(*bar, "mcRightCount")))
            right->setText(std::to_string(SAMPLE_RIGHT));
        // The left share of the total, 175 / 385 or about 0.45; without the cast the integer
        // division would give 0.
        if (auto fill = GUITools::child(*bar, "mcFill"))
            fill->setScaleX(static_cast<double>(SAMPLE_LEFT) / (SAMPLE_LEFT + SAMPLE_RIGHT));
    }
}

}  // namespace brast::gui::almanach
