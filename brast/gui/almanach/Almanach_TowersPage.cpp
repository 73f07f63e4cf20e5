/*
 * Shows tower thumbnails and a panel for the one picked. The panel depends on selected_ and
 * evolutionShown_: select and toggleEvolution change them, relabel the toggle and call
 * showDetails, which derives shownKey_ and refreshes the texts, the figures and the picture.
 */
#include "brast/gui/almanach/Almanach_TowersPage.hpp"

#include <cctype>

#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUIUpgradeStats.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/SimpleButton.hpp"
#include "tools/Tools.hpp"

namespace brast::gui::almanach {

namespace {
// The texts of each entry are keyed by this prefix and the entry's key.
const std::string kTowerTexts = "_UPGRADE_";
}  // namespace

namespace {
const std::string kPictures = "com.quorl.brast.gui.almanach.Alm_";

// Null when the library lacks the symbol; the large view then stays empty.
std::shared_ptr<platform::DisplayObject> pictureOf(const std::string& id) {
    auto& lib = platform::AssetLibrary::gI();
    const std::string name = kPictures + id + "_big";
    return lib.hasSymbol(name) ? lib.create(name) : nullptr;
}
}  // namespace

// An id gets a thumb if mcThumbs has a clip named "mc" + id, and its last digit is what keyOf
// raises for the evolution.
const std::vector<std::string>& Almanach_TowersPage::IDS() {
    static const std::vector<std::string> ids = {"Footman1_0", "Footman3a_2", "Footman3b_2", "Archer1_0",
                                                 "Archer3a_2", "Archer3b_2",  "Mage1_0",     "Mage3a_2",
                                                 "Mage3b_2",   "Wall1_0",     "Wall3a_2",    "Wall3b_2"};
    return ids;
}

Almanach_TowersPage::Almanach_TowersPage(GUIAlmanach& book) : AAlmanachPage(book, "pageA") {}

Almanach_TowersPage::~Almanach_TowersPage() = default;

// "Footman3a_2" gives "FOOTMAN3A_2", or "FOOTMAN3A_3" with the evolution. The last character alone
// is raised, with no carry, so an id must not end in 9; those in IDS() end in 0 or 2.
std::string Almanach_TowersPage::keyOf(const std::string& id, bool evolution) {
    std::string key = id;
    for (auto& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (evolution && !key.empty() && std::isdigit(static_cast<unsigned char>(key.back())))
        key.back() = static_cast<char>(key.back() + 1);
    return key;
}

void Almanach_TowersPage::init(bool paperSound) {
    AAlmanachPage::init(paperSound);
    setText(GUITools::child(*this, "mcHeader"), i18n::I18n::tr("_ALMANACH_MENU_BTNTOWERS"));
    setText(GUITools::child(*this, "mcHint"), i18n::I18n::tr("_ALMANACH_PICK_TOWER"));
    for (const auto& id : IDS()) {
        // Unlike the monsters, the towers have their thumbs laid out in the artwork; an id without
        // a clip is passed over.
        auto thumb = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcThumbs.mc" + id);
        if (!thumb) continue;
        thumbs_.push_back(std::make_unique<AAlmanachThumb>(thumb, id, pictureOf(id)));
        onClick("mcThumbs.mc" + id + ".mcClick", [this, id] { select(id); });
    }
    if (auto toggle = std::dynamic_pointer_cast<platform::SimpleButton>(
            GUITools::child(*this, "mcDetails.btnEvolution")))
        GUITools::labelButton(*toggle, i18n::I18n::tr("_ALMANACH_SEE_EVOLUTION"));
    onClick("mcDetails.btnEvolution", [this] { toggleEvolution(); });
}

void Almanach_TowersPage::select(const std::string& id) {
    selected_ = id;
    // A new pick starts at its basic level, so the toggle's label has to go back too.
    evolutionShown_ = false;
    if (auto toggle = std::dynamic_pointer_cast<platform::SimpleButton>(
            GUITools::child(*this, "mcDetails.btnEvolution")))
        GUITools::labelButton(*toggle, i18n::I18n::tr("_ALMANACH_SEE_EVOLUTION"));
    showDetails();
    GUITools::playSound("_popup_paper");
}

void Almanach_TowersPage::toggleEvolution() {
    // Before a pick there is no id to build a key from.
    if (selected_.empty()) return;
    evolutionShown_ = !evolutionShown_;
    if (auto toggle = std::dynamic_pointer_cast<platform::SimpleButton>(
            GUITools::child(*this, "mcDetails.btnEvolution")))
        GUITools::labelButton(
            *toggle, i18n::I18n::tr(evolutionShown_ ? "_ALMANACH_SEE_BASIC" : "_ALMANACH_SEE_EVOLUTION"));
    showDetails();
    GUITools::playSound("_popup_paper");
}

void Almanach_TowersPage::showDetails() {
    auto details = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcDetails");
    if (!details) return;
    details->setVisible(true);
    if (auto hint = GUITools::child(*this, "mcHint")) hint->setVisible(false);
    // Set before the texts and the stats block, which both take their keys from it.
    shownKey_ = keyOf(selected_, evolutionShown_);
    using i18n::I18n;
    setText(GUITools::child(*details, "mcTitle"), I18n::tr(kTowerTexts + shownKey_ + "_TITLE"));
    setText(GUITools::child(*details, "mcText"), I18n::tr(kTowerTexts + shownKey_ + "_TEXT"));
    setText(GUITools::child(*details, "mcProsCons"), I18n::tr(kTowerTexts + shownKey_ + "_PROCONS"));
    // The figures: the tower menu's stats block, where the page's marker stands.
    if (!stats_) {
        // Created on the first pick and kept; later picks pass it a new key through init.
        stats_ = std::make_shared<GUIUpgradeStats>();
        if (auto at = GUITools::child(*details, "mcStats")) {
            stats_->setX(at->x());
            stats_->setY(at->y());
        }
        details->addChild(stats_);
    }
    // Puts the kept block back if it has lost its parent in the meantime.
    if (!stats_->parent()) details->addChild(stats_);
    stats_->init(shownKey_);
    // The large picture, without its frame.
    if (auto rep = GUITools::childAs<platform::DisplayObjectContainer>(*details, "mcMonsterRep")) {
        tools::Tools::stopTree(*rep);
        while (rep->numChildren() > 0) rep->removeChildAt(0);
        // Built from selected_ rather than shownKey_, so the toggle changes the texts and figures
        // while the picture stays the same.
        if (auto pic = pictureOf(selected_)) {
            pic->setScaleX(2);
            pic->setScaleY(2);
            // Reads the picture's scale, so it has to follow the two lines above.
            AAlmanachThumb::centreOnFrame(*pic);
            tools::Tools::disableMouseTree(*pic);
            rep->addChild(pic);
        }
    }
}

}  // namespace brast::gui::almanach
