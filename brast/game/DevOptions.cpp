/*
 * Fills the developer panel and carries out what is entered there. The base entries are shown in
 * both states, joined by either the menu entries or the map entries, and changing state clears the
 * panel first. An entry acts by writing an option value, calling a hook or sending a cheat event.
 * Several entries keep references to option values, so those values must outlive the entries.
 */
#include "brast/game/DevOptions.hpp"

#include "brast/game/ACheatPanel.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/events/CheatEvent.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace brast::game {

namespace {

// Calling an empty std::function throws, so hooks go through here and one that is not set does
// nothing.
template <class F, class... A>
void call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

// Leading spaces are skipped and reading stops at the first character that does not fit, so "
// 12abc" gives 12. Text without a number, a number out of range and "inf" or "nan" all give 0.
double readReal(const std::string& text) {
    double v = 0;
    const char* b = text.data();
    while (b < text.data() + text.size() && *b == ' ') ++b;
    auto r = std::from_chars(b, text.data() + text.size(), v);
    return r.ec == std::errc() && std::isfinite(v) ? v : 0;
}

// The default of -1 is sent with cheats that carry no amount, such as killing the monsters.
void sendCheat(const char* type, int value = -1) {
    tools::events::CheatEvent e(type, value);
    tools::GlobalEventBus::gI()->dispatchEvent(e);
}

// A wave value entry: sets the value, then the level manager regenerates the waves.
void waveEntry(ACheatPanel& panel, const char* label, int& value) {
    panel.addTextEntry(label, std::to_string(value), [&value](const std::string& t) {
        // The value must be stored before the hook runs, since the waves are regenerated from the
        // options.
        value = DevOptions::readInt(t);
        call(DevOptions::hooks.regenerateWaves);
    });
}

void flagEntry(ACheatPanel& panel, const char* label, bool& value) {
    panel.addCheckBox(label, value, [&value](bool on) { value = on; });
}

}  // namespace

// "2.9" gives 2 and "-2.9" gives -2. The clamp comes before the cast because converting a double
// outside the range of int is undefined; "1e12" therefore gives 2147483647.
int DevOptions::readInt(const std::string& text) {
    const double v = std::trunc(readReal(text));
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

bool DevOptions::developerBuild() {
    return tools::GameConfig::cheats && tools::GameConfig::debugLevel > 2;
}

// With cheats on, debug level 2 is enough for the panel, while developerBuild needs level 3. At
// level 2 the panel therefore lacks "Load DEV map".
bool DevOptions::panelAllowed() {
    return ACheatPanel::current() && tools::GameConfig::cheats && tools::GameConfig::debugLevel > 1;
}

void DevOptions::onCheatPanelReady() {
    if (!panelAllowed()) return;
    addBaseEntries();
    showMenuEntries();
}

void DevOptions::showMenuEntries() {
    if (!panelAllowed()) return;
    ACheatPanel::current()->clearEntries();
    addBaseEntries();
    addMenuEntries();
}

void DevOptions::showGameEntries(int nbWaves, int monstersW1, int monstersPerWave, int levelW1,
                                 int levelPerWave) {
    // Stored before the entries are built, because addGameEntries shows these values as their
    // starting text.
    NB_WAVES = nbWaves;
    NB_MONSTERS_W1 = monstersW1;
    NB_MONSTERS_PER_WAVE = monstersPerWave;
    LEVEL_MONSTER_W1 = levelW1;
    LEVEL_MONSTER_PER_WAVE = levelPerWave;
    if (!panelAllowed()) return;
    ACheatPanel::current()->clearEntries();
    addBaseEntries();
    addGameEntries();
}

void DevOptions::onWaveChanged(int currentWave) {
    auto panel = panelAllowed() ? ACheatPanel::current() : nullptr;
    if (!panel) return;
    // Waves count from 0 inside and from 1 on the panel, and the entry offers the wave after the
    // current one. With currentWave 3 it shows "5", and confirming that calls goToWave(4). A
    // currentWave of -1 gives 1, which is shown as "40".
    const int next = currentWave + 2;
    // The old entry is removed first, so the label stays on the panel once, with the new number.
    panel->removeEntry("Current Wave");
    panel->addTextEntry("Current Wave", next == 1 ? "40" : std::to_string(next),
                        [](const std::string& t) { call(hooks.goToWave, readInt(t) - 1); });
}

void DevOptions::addBaseEntries() {
    auto& p = *ACheatPanel::current();
    // Without a gameScale hook the entry starts at 1.0, shown as "1.000000".
    p.addTextEntry("Game Scale", std::to_string(hooks.gameScale ? hooks.gameScale() : 1.0),
                   [](const std::string& t) { call(hooks.setGameScale, readReal(t)); });
    p.addButton("Mail Saves To Pelu", [] { call(hooks.mailSaves); });
    p.addButton("Send WholeSave To Server", [] { call(hooks.copySavesToServer); });
    p.addButton("Restore WholeSave from Server", [] { call(hooks.restoreSavesFromServer); });
    if (developerBuild())
        p.addButton("Load DEV map", [] {
            if (hooks.slotLoaded && hooks.slotLoaded()) call(hooks.loadDevMap);
        });
}

void DevOptions::addMenuEntries() {
    auto& p = *ACheatPanel::current();
    p.removeEntry("Create fake inventory");
    flagEntry(p, "Create fake inventory", FAKE_INVENTORY);
    p.removeEntry("Add skill points");
    p.addTextEntry("Add skill points", "10", [](const std::string& t) {
        // The human player's skills (made with the slot, outside every battle).
        HumanPlayer* human = hooks.player ? hooks.player() : nullptr;
        // Both the player and its skills may be missing, and then the entry does nothing.
        if (auto* s = human ? human->skills() : nullptr) s->addPoints(readInt(t), true);
    });
    p.removeEntry("Skill Click=all");
    flagEntry(p, "Skill Click=all", SKILL_CLICK_ALL);
    p.removeEntry("Add XP");
    p.addTextEntry("Add XP", "10000", [](const std::string& t) {
        HumanPlayer* player = hooks.player ? hooks.player() : nullptr;
        if (!player) return;
        // Negative input counts as 0, so this entry cannot take experience away. The slot is saved
        // right after the change.
        player->addXp(std::max(0, readInt(t)));
        call(hooks.saveSlotPlayer);
    });
    flagEntry(p, "Show Cases", SHOW_CELLS);
    p.addTextEntry("Unlock Maps", "50", [](const std::string& t) {
        if (HumanPlayer* player = hooks.player ? hooks.player() : nullptr)
            player->setMapReached(std::min(readInt(t), MapsCatalog::NB_MAPS));
    });
    flagEntry(p, "Casino test", CASINO_TEST);
    flagEntry(p, "Build anything", BUILD_ANYTHING);
}

void DevOptions::addGameEntries() {
    auto& p = *ACheatPanel::current();
    p.addButton("Save DEV map", [] {
        // An unset slotLoaded hook counts as no slot and blocks saving, while an unset waveRunning
        // hook counts as no wave and allows it.
        const bool loaded = hooks.slotLoaded && hooks.slotLoaded();
        const bool running = hooks.waveRunning && hooks.waveRunning();
        if (loaded && !running) call(hooks.saveDevMap);
    });
    waveEntry(p, "Nb Monster W1", NB_MONSTERS_W1);
    waveEntry(p, "Nb + Monster/wave", NB_MONSTERS_PER_WAVE);
    waveEntry(p, "Nb Waves", NB_WAVES);
    waveEntry(p, "Level Monster W1", LEVEL_MONSTER_W1);
    waveEntry(p, "Level + Monster/Wave", LEVEL_MONSTER_PER_WAVE);
    p.addTextEntry("Add X Gold", "10000", [](const std::string& t) {
        sendCheat(tools::events::CheatEvent::ADD_RESOURCES, readInt(t));
    });
    flagEntry(p, "Walls during waves", WALLS_DURING_WAVE);
    flagEntry(p, "No cd spells", NO_SPELL_COOLDOWN);
    flagEntry(p, "No shake", NO_SHAKE);
    p.addCheckBox("AnimNightDay", false, [](bool on) { call(hooks.nightDay, on); });
    p.addButton("Kill monsters", [] { sendCheat(tools::events::CheatEvent::KILL_MONSTERS); });
    p.addButton("Win wave", [] {
        // Outside a wave neither step may run. During one, the level manager is told of the win
        // before the kill cheat goes out.
        if (!(hooks.waveRunning && hooks.waveRunning())) return;
        call(hooks.winCurrentWave);
        sendCheat(tools::events::CheatEvent::KILL_MONSTERS);
    });
    p.addButton("Win map", [] { call(hooks.endMap, true); });
    p.addButton("Lose map", [] { call(hooks.endMap, false); });
    p.addTextEntry("Set X lives", "1000", [](const std::string& t) { call(hooks.setLives, readInt(t)); });
    // The weight is a static of MapCell, so a new value applies to all cells at once and is not
    // tied to one map.
    p.addTextEntry("Walls path", std::to_string(lvld::MapCell::wallPathWeight),
                   [](const std::string& t) { lvld::MapCell::wallPathWeight = readInt(t); });
    p.addButton("ScreenData", [] {});
    // Uses the same label as onWaveChanged, which replaces this entry at the next wave change. The
    // number entered is one above the wave passed on, so "40" calls goToWave(39).
    p.addTextEntry("Current Wave", "40", [](const std::string& t) { call(hooks.goToWave, readInt(t) - 1); });
    p.addButton("Show/Hide GUIBottom", [] { call(hooks.toggleActionBar); });
}

}  // namespace brast::game
