/*
 * Holds at most one item icon between a background drawing and a layer of marks. The icon is found
 * by its type among the children and not kept in a field, so taking it out of the display list is
 * enough to empty the place. Marks are named children of mcEffects, and the has...Mark() methods
 * read them back from there.
 */
#include "brast/gui/equip/AIconItemEmpty.hpp"

#include "brast/gui/GUITools.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::equip {

std::shared_ptr<AIconItem> AIconItemEmpty::icon() const {
    for (int i = 0; i < numChildren(); ++i)
        if (auto icon = std::dynamic_pointer_cast<AIconItem>(getChildAt(i))) return icon;
    return nullptr;
}

// The old icon goes first, so index 1 below lies right above the drawing, or 0 when there are no
// children. Position and scale are reset because an icon may arrive moved or scaled.
void AIconItemEmpty::show(std::shared_ptr<AIconItem> icon) {
    if (auto old = this->icon()) removeChild(old.get());
    if (!icon) return;
    icon->setX(0);
    icon->setY(0);
    icon->setScaleX(1);
    icon->setScaleY(1);
    // Between the drawing and the marks.
    addChildAt(icon, numChildren() > 0 ? std::min(1, numChildren()) : 0);
}

// Does nothing when the mark is already as wanted. If the symbol is missing no child is added, and
// the matching has...Mark() stays false.
void AIconItemEmpty::setMark(const char* symbol, const char* name, bool on) {
    auto layer = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcEffects");
    if (!layer) return;
    auto mark = GUITools::child(*layer, name);
    if (on && !mark) {
        auto& lib = platform::AssetLibrary::gI();
        if (!lib.hasSymbol(symbol)) return;
        mark = lib.create(symbol);
        mark->setName(name);
        tools::Tools::disableMouseTree(*mark);
        layer->addChild(mark);
    } else if (!on && mark) {
        layer->removeChild(mark.get());
    }
}

void AIconItemEmpty::setTargetMark(bool on) {
    setMark(TARGET_MARK, "mcTargetMark", on);
}

void AIconItemEmpty::setSelectionMark(bool on) {
    setMark(SELECTION_MARK, "mcSelectionMark", on);
}

bool AIconItemEmpty::hasTargetMark() const {
    return GUITools::child(*this, "mcEffects.mcTargetMark") != nullptr;
}

bool AIconItemEmpty::hasSelectionMark() const {
    return GUITools::child(*this, "mcEffects.mcSelectionMark") != nullptr;
}

}  // namespace brast::gui::equip
