/*
 * The constructor does all the work, art first, then the translated label, then the pointer turned
 * off, so no init call follows.
 */
#include "brast/gui/XPBonusNone.hpp"

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

XPBonusNone::XPBonusNone() {
    GUITools::populate(*this, SYMBOL);
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcLabel"))) tf->setText(i18n::I18n::tr("_NONE"));
    tools::Tools::disableMouseTree(*this);
}

XPBonusNone::~XPBonusNone() = default;

}  // namespace brast::gui
