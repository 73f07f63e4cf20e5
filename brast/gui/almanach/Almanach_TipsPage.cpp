/*
 * Adds a tips switch to the slides page. ticked_ is a working copy: init reads it from
 * TipsSetting, toggle flips it and updates the tick, and destroyPage writes it back.
 */
#include "brast/gui/almanach/Almanach_TipsPage.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/TipsSetting.hpp"
#include "i18n/I18n.hpp"

namespace brast::gui::almanach {

// None of these slides has a title, so showSlide hides mcTitle on this page.
Almanach_TipsPage::Almanach_TipsPage(GUIAlmanach& book)
    : AAlmanachSlidesPage(book, "tips",
                          {{"PopupTutoSpeedX2", "_POPUP_SPEEDX2_TEXT", std::nullopt},
                           {"PopupTutoStratPos1", "_POPUP_STRATPOS1_TEXT", std::nullopt},
                           {"PopupTutoArmors", "_POPUP_ARMORS_TEXT", std::nullopt},
                           {"PopupTutoStratPoison", "_POPUP_STRATPOISON_TEXT", std::nullopt},
                           {"PopupTutoStratMageRed", "_POPUP_STRATMAGERED_TEXT", std::nullopt}}) {}

Almanach_TipsPage::~Almanach_TipsPage() = default;

void Almanach_TipsPage::init(bool paperSound) {
    AAlmanachSlidesPage::init(paperSound);
    ticked_ = TipsSetting::on();
    showTick();
    setText(GUITools::child(*this, "mcCheckLabel"), i18n::I18n::tr("_ALMANACH_CHECKBOX_SHOWTIPS"));
    onClick("mcCheck", [this] { toggle(); });
}

void Almanach_TipsPage::toggle() {
    ticked_ = !ticked_;
    showTick();
    GUITools::playSound("_clickbtn");
}

void Almanach_TipsPage::showTick() {
    if (auto tick = GUITools::child(*this, "mcCheck.mcTick")) tick->setVisible(ticked_);
}

// Runs when the book changes page or closes, so toggle leaves the stored setting alone until then;
// two toggles cancel out and store nothing.
void Almanach_TipsPage::destroyPage() {
    // Only a changed answer is stored.
    if (ticked_ != TipsSetting::on()) TipsSetting::set(ticked_);
    AAlmanachSlidesPage::destroyPage();
}

}  // namespace brast::gui::almanach
