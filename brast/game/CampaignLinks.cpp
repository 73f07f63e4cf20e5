/*
 * Connects the map being played to the current player by filling the functions of GameLinks and
 * the developer hooks. Saving gathers the wave, cooldowns, tower moves and kills into one state
 * and turns it into text. Restoring gives such a text to ScreenDataReader along with setters that
 * put the values back. The game content and the player are looked up again at the time of a call,
 * so links set once follow whichever map is current.
 */
#include "brast/game/CampaignLinks.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/DevOptions.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/game/ScreenDataReader.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/spells/SpellCooldowns.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/rules/BattleParts.hpp"
#include "brast/rules/TowerPriceTable.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/files/PrivateFiles.hpp"
#include "tools/Assert.hpp"
#include "tools/system/AppFolders.hpp"

namespace brast::game {

namespace {

// Null in two cases: there is no players manager, or the current player is not a HumanPlayer.
// Callers must test the result.
HumanPlayer* human() {
    auto* players = PlayersMgr::gI();
    return players ? dynamic_cast<HumanPlayer*>(players->currentPlayer().get()) : nullptr;
}

std::shared_ptr<lvld::APlayer> currentPlayer() {
    auto* players = PlayersMgr::gI();
    return players ? players->currentPlayer() : nullptr;
}

// The towers' moves left on the map (the text keeps them; a restore gives them back).
std::int64_t towerMoves() {
    return static_cast<std::int64_t>(lvld::sprites::towers::ATower::battleState().reallocationLeft);
}
void setTowerMoves(std::int64_t moves) {
    lvld::sprites::towers::ATower::battleState().reallocationLeft = static_cast<int>(moves);
}

// The map's tower prices, after a restore put the player's buildings back.
void refreshPrices() {
    auto* prices = rules::TowerPriceTable::getCurrent();
    if (auto player = currentPlayer(); prices && player) prices->refreshPrices(*player);
}

// The buildings restores made, kept by the battle they stand in.
struct Restored {
    std::vector<std::shared_ptr<lvld::sprites::ABuilding>> kept;
};

}  // namespace

// Buildings with a destroy reason are dropped at each call, so destroyed ones do not pile up here.
// The list belongs to the running battle's parts, and the caller may append to the returned
// reference.
std::vector<std::shared_ptr<lvld::sprites::ABuilding>>& CampaignLinks::restored() {
    auto& kept = rules::BattleParts::runningPartOrBlank<Restored>().kept;
    std::erase_if(kept, [](const auto& b) { return b->destroyReason.has_value(); });
    return kept;
}

// Needs the game content, its level manager and a player. If one is missing the text is empty,
// which tells the caller there is nothing to save.
std::string CampaignLinks::writeSavedGame() {
    const AGameContent* game = AGameContent::getCurrent();
    const auto player = currentPlayer();
    if (!game || !game->lvlMg() || !player) return {};
    HumanPlayer::MapState state;
    state.mapName = game->mapName();
    state.currentWave = game->lvlMg()->currentWave();
    state.hardcore = game->hardcore();
    using lvld::sprites::spells::SpellCooldowns;
    // The slot number is the numeric value of the spell, here and in restoreSavedGame. Reordering
    // the enum would give the saved cooldowns to other spells.
    for (int k = 0; k < SpellCooldowns::COUNT; ++k)
        state.cooldowns[static_cast<std::size_t>(k)] =
            SpellCooldowns::remaining(static_cast<SpellCooldowns::Spell>(k));
    state.moves = towerMoves();
    for (const auto& [kind, n] : game->lvlMg()->monstersKilled()) state.kills[kind] = n;
    return HumanPlayer::screenDataOf(*player, state).toText();
}

// The text is first written under the fixed name, then that file is moved to a name of its own,
// whose file name goes into the message. A storage error becomes part of the message instead of an
// exception, so a failed copy does not stop the map from starting.
std::string CampaignLinks::keepAside(const std::string& text) {
    try {
        const auto file = tools::system::AppFolders::ensureStorageFolder() / REFUSED_FILE;
        platform::PrivateFiles::write(file, text);
        return "kept aside as " + platform::PrivateFiles::keepAside(file, "").filename().string();
    } catch (const std::exception& e) {
        return std::string("and it could not be kept aside: ") + e.what();
    }
}

bool CampaignLinks::restoreSavedGame(const std::string& text) {
    const AGameContent* game = AGameContent::getCurrent();
    const auto player = currentPlayer();
    if (!game || !game->lvlMg() || !player) return false;
    LvlMg& lvlMg = *game->lvlMg();
    ScreenDataReader::Target target;
    // The developer panel is told as well, so that its "Current Wave" entry follows the restored
    // wave.
    target.setCurrentWave = [&lvlMg](int wave) {
        lvlMg.setCurrentWave_WithoutGoldGain(wave);
        if (auto& dev = GameLinks::get().devOptions) dev->onWaveChanged(wave);
    };
    target.setSpellCooldowns = [](const std::array<std::int64_t, 3>& c) {
        using lvld::sprites::spells::SpellCooldowns;
        // The array has three slots, so SpellCooldowns::COUNT must not grow past 3 without
        // widening it and the saved state.
        for (int k = 0; k < SpellCooldowns::COUNT; ++k)
            SpellCooldowns::setRemaining(static_cast<SpellCooldowns::Spell>(k),
                                         static_cast<int>(c[static_cast<std::size_t>(k)]));
    };
    target.setMoves = &setTowerMoves;
    target.setKills = [&lvlMg](const std::map<std::string, std::int64_t>& kills) {
        std::map<std::string, int> k;
        // The text holds 64-bit counts while the level manager takes int, so the map is copied
        // entry by entry.
        for (const auto& [kind, n] : kills) k[kind] = static_cast<int>(n);
        lvlMg.setMonstersKilled(std::move(k));
    };
    target.refreshPrices = &refreshPrices;
    auto result = ScreenDataReader::restore(text, player, target);
    // keepAside runs while the message is being put together, so the report already names the file
    // that holds the refused text.
    if (!result.ok) {
        platform::ErrorLog::report("CampaignLinks::restoreSavedGame",
                                   result.error + "; the map starts without it, " + keepAside(text));
        return false;
    }
    // The lives display is brought up to date by hand after the restore. A map without a GUI skips
    // this.
    if (auto* gui = game->getGui().get()) gui->updateLivesLeft(player->livesLeft);
    auto& kept = restored();
    // The list takes shared ownership, so the buildings live on after the result goes out of
    // scope. They are added to those of earlier restores and help layouts.
    kept.insert(kept.end(), result.built.begin(), result.built.end());
    return true;
}

// The position in the catalog serves as the index, and a negative one means the map is unknown
// there.
std::optional<GameLinks::CampaignEntry> CampaignLinks::campaignEntry(const std::string& mapId) {
    const int p = MapsCatalog::getMapIndex(mapId);
    if (p < 0) return std::nullopt;
    const auto& m = MapsCatalog::MAPS()[static_cast<std::size_t>(p)];
    GameLinks::CampaignEntry e;
    e.index = p;
    // The base bonus is read for positions 0, 1 and 2 only. From position 3 on, the entry keeps
    // its default.
    if (p < 3) e.baseBonus = MapsCatalog::MAPS_MONSTER_BASE_BONUS[static_cast<std::size_t>(p)];
    e.hardcoreBonus = m.hardcoreMonsterBonus;
    e.nbWaves = m.nbWaves;
    e.nbWavesHardcore = m.nbWavesHardcore;
    return e;
}

// links.saves is used without a test, so it must exist before this runs. The links capture nothing
// and can outlive the map during which they were set.
void CampaignLinks::install(GameLinks& links) {
    links.saves->writeText = [] { return writeSavedGame(); };
    links.saves->restoreText = [](const std::string& text) { restoreSavedGame(text); };
    links.campaignEntry = [](const std::string& mapId) { return campaignEntry(mapId); };
    links.hasHelpScreenData = [](const std::string& mapName, int index) {
        return MapsCatalog::hasHelpScreenData(mapName, index);
    };
    links.showHelpScreenData = [](const std::string& mapName, int index) {
        const auto text = MapsCatalog::getHelpScreenData(mapName, index);
        std::string error;
        // A missing layout and one that cannot be parsed end the same way, with no data, an
        // assertion and the return value -9.
        const auto data = text ? ScreenData::parse(*text, error) : std::nullopt;
        if (!data) {
            tools::Assert::raise(
                "CampaignLinks::showHelpScreenData " + mapName + " - " + std::to_string(index) + " invalid",
                1);
            return -9;
        }
        auto result = ScreenDataReader::buildSprites(*data, currentPlayer(), false);
        // A failed build is only reported. What was built is still kept and the layout's next wave
        // is still returned.
        if (!result.ok) platform::ErrorLog::report("CampaignLinks::showHelpScreenData", result.error);
        auto& kept = restored();
        kept.insert(kept.end(), result.built.begin(), result.built.end());
        return static_cast<int>(data->nextWave);
    };
    links.freeShowPaths = [](const std::string& mapName) {
        const HumanPlayer* p = human();
        // The map name is looked up first, so -1 means there is no human player or no record for
        // this map, while a recorded 0 comes back as 0.
        return p && p->freeShowpaths.contains(mapName) ? static_cast<int>(p->freeShowpathsOf(mapName)) : -1;
    };
    // Does nothing unless both a human player and a game content exist, because the progress is
    // taken from the current map's id.
    links.updateMapReached = [] {
        const AGameContent* game = AGameContent::getCurrent();
        if (HumanPlayer* p = human(); p && game) p->updateMapReached(game->mapId());
    };
}

// Each hook finds its target when it is called and does nothing if there is none, so the panel may
// be used with no map running. The regenerate hook keeps a reference to the options, which must
// therefore outlive it.
void CampaignLinks::installDevHooks(DevOptions& options) {
    // The entries of the map being played reach it through the running battle.
    auto& h = options.hooks;
    // Returns null both when no game content is current and when it has no level manager, which
    // lets the hooks below make a single test.
    const auto lvlMg = []() -> LvlMg* {
        const AGameContent* game = AGameContent::getCurrent();
        return game ? game->lvlMg().get() : nullptr;
    };
    h.player = [] { return human(); };
    h.waveRunning = [] { return lvld::Wave::isWaveRunning(); };
    h.regenerateWaves = [lvlMg, &options] {
        if (LvlMg* m = lvlMg()) m->applyDevWaveTuning(options);
    };
    h.goToWave = [lvlMg](int target) {
        if (LvlMg* m = lvlMg()) m->goToWave(target);
    };
    h.winCurrentWave = [lvlMg] {
        if (LvlMg* m = lvlMg()) m->winCurrentWave();
    };
    h.endMap = [lvlMg](bool won) {
        if (LvlMg* m = lvlMg()) m->endMap(won);
    };
    h.setLives = [lvlMg](int lives) {
        if (LvlMg* m = lvlMg()) m->cheatSetLives(lives);
    };
    h.saveDevMap = [] {
        if (AGameContent* game = AGameContent::getCurrent()) game->saveDevGame();
    };
    h.nightDay = [](bool on) {
        if (AGameContent* game = AGameContent::getCurrent()) game->switchAnimNightDay(on);
    };
}

}  // namespace brast::game
