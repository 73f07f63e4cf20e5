/*
 * Builds and marks the picture of one equipment item. make() fills a sprite from the item's
 * library symbol, then tints the border found inside it, so the symbol has to be populated before
 * the border is looked up. The craft mark is a named child of the mcEffects layer and is itself
 * the state: hasCraftMark() looks for that child, and setCraftMark() adds or removes it.
 */
#include "brast/gui/equip/AIconItem.hpp"

#include "brast/equip/AEquipItem.hpp"
#include "brast/gui/GUITools.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::equip {

namespace {
constexpr const char* kCraftMark = "com.quorl.brast.parseid.gui.IconItemEffectCraft";
}

// A null item or an unknown symbol still gives an icon, only without the picture, so callers get a
// non-null pointer.
std::shared_ptr<AIconItem> AIconItem::make(const std::shared_ptr<brast::equip::AEquipItem>& item) {
    auto icon = std::make_shared<AIconItem>();
    icon->item_ = item;
    icon->setName("mcIcon");
    auto& lib = platform::AssetLibrary::gI();
    if (item && lib.hasSymbol(item->iconClassname)) lib.populate(*icon, item->iconClassname);
    if (auto border = GUITools::child(*icon, "mcBorder.mcContent"); border && item) {
        const std::uint32_t c = item->qualityColour();
        // The zero multipliers wipe out the border's own colours and the offsets put the quality
        // colour in their place: 0xFF8000 gives 255, 128, 0. Alpha is kept.
        border->setColorTransform(platform::ColorTransform{0, 0, 0, 1, static_cast<double>((c >> 16) & 0xFF),
                                                           static_cast<double>((c >> 8) & 0xFF),
                                                           static_cast<double>(c & 0xFF), 0});
    }
    tools::Tools::disableMouseTree(*icon);
    return icon;
}

void AIconItem::setCraftMark(bool on) {
    auto layer = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcEffects");
    // Stopping when the state already fits keeps a repeated call from stacking a second mark.
    if (!layer || on == hasCraftMark()) return;
    if (on) {
        auto& lib = platform::AssetLibrary::gI();
        if (!lib.hasSymbol(kCraftMark)) return;
        auto mark = lib.create(kCraftMark);
        mark->setName("mcCraftMark");
        tools::Tools::disableMouseTree(*mark);
        layer->addChild(mark);
    } else if (auto mark = GUITools::child(*layer, "mcCraftMark")) {
        layer->removeChild(mark.get());
    }
}

bool AIconItem::hasCraftMark() const {
    return GUITools::child(*this, "mcEffects.mcCraftMark") != nullptr;
}

}  // namespace brast::gui::equip
