/*
 * Shows the figures of one building level, looked up by text key in a fixed table. init is the
 * entry point: it finds the entry, takes the panel out of its parent when there is none or puts it
 * back when there is, then shows or hides damage, life, range and area by which optional fields
 * the entry has. The same panel is reused for towers and walls, so each call must undo the layout
 * of the one before.
 */
#include "brast/gui/GUIUpgradeStats.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/rules/MonsterKindTable.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/MovieClip.hpp"
#include "tools/Assert.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>

namespace brast::gui {

namespace {
using Entry = GUIUpgradeStats::Entry;
constexpr const char* kPhysical = "Physical";
constexpr const char* kMagic = "Magic";
constexpr const char* kPoison = "Poison";

// A tower entry has no life, and that absence is what keeps the damage part in its own place in
// init.
Entry tower(const char* type, double dps, double range, std::optional<double> area = std::nullopt,
            std::string note = {}) {
    return Entry{std::string(type), dps, std::move(note), area, range, std::nullopt};
}
// A wall entry has life but no damage figure or range; the type and area are given just for walls
// that have them.
Entry wall(double life, const char* type = nullptr, std::optional<double> area = std::nullopt) {
    Entry e;
    if (type) e.damageType = std::string(type);
    e.area = area;
    e.life = life;
    return e;
}

void setText(const platform::DisplayObject& root, std::string_view path, const std::string& text) {
    if (auto tf = GUITools::txt(GUITools::child(root, path))) tf->setText(text);
}
void show(const platform::DisplayObject& root, std::string_view path, bool on) {
    if (auto o = GUITools::child(root, path)) o->setVisible(on);
}
std::string whole(double v) {
    return std::to_string(utils::Rounding::roundInt(v));
}
}  // namespace

const GUIUpgradeStats::Table& GUIUpgradeStats::STAT_TABLE() {
    // Built once on first use; entryOf and init hand out pointers into it, so entries must not be
    // removed or replaced.
    static const Table table = {
        {"FOOTMAN1_0", tower(kPhysical, 2.872, 152)},
        {"FOOTMAN1_1", tower(kPhysical, 4.138, 155)},
        {"FOOTMAN3A_2", tower(kMagic, 8.909, 158)},
        {"FOOTMAN3A_3", tower(kMagic, 12.721, 161)},
        {"FOOTMAN3B_2", tower(kPhysical, 5.119, 158, 70)},
        {"FOOTMAN3B_3", tower(kPhysical, 7.331, 161, 70)},
        {"ARCHER1_0", tower(kPhysical, 2.609, 280)},
        {"ARCHER1_1", tower(kPhysical, 3.629, 302)},
        {"ARCHER3A_2", tower(kPhysical, 5.591, 362, std::nullopt, "x2")},
        {"ARCHER3A_3", tower(kPhysical, 7.605, 391, std::nullopt, "x2")},
        {"ARCHER3B_2", tower(kPoison, 3.647, 326, std::nullopt, "+72")},
        {"ARCHER3B_3", tower(kPoison, 4.985, 352, std::nullopt, "+100")},
        {"MAGE1_0", tower(kMagic, 1.476, 250, 90)},
        {"MAGE1_1", tower(kMagic, 2.067, 270, 90)},
        {"MAGE3A_2", tower(kMagic, 2.884, 321, std::nullopt, "x4")},
        {"MAGE3A_3", tower(kMagic, 3.935, 347, std::nullopt, "x4")},
        {"MAGE3B_2", tower(kMagic, 1.833, 292, 90, "-30%")},
        {"MAGE3B_3", tower(kMagic, 3.124, 315, 90, "-30%")},
        {"WALL1_0", wall(100)},
        {"WALL1_1", wall(125)},
        {"WALL3A_2", wall(175)},
        {"WALL3A_3", wall(219)},
        {"WALL3B_2", wall(126, kMagic, 160)},
        {"WALL3B_3", wall(158, kMagic, 160)},
    };
    return table;
}

const GUIUpgradeStats::Entry* GUIUpgradeStats::entryOf(std::string_view key) {
    const auto& t = STAT_TABLE();
    auto it = t.find(key);
    return it == t.end() ? nullptr : &it->second;
}

double GUIUpgradeStats::monsterDps(const std::string& kind) {
    return rules::MonsterKindTable::dps(kind);
}

int GUIUpgradeStats::damageFrame(std::string_view type) {
    if (type == kPhysical) return 1;
    if (type == kMagic) return 2;
    if (type == kPoison) return 3;
    // No icon frame: init reports this as an unknown type.
    return 0;
}

std::string GUIUpgradeStats::damageText(const Entry& e) {
    if (!e.dps) return {};
    // The table's value is shown ten times larger: for ARCHER3A_2, 5.591 becomes 55.91 before
    // rounding. The note goes on a second line, and a figure whose note does not start with 'x',
    // such as "+72", gets a leading space.
    const std::string figure = whole(*e.dps * 10);
    if (e.note.empty()) return figure;
    return (e.note.front() == 'x' ? "" : " ") + figure + "\n" + e.note;
}

GUIUpgradeStats::GUIUpgradeStats() {
    setName("mcStats");
    if (platform::AssetLibrary::gI().hasSymbol(std::string(GUITools::SYMBOL_PATH) + SYMBOL))
        GUITools::populate(*this, SYMBOL);
    // Remembered before init can move the damage part, so that a tower shown after a wall gets it
    // back.
    if (auto d = GUITools::child(*this, "mcDamage")) damageX_ = d->x();
    setMouseEnabled(false);
    setMouseChildren(false);
}

const GUIUpgradeStats::Entry* GUIUpgradeStats::init(const std::string& key) {
    key_ = key;
    // The home parent and child index are taken once, on the first init that finds the panel
    // attached, because a later init may find it removed.
    if (!placed_ && parent()) {
        home_ = std::static_pointer_cast<platform::DisplayObjectContainer>(parent()->sharedFromThis());
        homeIndex_ = parent()->getChildIndex(this);
        placed_ = true;
    }
    const Entry* e = entryOf(key);
    // 1.
    if (!e) {
        // The menu's own shared pointer keeps the panel alive while it is off the display, ready
        // for a key that has an entry.
        if (auto* p = parent()) p->removeChild(this);
        return nullptr;
    }
    // 2.
    if (auto home = home_.lock(); home && parent() != home.get()) {
        const auto self = sharedFromThis();
        // The parent's child count may have changed since the index was stored, hence the clamp to
        // a valid place.
        home->addChildAt(self, std::clamp(homeIndex_, 0, home->numChildren()));
    }
    // 3. Damage.
    show(*this, "mcDamage", e->damageType.has_value());
    if (e->damageType) {
        const int frame = damageFrame(*e->damageType);
        if (frame == 0) tools::Assert::raise("GUIUpgradeStats unknown damage type " + *e->damageType, 2);
        // Clip frames count from 1, so an unknown type falls back to the first icon if the
        // assertion returns.
        if (auto icon = GUITools::childAs<platform::MovieClip>(*this, "mcDamage.mcIcon"))
            icon->gotoAndStop(std::max(1, frame));
    }
    // Two text fields share the place: mcTxt1 for a bare figure, mcTxt2 for a figure with a note.
    // WALL3B_2 has a damage type but no figure, so it shows the icon with both texts hidden.
    const bool noted = e->dps && !e->note.empty();
    show(*this, "mcDamage.mcTxt1", e->dps && !noted);
    show(*this, "mcDamage.mcTxt2", noted);
    if (noted)
        setText(*this, "mcDamage.mcTxt2", damageText(*e));
    else if (e->dps)
        setText(*this, "mcDamage.mcTxt1", damageText(*e));
    // 4. Life: a wall has no range, so its damage takes the range's place.
    auto damage = GUITools::child(*this, "mcDamage");
    show(*this, "mcLife", e->life.has_value());
    if (e->life) {
        // Life is scaled by ten like damage: WALL1_0 holds 100 and shows 1000.
        setText(*this, "mcLife.mcTxt", whole(*e->life * 10));
        if (auto range = GUITools::child(*this, "mcRange"); damage && range) damage->setX(range->x());
    } else if (damage) {
        damage->setX(damageX_);
    }
    // 5.
    show(*this, "mcRange", e->range.has_value());
    // Range and area are shown unscaled, unlike damage and life: FOOTMAN1_0 shows a range of 152.
    if (e->range) setText(*this, "mcRange.mcTxt", whole(*e->range));
    show(*this, "mcArea", e->area.has_value());
    if (e->area) setText(*this, "mcArea.mcTxt", whole(*e->area));
    return e;
}

}  // namespace brast::gui
