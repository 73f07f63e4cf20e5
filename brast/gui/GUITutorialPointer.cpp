/*
 * Builds the tutorial's pointer from its symbol, turns off mouse input through its whole tree and
 * hides the cell outline.
 */
#include "brast/gui/GUITutorialPointer.hpp"

#include "brast/gui/GUITools.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

GUITutorialPointer::GUITutorialPointer() {
    setName("GUITutorialPointer");
    GUITools::populate(*this, SYMBOL);
    tools::Tools::disableMouseTree(*this);
    if (auto cell = GUITools::child(*this, "mcCell")) cell->setVisible(false);
}

GUITutorialPointer::~GUITutorialPointer() = default;

}  // namespace brast::gui
