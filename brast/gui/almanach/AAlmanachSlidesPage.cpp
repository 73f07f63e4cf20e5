/*
 * Steps through a list of slides, with index_ as the current position. The buttons wired in init
 * lead to next and previous, which stop at the ends and otherwise hand over to showSlide. There
 * the index is clamped, the buttons and texts are refreshed, and the old picture is replaced by a
 * new one that subclasses can alter through decorate before it is scaled to fit.
 */
#include "brast/gui/almanach/AAlmanachSlidesPage.hpp"

#include <algorithm>

#include "brast/gui/GUITools.hpp"
#include "brast/gui/TutorialMgr.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::almanach {

AAlmanachSlidesPage::AAlmanachSlidesPage(GUIAlmanach& book, const std::string& state,
                                         std::vector<Slide> slides)
    : AAlmanachPage(book, state), slides_(std::move(slides)) {
    // Measured here, before showSlide adds a picture, because a picture in the holder could change
    // the bounds that later ones are fitted to.
    if (auto holder = GUITools::child(*this, "mcPicture")) holderBounds_ = holder->getBounds(this);
}

AAlmanachSlidesPage::~AAlmanachSlidesPage() = default;

void AAlmanachSlidesPage::init(bool paperSound) {
    AAlmanachPage::init(paperSound);
    onClick("btnNext", [this] { next(); });
    onClick("btnPrev", [this] { previous(); });
    showSlide(0);
}

void AAlmanachSlidesPage::next() {
    // Also covers an empty list: with a count of 0, 0 + 1 >= 0 returns without a sound.
    if (index_ + 1 >= count()) return;
    showSlide(index_ + 1);
    GUITools::playSound("_popup_paper");
}

void AAlmanachSlidesPage::previous() {
    if (index_ <= 0) return;
    showSlide(index_ - 1);
    GUITools::playSound("_popup_paper");
}

std::shared_ptr<platform::DisplayObject> AAlmanachSlidesPage::picture() const {
    auto holder = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcPicture");
    return holder && holder->numChildren() > 0 ? holder->getChildAt(holder->numChildren() - 1) : nullptr;
}

void AAlmanachSlidesPage::showSlide(int i) {
    // std::clamp below needs an upper bound of at least 0, and an empty list would give it -1.
    if (slides_.empty()) return;
    index_ = std::clamp(i, 0, count() - 1);
    const Slide& s = slides_[static_cast<std::size_t>(index_)];
    if (auto prev = GUITools::child(*this, "btnPrev")) prev->setVisible(index_ > 0);
    if (auto nxt = GUITools::child(*this, "btnNext")) nxt->setVisible(index_ < count() - 1);
    if (auto title = GUITools::child(*this, "mcTitle")) {
        title->setVisible(s.titleId.has_value());
        if (s.titleId) setText(title, i18n::I18n::tr(*s.titleId));
    }
    setText(GUITools::child(*this, "mcText"), i18n::I18n::tr(s.txtId));
    auto holder = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcPicture");
    if (!holder) return;
    holder->setScaleX(1);
    holder->setScaleY(1);
    // The frame drawn in the holder stays; the picture before goes.
    while (holder->numChildren() > 1) tools::Tools::destroyDO(holder->getChildAt(holder->numChildren() - 1));
    auto& lib = platform::AssetLibrary::gI();
    const std::string name = std::string(TutorialMgr::TUTORIAL_PACKAGE) + s.classId;
    if (!lib.hasSymbol(name)) return;
    auto pic = lib.create(name);
    tools::Tools::disableMouseTree(*pic);
    holder->addChild(pic);
    // Comes before the measuring below, so whatever it changes counts in the picture's size.
    decorate(*pic);
    // Shrunk to fit its starting bounds, never enlarged.
    const auto b = pic->getBounds(holder.get());
    if (b.width > 0 && b.height > 0) {
        // A 600 x 300 picture in a 300 x 200 holder gets min(1, 0.5, 0.67) = 0.5; the test above
        // keeps zero sizes out of the divisions.
        const double k = std::min({1.0, holderBounds_.width / b.width, holderBounds_.height / b.height});
        pic->setScaleX(k);
        pic->setScaleY(k);
    }
}

}  // namespace brast::gui::almanach
