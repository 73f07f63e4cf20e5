/*
 * Shows one monster's figures in the text clips of an art symbol. The constructor builds the
 * clips, setMonster writes each figure into its clip by name, and text reads one back. A part with
 * no text field is skipped when writing and reads as an empty string.
 */
#include "brast/gui/GUIMonsterStats.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerStats.hpp"
#include "brast/gui/GUIUpgradeStats.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"

namespace brast::gui {

GUIMonsterStats::GUIMonsterStats() {
    setName(SYMBOL);
    if (platform::AssetLibrary::gI().hasSymbol(std::string(GUITools::SYMBOL_PATH) + SYMBOL))
        GUITools::populate(*this, SYMBOL);
    // The panel only displays, so neither it nor its children take pointer input.
    setMouseEnabled(false);
    setMouseChildren(false);
}

void GUIMonsterStats::setMonster(const lvld::sprites::monsters::AMonster& monster) {
    const auto write = [this](const char* part, const std::string& value) {
        if (auto tf = GUITools::txt(GUITools::child(*this, part))) tf->setText(value);
    };
    const std::string& kind = monster.kindName();
    write("mcTitle", kind);
    write("mcLife", i18n::I18n::tr("_MONSTER_STAT_LIFE", "Life") + ": " + std::to_string(monster.maxLife()));
    // Damage depends on the kind name alone, while life and speed are read from this very monster.
    write("mcDps", i18n::I18n::tr("_MONSTER_STAT_DPS", "Damage per second") + ": " +
                       GUITowerStats::numberText(GUIUpgradeStats::monsterDps(kind)));
    write("mcSpeed",
          i18n::I18n::tr("_MONSTER_STAT_SPEED", "Speed") + ": " + GUITowerStats::numberText(monster.speed()));
}

std::string GUIMonsterStats::text(const std::string& part) const {
    auto tf = GUITools::txt(GUITools::child(*this, part));
    return tf ? tf->text() : std::string();
}

}  // namespace brast::gui
