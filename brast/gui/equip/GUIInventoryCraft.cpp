/*
 * Ties the panel's artwork to an EquipCraft model that holds the chosen items. setSource and
 * forget change only that model, while refresh carries its state over to the input icons, the
 * number of visible inputs and the output. A caller therefore has to follow a change of inputs
 * with refresh before the screen matches it. The preview item is kept between refreshes and
 * replaced only when the result differs.
 */
#include "brast/gui/equip/GUIInventoryCraft.hpp"

#include "brast/equip/AEquipItem.hpp"
#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/MovieClip.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::equip {

using brast::equip::AEquipItem;
using i18n::I18n;

GUIInventoryCraft::GUIInventoryCraft(std::shared_ptr<platform::DisplayObjectContainer> art,
                                     std::uint64_t seed, int bannerHeight)
    : art_(std::move(art)), random_(seed) {
    if (!art_) return;
    // The shift is a quarter of the banner's height, rounded to a whole unit: 50 gives 12.5 + 0.5,
    // so the panel moves down by 13.
    if (const int h = bannerHeight; h > 0) art_->setY(art_->y() + std::floor(h * 0.25 + 0.5));
    if (auto title = GUITools::child(*art_, "mcTitle")) {
        tools::Tools::disableMouseTree(*title);
        if (auto tf = GUITools::txt(title)) tf->setText(I18n::tr(TITLE_KEY, "Combine"));
    }
    // Inputs are found by number from 0 and the first missing one ends the search. Each place's
    // index in inputs_, its craftIndex and the model's input index are thus the same number, which
    // refresh relies on.
    for (int i = 0;; ++i) {
        auto in = GUITools::childAs<AIconItemEmpty>(*art_, "mcInputs.mcItem" + std::to_string(i));
        if (!in) break;
        in->role = AIconItemEmpty::Role::CraftInput;
        in->craftIndex = i;
        inputs_.push_back(in);
    }
    output_ = GUITools::childAs<AIconItemEmpty>(*art_, "mcOutput.mcItem");
    if (output_) output_->role = AIconItemEmpty::Role::CraftOutput;
    for (const char* n : {"mcOutput.mcLevelTxt", "mcOutput.mcAnim"})
        if (auto o = GUITools::child(*art_, n)) tools::Tools::disableMouseTree(*o);
    help_ = GUITools::child(*art_, "mcHelp");
    if (auto tf = GUITools::txt(GUITools::child(*art_, "mcHelp.mcText")))
        tf->setText(I18n::tr("_HELP", "Help"));
    refresh(1);
}

// An item of the craft's current quality may go into the first needed() inputs, so with 4 needed
// the indexes 0 to 3 are offered. An item of another quality gets input 0 alone. The pointers
// belong to inputs_ and must not outlive the panel.
std::vector<AIconItemEmpty*> GUIInventoryCraft::craftTargets(const AEquipItem* item) const {
    std::vector<AIconItemEmpty*> out;
    if (!item || item->itemQuality() >= AEquipItem::MAX_QUALITY || inputs_.empty()) return out;
    if (item->itemQuality() == craft_.quality()) {
        for (int i = 0; i < craft_.needed() && i < static_cast<int>(inputs_.size()); ++i)
            out.push_back(inputs_[static_cast<std::size_t>(i)].get());
    } else {
        out.push_back(inputs_.front().get());
    }
    return out;
}

void GUIInventoryCraft::setSource(int i, const std::shared_ptr<AEquipItem>& item) {
    // Items are compared by identity, so putting the same object where it already lies leaves the
    // model untouched.
    if (craft_.input(i) == item.get()) return;
    craft_.setInput(i, item);
}

void GUIInventoryCraft::forget(const AEquipItem& item) {
    craft_.forget(item);
}

void GUIInventoryCraft::refresh(int playerLevel) {
    (void)playerLevel;
    const int n = craft_.needed();
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        AEquipItem* item = craft_.input(static_cast<int>(i));
        auto shown = inputs_[i]->icon();
        // An icon already showing this very item is kept; otherwise a new one is made, and an
        // input without an item is cleared.
        if (!(item && shown && shown->item().get() == item))
            inputs_[i]->show(
                item ? AIconItem::make(std::static_pointer_cast<AEquipItem>(item->shared_from_this()))
                     : nullptr);
        // With nothing needed yet all inputs stay visible; with n = 3 the input of index 3 is
        // hidden.
        inputs_[i]->setVisible(n == 0 || static_cast<int>(i) < n);
    }
    const auto p = craft_.preview();
    auto anim =
        art_ ? std::dynamic_pointer_cast<platform::MovieClip>(GUITools::child(*art_, "mcOutput.mcAnim"))
             : nullptr;
    auto level = art_ ? GUITools::txt(GUITools::child(*art_, "mcOutput.mcLevelTxt")) : nullptr;
    const std::string word = I18n::tr("_LEVEL", "Level");
    if (p) {
        // The pair holds the result's level and slot kind, and its quality is one above the
        // inputs': quality 2 previews quality 3. Comparing all three first means setBase is handed
        // random_ only when the result changes, not on each refresh. A change of the player's
        // level alone keeps the old preview.
        if (!preview_ || preview_->itemLvl() != p->first || preview_->slotKind() != p->second ||
            preview_->itemQuality() != craft_.quality() + 1) {
            preview_ = AEquipItem::make(p->second, playerLevel);
            preview_->setBase(p->first, craft_.quality() + 1, random_);
        }
        if (output_) output_->show(AIconItem::make(preview_));
        if (level) level->setText(word + " " + std::to_string(p->first));
        if (anim) {
            anim->setVisible(true);
            anim->play();
        }
        if (output_) output_->setMouseEnabled(true);
    } else {
        preview_.reset();
        if (output_) output_->show(nullptr);
        if (level) level->setText(word + " ?");
        if (anim) {
            anim->stop();
            anim->setVisible(false);
        }
    }
}

std::string GUIInventoryCraft::levelText() const {
    auto tf = art_ ? GUITools::txt(GUITools::child(*art_, "mcOutput.mcLevelTxt")) : nullptr;
    return tf ? tf->text() : std::string();
}

}  // namespace brast::gui::equip
