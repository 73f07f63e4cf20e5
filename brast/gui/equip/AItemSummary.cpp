/*
 * Fills a ready-made art container with the details of one item, or hides those details when there
 * is none. showItem() does the work: it remembers the item, switches the named children on or off,
 * then writes and tints the texts and hands the stats to the stat lines. Children missing from the
 * art are skipped one by one, and without any art the calls have no effect.
 */
#include "brast/gui/equip/AItemSummary.hpp"

#include "brast/equip/AEquipItem.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/equip/AIconItemEmpty.hpp"
#include "brast/gui/equip/AStatLines.hpp"
#include "i18n/I18n.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::equip {

AItemSummary::AItemSummary(std::shared_ptr<platform::DisplayObjectContainer> art) : art_(std::move(art)) {
    if (art_) art_->setMouseChildren(false);
    showItem(nullptr, 1, true);
}

// Both the text field and the child that holds it must be visible, because showItem() hides the
// holder and leaves the old text in it.
std::string AItemSummary::title() const {
    auto tf = art_ ? GUITools::txt(GUITools::child(*art_, "mcTitleTxt")) : nullptr;
    return tf && tf->visible() && GUITools::child(*art_, "mcTitleTxt")->visible() ? tf->text()
                                                                                  : std::string();
}

// Visibility is not looked at here: after showItem(nullptr) this still gives the text of the last
// item shown.
std::string AItemSummary::levelText() const {
    auto tf = art_ ? GUITools::txt(GUITools::child(*art_, "mcLevelTxt")) : nullptr;
    return tf ? tf->text() : std::string();
}

void AItemSummary::showItem(const std::shared_ptr<brast::equip::AEquipItem>& item, int playerLevel,
                            bool force) {
    // Items are compared by identity. A new player level or changed stats on the same item are
    // repainted only with force.
    if (!art_ || (item == item_ && shown_ && !force)) return;
    item_ = item;
    shown_ = true;
    const bool on = item != nullptr;
    for (const char* n : {"mcTitleTxt", "mcQualityTxt", "mcLevelTxt", "mcIcon", "mcLines"})
        if (auto c = GUITools::child(*art_, n)) c->setVisible(on);
    auto icon = GUITools::childAs<AIconItemEmpty>(*art_, "mcIcon");
    if (icon) icon->show(on ? AIconItem::make(item) : nullptr);
    // With no item the children are already hidden and the place is empty, so the old texts and
    // tints may stay until the next item overwrites them.
    if (!on) return;
    const std::uint32_t c = item->qualityColour();
    const platform::ColorTransform tint{0,
                                        0,
                                        0,
                                        1,
                                        static_cast<double>((c >> 16) & 0xFF),
                                        static_cast<double>((c >> 8) & 0xFF),
                                        static_cast<double>(c & 0xFF),
                                        0};
    if (auto t = GUITools::child(*art_, "mcTitleTxt")) {
        t->setColorTransform(tint);
        if (auto tf = GUITools::txt(t)) tf->setText(item->displayName());
    }
    if (auto q = GUITools::child(*art_, "mcQualityTxt")) {
        q->setColorTransform(tint);
        if (auto tf = GUITools::txt(q)) tf->setText(item->qualityText());
    }
    if (auto l = GUITools::child(*art_, "mcLevelTxt")) {
        if (auto tf = GUITools::txt(l))
            tf->setText(i18n::I18n::tr("_LEVEL", "Level") + " " + std::to_string(item->itemLvl()));
        // Level 6 for a player of level 5 is red, level 5 is not. The default transform takes away
        // the red left by an earlier item.
        l->setColorTransform(item->itemLvl() > playerLevel
                                 ? platform::ColorTransform{0, 0, 0, 1, 255, 0, 0, 0}
                                 : platform::ColorTransform{});
    }
    if (auto lines = GUITools::childAs<AStatLines>(*art_, "mcLines"))
        lines->update(&item->equipStats(), false);
}

}  // namespace brast::gui::equip
