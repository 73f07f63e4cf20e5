/*
 * Runs a map's waves from the list to victory. The list comes from readAuthoredWaves if that ran
 * before init, else from init, which fills it with defaults in solo; in a match launchMultiWave
 * appends to it. currentWave_ is the zero-based index of the wave launched last, -1 before the
 * first. A launch raises the index, has the wave prepare its paths and starts it from the
 * callback; endOfWave later pays interest and checks for victory. Lives are stored on the player,
 * not here.
 */
#include "brast/game/LvlMg.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/IngameHud.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/BattleHost.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/rules/MonsterKindTable.hpp"
#include "brast/rules/SkillValues.hpp"
#include "tools/Assert.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cmath>

namespace brast::game {

using lvld::Wave;

LvlMg::LvlMg(std::string mapId, bool hardcore, bool multiplayer)
    : mapId_(std::move(mapId)), hardcore_(hardcore), multiplayer_(multiplayer) {
    // Held weakly: when no battle was running here, or it has ended since, host() gives null and
    // its callers skip their request.
    if (lvld::Battle* battle = lvld::Battle::running()) battle_ = battle->weakFromThis();
}

lvld::BattleHost* LvlMg::host() const {
    const auto battle = battle_.lock();
    return battle ? &battle->host() : nullptr;
}

LvlMg::~LvlMg() {
    if (waves_)
        for (auto& w : *waves_)
            if (w) w->destroy();
}

LvlMg* LvlMg::gI() {
    return dynamic_cast<LvlMg*>(AlvlMgr::getCurrent());
}

std::shared_ptr<lvld::APlayer> LvlMg::player() const {
    // The clock's player goes first; PlayersMgr answers only while there is no clock or the clock
    // has no player.
    if (auto* clock = lvld::ALvlD::getCurrent(); clock && clock->currentPlayer())
        return clock->currentPlayer();
    if (auto* players = PlayersMgr::gI()) return players->currentPlayer();
    return nullptr;
}

std::shared_ptr<Wave> LvlMg::newWave(int index) const {
    // With the default fields index 2 gives wave number 3 and level 1 + 2 * 1 = 3.
    return std::make_shared<Wave>(index + 1, lvlMonsterW1 + index * lvlMonsterPerWave);
}

void LvlMg::readAuthoredWaves(const lvld::MapContainer& map) {
    // The list exists from here on, even if no wave is read below, and init generates defaults
    // only when there is no list.
    if (!waves_) waves_.emplace();
    if (multiplayer_ || !map.hasAuthoredWaves()) return;
    const auto& authored = map.authoredWaves();
    const int authoredCount = static_cast<int>(authored.size());
    int n = authoredCount;
    const auto& links = GameLinks::get();
    if (const auto entry = links.campaignEntry ? links.campaignEntry(mapId_) : std::nullopt) {
        if (entry->nbWavesHardcore != authoredCount)
            tools::Assert::raise("LvlMg::readAuthoredWaves hardcore count " +
                                     std::to_string(entry->nbWavesHardcore) + " authored " +
                                     std::to_string(authoredCount),
                                 1);
        if (!hardcore_) {
            if (entry->nbWaves > authoredCount)
                tools::Assert::raise("LvlMg::readAuthoredWaves normal count " +
                                         std::to_string(entry->nbWaves) + " above authored " +
                                         std::to_string(authoredCount),
                                     1);
            // A table asking for more waves than were authored plays the authored ones.
            n = std::min(entry->nbWaves, authoredCount);
        }
    }
    // With 20 authored waves and a normal count of 15, normal plays the first 15 and hardcore all
    // 20. A wave already in the list is added to, not replaced, so a second call merges its layout
    // into the first.
    for (int k = 0; k < n; ++k) {
        if (static_cast<int>(waves_->size()) < k + 1) waves_->push_back(newWave(k));
        (*waves_)[k]->addAuthored(authored[k]);
    }
}

void LvlMg::prepareWaves() {
    if (!waves_) return;
    for (auto& w : *waves_)
        if (w) w->sortSpawns();
}

void LvlMg::generateWaves() {
    for (int k = 0; k < defaultNbWaves; ++k) {
        auto w = newWave(k);
        // By default the first wave gets 6, the second 8 and the fifteenth 6 + 14 * 2 = 34.
        w->fillDefault(nbMonstersW1 + k * nbMonstersPerWave);
        waves_->push_back(w);
    }
}

void LvlMg::init() {
    const auto p = player();
    const int bonus = utils::Rounding::truncInt(lvld::APlayer::skillValue(p.get(), "lives", 1).value_or(0));
    setLivesLeft(START_LIVES + bonus);
    // Read back from the player, so it is 0 when there is none.
    livesMax_ = livesLeft();
    authoredWaves_ = waves_.has_value();
    if (!authoredWaves_) {
        waves_.emplace();
        if (!multiplayer_) generateWaves();
    }
}

std::optional<MapEndXp::MapResult> LvlMg::mapEndResult() const {
    auto* game = AGameContent::getCurrent();
    if (!game) return std::nullopt;
    MapEndXp::MapResult r;
    r.mapName = game->mapName();
    r.mapLevel = game->level();
    r.hardcore = hardcore_;
    r.currentWave = currentWave_;
    r.waveRunning = lvld::Wave::isWaveRunning();
    r.nbWaves = nbWaves();
    r.livesLeft = livesLeft();
    r.livesMax = livesMax_;
    for (const auto& [kind, n] : monstersKilled_) r.kills[kind] = n;
    r.kindInfo = [](const std::string& kind) {
        MapEndXp::KindInfo info;
        if (const auto v = rules::MonsterKindTable::values(kind)) info.levelType = v->level;
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix "Boss".
        info.boss = kind.rfind("Boss", 0) == 0;
        return info;
    };
    return r;
}

int LvlMg::livesLeft() const {
    const auto p = player();
    return p ? p->livesLeft : 0;
}

void LvlMg::setLivesLeft(int lives) {
    if (const auto p = player()) p->livesLeft = lives;
}

std::shared_ptr<Wave> LvlMg::waveAt(int index) const {
    if (!waves_ || index < 0 || index >= nbWaves()) return nullptr;
    return (*waves_)[index];
}

std::shared_ptr<Wave> LvlMg::currentWaveObject() const {
    return waveAt(currentWave_);
}

std::shared_ptr<Wave> LvlMg::nextWaveObject() const {
    return waveAt(currentWave_ + 1);
}

bool LvlMg::registerMonsterSeen(const std::string& kind) {
    // The zero entry made below marks the kind as seen, so the host is asked at most once per kind
    // until the kills are cleared. Such kinds also reach mapEndResult, with 0 kills.
    if (monstersKilled_.count(kind)) return false;
    monstersKilled_[kind] = 0;
    auto* h = host();
    return h ? h->firstSight(kind) : false;
}

void LvlMg::addMonsterKilled(const std::string& kind) {
    ++monstersKilled_[kind];
    if (auto* h = host()) h->countKill(kind);
}

void LvlMg::refreshLives() const {
    if (auto* game = AGameContent::getCurrent(); game && game->getGui())
        game->getGui()->updateLivesLeft(livesLeft());
}

void LvlMg::showWave() const {
    if (auto* game = AGameContent::getCurrent(); game && game->getGui()) game->getGui()->updateWave();
}

void LvlMg::loseLives(std::int32_t lives) {
    loseLivesCount(lives);
}

bool LvlMg::loseLivesCount(int lives) {
    const int left = livesLeft() - lives;
    if (left <= 0) {
        // Stored before the loss is told, because mapEndResult reads the lives from the player.
        // Losing 5 with 3 left gives 0, not -2.
        setLivesLeft(0);
        if (multiplayer_) {
            if (auto* h = host()) h->tellMatchLost("lost_all_lives");
        } else {
            loseMap();
        }
        refreshLives();
        return true;
    }
    setLivesLeft(left);
    refreshLives();
    return false;
}

bool LvlMg::isLastWaveCalled() const {
    // A match has no last wave, since the opponent can send another. In solo an empty list counts
    // as called to the end: -1 >= 0 - 1.
    return !multiplayer_ && (!waves_ || currentWave_ >= nbWaves() - 1);
}

const Wave::PathCache* LvlMg::previewNextWave() {
    auto next = nextWaveObject();
    if (!next) return nullptr;
    return &next->preparePaths({}, false);
}

void LvlMg::prepareAndLaunch(const std::shared_ptr<Wave>& wave) {
    // Raised before preparePaths, so that a callback run within that call still leaves it false at
    // the end.
    waveLoading_ = true;
    std::weak_ptr<Wave> weakWave = wave;
    // The callback may come after the map is gone, so it holds neither the wave nor the manager
    // alive and gives up if either is missing. The manager must itself be owned by a shared_ptr:
    // otherwise this pointer is empty and the wave is never launched.
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    wave->preparePaths([weakWave, self] {
        auto me = std::dynamic_pointer_cast<LvlMg>(self.lock());
        auto w = weakWave.lock();
        if (!me || !w) return;
        w->launch();
        me->waveLoading_ = false;
    });
}

void LvlMg::launchNextWave() {
    auto& links = GameLinks::get();
    // Told before the range check, so the tutorial also hears of a call made when no wave is left.
    links.tutorial->onNextWave(currentWave_ + 1);
    if (currentWave_ >= nbWaves() - 1) return;
    ++currentWave_;
    showWave();
    prepareAndLaunch(currentWaveObject());
    if (links.playSound) links.playSound("_wave_start");
}

void LvlMg::launchMultiWave(const std::string& text) {
    ++currentWave_;
    if (!waves_) waves_.emplace();
    // The wave will be appended, so its index must equal the list's size: with 3 waves listed, the
    // raised index must be 3. Otherwise the index is taken back and the list stays as it was.
    if (currentWave_ != nbWaves()) {
        tools::Assert::raise("LvlMg::launchMultiWave wave " + std::to_string(currentWave_) + " list " +
                                 std::to_string(nbWaves()),
                             5);
        --currentWave_;
        return;
    }
    auto wave = newWave(currentWave_);
    // Parsed before it joins the list, so that a refused text leaves list and index in step.
    try {
        wave->parseMultiWave(text);
    } catch (const std::invalid_argument& e) {
        // The opponent's text is refused whole: no wave is added.
        tools::Assert::raise(std::string("LvlMg::launchMultiWave ") + e.what(), 2);
        --currentWave_;
        return;
    }
    waves_->push_back(wave);
    showWave();
    prepareAndLaunch(wave);
    if (GameLinks::get().playSound) GameLinks::get().playSound("_wave_start");
}

void LvlMg::finishCurrentWave() {
    if (auto w = currentWaveObject()) w->finishWave();
}

void LvlMg::endOfWave() {
    // A map already lost earns no interest and cannot be won by the wave's end.
    if (livesLeft() <= 0) return;
    const auto p = player();
    // 1. Interest.
    if (p) {
        const auto rate = lvld::APlayer::skillValue(p.get(), "interests", 1);
        const auto cap = lvld::APlayer::skillValue(p.get(), "interests", 2);
        if (rate && cap) {
            // A match quarters both rate and cap. With 250 wood, rate 10 and cap 20, solo pays the
            // smaller of 25 and 20, so 20; a match compares 6.25 rounded to 6 with a cap of 5 and
            // pays 5.
            const double share = multiplayer_ ? 0.25 : 1.0;
            const double gain =
                std::min(utils::Rounding::round(p->wood() * (*rate / 100.0 * share)), *cap * share);
            const int paid = utils::Rounding::truncInt(gain);
            if (paid != 0) p->changeResources(paid, 0, true, "none");
        }
    }
    auto* game = AGameContent::getCurrent();
    // 2. Victory, once no wave runs any more.
    if (!multiplayer_ && currentWave_ >= nbWaves() - 1 && !Wave::isWaveRunning()) winMap();
    // 3. The developer store.
    if (game && GameLinks::get().developerSaves && GameLinks::get().developerSaves()) game->saveDevGame();
    // 4. Autosave before waves 10, 15, 20 ...
    const int next = currentWave_ + 2;
    // next is the one-based number of the coming wave: index 8 ending gives 10, which saves. The
    // lower bound leaves out wave 5.
    if (game && next > 7 && next % 5 == 0) game->autoSave();
}

void LvlMg::holdSpawning(bool stop) {
    if (auto wave = currentWaveObject()) wave->holdSpawning(stop);
}

void LvlMg::winCurrentWave() {
    auto w = currentWaveObject();
    if (!w) return;
    // Up only for the length of spawnAllNow; code reached from that call reads it through
    // forcingWaveEnd.
    forcingWaveEndFlag = true;
    w->spawnAllNow();
    forcingWaveEndFlag = false;
}

void LvlMg::resetWaves() {
    if (multiplayer_) return;
    if (waves_)
        for (auto& w : *waves_)
            if (w) w->destroy();
    // The new list holds default waves even where the old one was authored, and currentWave_ is
    // left alone, so launching goes on from the same index.
    waves_.emplace();
    generateWaves();
}

void LvlMg::cheatSetLives(int lives) {
    setLivesLeft(lives);
    refreshLives();
}

void LvlMg::destroyCurrentGame(bool keep) {
    if (!keep) monstersKilled_.clear();
    if (waves_) {
        for (auto& w : *waves_) {
            if (!w) continue;
            w->destroy();
            // Monsters that never entered the map go with their wave.
            for (const auto& s : w->spawns())
                if (s.monster && !s.monster->destroyReason)
                    s.monster->destroy(lvld::sprites::DestroyReason::Cleared);
            // With keep, the list stays at its length with empty slots, so nbWaves and
            // currentWave_ still hold for the end result. This is why loops over the list test
            // each entry, and why waveAt can give null for a valid index.
            w.reset();
        }
    }
    waveLoading_ = false;
    if (!keep) {
        waves_.reset();
        Wave::resetRunningWaves();
        currentWave_ = -1;
    }
}

void LvlMg::destroy() {
    // A map left before its reward was finished (the window closed mid-count) still gives it, once.
    settleReward();
    // Must follow the reward, as it wipes the kills, wave list and index that mapEndResult
    // reports.
    destroyCurrentGame(false);
    clearCurrent();
}

}  // namespace brast::game
