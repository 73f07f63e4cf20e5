/*
 * Builds a help button from a symbol's art and gives it a translated label.
 */
#include "brast/gui/AGUIHelpBtn.hpp"

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

AGUIHelpBtn::AGUIHelpBtn(const char* symbol) {
    GUITools::populate(*this, symbol);
    setButtonMode(true);
    setUseHandCursor(true);
    if (auto text = GUITools::child(*this, "mcText")) {
        // Keeps the label from taking taps meant for the button.
        tools::Tools::disableMouseTree(*text);
        if (auto tf = GUITools::txt(text)) tf->setText(i18n::I18n::tr("_HELP", "Help"));
    }
}

}  // namespace brast::gui
