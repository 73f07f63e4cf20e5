/*
 * Builds the bonus picture from its symbol's art; init then writes the percent label and shows or
 * hides the get button, and without that button the picture ignores the pointer.
 */
#include "brast/gui/XPBonus.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/text/TextField.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

XPBonus::XPBonus() {
    GUITools::populate(*this, SYMBOL);
}

XPBonus::~XPBonus() = default;

std::string XPBonus::labelOf(int category) {
    const auto& pcts = game::HumanPlayer::XP_BONUS_PCTS;
    // A category outside 0 to 2 is clamped before it indexes the table, so -1 reads entry 0 and 7
    // reads entry 2; category_ keeps the value as given.
    const int c = category < 0 ? 0 : (category > 2 ? 2 : category);
    return "+ " + std::to_string(pcts[static_cast<std::size_t>(c)]) + "%";
}

void XPBonus::init(int category, bool showGet) {
    category_ = category;
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcLabel"))) {
        tf->setText(labelOf(category));
        tools::TextTools::fitWidth(tf.get());
    }
    if (auto get = GUITools::child(*this, "btnGet")) {
        get->setVisible(showGet);
        if (auto tf = GUITools::txt(GUITools::child(*get, "mcLabel"))) tf->setText(i18n::I18n::tr("_GET"));
    }
    if (!showGet) tools::Tools::disableMouseTree(*this);
}

}  // namespace brast::gui
