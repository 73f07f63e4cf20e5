/*
 * Builds a grid of monster thumbnails and fills a details panel for the one picked. init takes the
 * grid's spacing from marker clips in the artwork, goes through IDS() to make the thumbs and wires
 * their click areas to select. select then draws on several sources keyed by the same id: the
 * translated texts, the monster's description and the picture library.
 */
#include "brast/gui/almanach/Almanach_MonstersPage.hpp"

#include <cctype>

#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUIUpgradeStats.hpp"
#include "brast/rules/MonsterDesc.hpp"
#include "brast/rules/SpritesData.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/text/TextField.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui::almanach {

namespace {
// The texts of each entry are keyed by this prefix and the entry's key.
const std::string kEnemyTexts = "_NEWENEMY_INGAME_";
}  // namespace

namespace {
const std::string kPictures = "com.quorl.brast.gui.almanach.Alm_";

// Gives null when the library has no such symbol; AAlmanachThumb and select both accept that.
std::shared_ptr<platform::DisplayObject> pictureOf(const std::string& id) {
    auto& lib = platform::AssetLibrary::gI();
    const std::string name = kPictures + id + "_NewEnemy";
    return lib.hasSymbol(name) ? lib.create(name) : nullptr;
}

std::string upper(std::string s) {
    // The cast matters because std::toupper is undefined for negative char values.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// The order here is the order in the grid. An id also forms the picture's symbol, the thumb's name
// and, in capitals, the text keys, and it looks up the description.
const std::vector<std::string>& Almanach_MonstersPage::IDS() {
    static const std::vector<std::string> ids = {
        "SkullRed", "Skeleton1Leg", "SkullVelo",     "SkullBlue",    "Skeleton",     "FlyingBat",
        "Golem",    "Snake",        "SkeletonFire",  "GolemOutline", "BadBarbarian", "Dragon",
        "Minotaur", "BossSpider",   "InvokedSpider", "BossTroll",    "BossSkeleton"};
    return ids;
}

Almanach_MonstersPage::Almanach_MonstersPage(GUIAlmanach& book) : AAlmanachPage(book, "pageB") {}

Almanach_MonstersPage::~Almanach_MonstersPage() = default;

// Damage of 1.26 becomes 12.6 and reads "13"; zero or less gives the translated "_NONE".
std::string Almanach_MonstersPage::dpsText(double dps) {
    if (dps > 0) return std::to_string(utils::Rounding::roundInt(dps * 10));
    return i18n::I18n::tr("_NONE");
}

std::string Almanach_MonstersPage::armourText(double fraction) {
    if (fraction > 0) return std::to_string(utils::Rounding::roundInt(fraction * 100)) + "%";
    return i18n::I18n::tr("_NONE_F");
}

void Almanach_MonstersPage::init(bool paperSound) {
    AAlmanachPage::init(paperSound);
    setText(GUITools::child(*this, "mcHeader"), i18n::I18n::tr("_ALMANACH_MENU_BTNMONSTERS"));
    setText(GUITools::child(*this, "mcHint"), i18n::I18n::tr("_ALMANACH_PICK_MONSTER"));
    auto grid = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcThumbs");
    auto first = grid ? grid->getChildByName("mcItem0") : nullptr;
    auto column = grid ? grid->getChildByName("mcItemX1") : nullptr;
    auto row = grid ? grid->getChildByName("mcItemY1") : nullptr;
    // Without the grid and its three markers there is no spacing to work from, so no thumbs are
    // made.
    if (!grid || !first || !column || !row) return;
    const double x0 = first->x(), y0 = first->y();
    // The markers stand one column and one row away from the first item, so the differences are
    // the grid's steps.
    const double dx = column->x() - x0, dy = row->y() - y0;
    grid->removeChild(column.get());
    grid->removeChild(row.get());
    for (std::size_t i = 0; i < IDS().size(); ++i) {
        std::shared_ptr<platform::DisplayObjectContainer> thumb;
        if (i == 0) {
            // The first item of the artwork is itself used as the first thumb; the others copy its
            // scale.
            thumb = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(first);
        } else {
            thumb = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                platform::AssetLibrary::gI().create("com.quorl.brast.gui.almanach.AlmanachThumb"));
            if (!thumb) continue;
            tools::TextTools::applyGameFont(*thumb);
            thumb->setScaleX(first->scaleX());
            thumb->setScaleY(first->scaleY());
            // Entry 5 lands in column 5 % 4 = 1 and row 5 / 4 = 1; the last, entry 16, starts a
            // fifth row.
            thumb->setX(x0 + dx * static_cast<double>(i % PER_ROW));
            thumb->setY(y0 + dy * static_cast<double>(i / PER_ROW));
            grid->addChild(thumb);
        }
        const std::string id = IDS()[i];
        // The name has to be set before onClick, whose path finds the thumb by it.
        thumb->setName("mc" + id);
        thumbs_.push_back(std::make_unique<AAlmanachThumb>(thumb, id, pictureOf(id)));
        onClick("mcThumbs.mc" + id + ".mcClick", [this, id] { select(id); });
    }
}

// Reads the text back from the panel; a missing field gives an empty string.
std::string Almanach_MonstersPage::figure(const std::string& child) const {
    auto tf = GUITools::txt(GUITools::child(*this, "mcDetails." + child));
    return tf ? tf->text() : std::string();
}

void Almanach_MonstersPage::select(const std::string& id) {
    selected_ = id;
    auto details = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcDetails");
    if (!details) return;
    details->setVisible(true);
    if (auto hint = GUITools::child(*this, "mcHint")) hint->setVisible(false);
    using i18n::I18n;
    const std::string key = upper(id);
    setText(GUITools::child(*details, "mcName"), I18n::tr(kEnemyTexts + key + "_NAME"));
    setText(GUITools::child(*details, "mcDesc"), I18n::tr(kEnemyTexts + key + "_DESC"));
    setText(GUITools::child(*details, "mcProsCons"), I18n::tr(kEnemyTexts + key + "_PROCONS"));
    for (const auto& [label, textKey] :
         std::vector<std::pair<const char*, const char*>>{{"mcHpLabel", "_ALMANACH_HP"},
                                                          {"mcDpsLabel", "_ALMANACH_DPS"},
                                                          {"mcSpeedLabel", "_ALMANACH_SPEED"},
                                                          {"mcArmorLabel", "_ALMANACH_ARMOR_PHYSICAL"},
                                                          {"mcArmorMagicLabel", "_ALMANACH_ARMOR_MAGIC"},
                                                          {"mcLivesLabel", "_ALMANACH_LIVES"}})
        setText(GUITools::child(*details, label), I18n::tr(textKey));
    // An id without a description leaves the figures as they were, while the texts and the picture
    // still follow it.
    if (const auto* desc = rules::SpritesData::getMonsterDesc(id)) {
        setText(GUITools::child(*details, "mcLevel"),
                lower(I18n::tr("_LEVEL", "Level")) + " " + std::to_string(desc->level()));
        // Shown times ten, as dpsText does with damage, so the two stay comparable.
        setText(GUITools::child(*details, "mcHp"), std::to_string(desc->hp() * 10));
        setText(GUITools::child(*details, "mcDps"), dpsText(GUIUpgradeStats::monsterDps(id)));
        std::string speed = std::to_string(desc->speed());
        // A floating-point speed of 1.5 is written "1.500000" and cut to "1.5"; 2 becomes "2." and
        // then loses the point as well.
        speed.erase(speed.find_last_not_of('0') + 1);
        if (!speed.empty() && speed.back() == '.') speed.pop_back();
        setText(GUITools::child(*details, "mcSpeed"), speed);
        // The values are treated as fractions, whatever the getters' names suggest: armourText
        // multiplies by 100, so 0.25 reads "25%".
        setText(GUITools::child(*details, "mcArmor"), armourText(desc->armorPhysicalPct()));
        setText(GUITools::child(*details, "mcArmorMagic"), armourText(desc->armorMagicPct()));
        setText(GUITools::child(*details, "mcLives"), std::to_string(desc->livesTaken()));
    }
    if (auto rep = GUITools::childAs<platform::DisplayObjectContainer>(*details, "mcMonsterRep")) {
        tools::Tools::stopTree(*rep);
        while (rep->numChildren() > 0) rep->removeChildAt(0);
        // A second instance is made, since the first belongs to the thumbnail's holder and a
        // display object has one parent.
        if (auto pic = pictureOf(id)) {
            // Scale first: centreOnFrame multiplies its offset by the scale it finds.
            pic->setScaleX(2);
            pic->setScaleY(2);
            AAlmanachThumb::centreOnFrame(*pic);
            tools::Tools::disableMouseTree(*pic);
            rep->addChild(pic);
        }
    }
    GUITools::playSound("_popup_paper");
}

}  // namespace brast::gui::almanach
