/*
 * Derives what a menu button needs from its clip name: the label's text key and the page it opens.
 */
#include "brast/gui/almanach/Almanach_MenuPage.hpp"

#include <cctype>

#include "brast/gui/GUITools.hpp"
#include "brast/gui/almanach/GUIAlmanach.hpp"
#include "i18n/I18n.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::almanach {

namespace {
// The texts of each entry are keyed by this prefix and the entry's key.
const std::string kButtonTexts = "_ALMANACH_MENU_BTN";
}  // namespace

Almanach_MenuPage::Almanach_MenuPage(GUIAlmanach& book) : AAlmanachPage(book, "menu") {}

Almanach_MenuPage::~Almanach_MenuPage() = default;

void Almanach_MenuPage::init(bool paperSound) {
    AAlmanachPage::init(paperSound);
    setText(GUITools::child(*this, "mcTitle"), i18n::I18n::tr("_ALMANACH_TITLE", "Almanach"));
    for (const char* name : {"mcTowers", "mcMonsters", "mcTips", "mcGuide"}) {
        // Drops the "mc", so "mcTowers" gives "_ALMANACH_MENU_BTNTOWERS" as the text key and
        // "towers" as the page name.
        const std::string suffix = std::string(name).substr(2);
        std::string upper = suffix, lower = suffix;
        for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto button = GUITools::child(*this, name);
        if (!button) continue;
        if (auto label = GUITools::txt(button)) {
            label->setText(i18n::I18n::tr(kButtonTexts + upper));
            // Keeps the label from being the target of a tap meant for the button.
            label->setMouseEnabled(false);
        }
        GUIAlmanach* b = &book();
        // The book and the name are captured instead of the page, because changePage destroys this
        // page while the tap is being handled.
        onClick(name, [b, lower] {
            if (GUIAlmanach::hasPage(lower)) b->changePage(lower);
        });
    }
}

}  // namespace brast::gui::almanach
