/*
 * Links the battle of a match map with the match played on it, answering each side by looking the
 * map up afresh through a weak pointer. mapReady must come first: it makes the match, hooks it to
 * the map's frame event and sets the ping's callbacks, and the destructor takes these down again.
 * A wave's end runs through replayOpponentWave, which holds the level, then showEndOfWave, whose
 * popup releases it on closing. Without a map or a match the answers fall back to plain values
 * such as 0, -1 or an empty text.
 */
#include "brast/multiplayer/MatchBattleHost.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/IngameHud.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/replay/ReplayData.hpp"
#include "brast/multiplayer/MatchOutcome.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/MonsterKindTable.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Event.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/ListenerMgr.hpp"
#include "utils/Rounding.hpp"

#include <cmath>

namespace brast::multiplayer {

// `screens` may be null: a plain MatchScreens then takes its place, so the methods below use
// screens_ without a check. `ping` may stay null and is tested at each use, but `client` is
// dereferenced in mapReady and must be set.
MatchBattleHost::MatchBattleHost(std::shared_ptr<MatchClient> client, std::shared_ptr<PingMgr> ping,
                                 std::shared_ptr<MatchScreens> screens, MatchClient::Found found,
                                 PlayerRecord you, std::uint64_t botSeed)
    : client_(std::move(client)),
      ping_(std::move(ping)),
      screens_(screens ? std::move(screens) : std::make_shared<MatchScreens>()),
      found_(std::move(found)),
      you_(std::move(you)),
      botSeed_(botSeed) {}

// The order matters: what can still call into this host (frame listener, ping callbacks, replay)
// is taken down before the match is freed, and onLeft runs last, when the ping is stopped and the
// match is gone.
MatchBattleHost::~MatchBattleHost() {
    // When the host goes down together with its map, the lock gives null and there is no
    // dispatcher left to unhook from.
    if (auto g = game_.lock(); g && frameListener_)
        g->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    if (ping_) {
        // The ping is shared and may outlive this host, while two of these callbacks hold a raw
        // `this`.
        ping_->onGameReply = nullptr;
        ping_->onMatchEnded = nullptr;
        ping_->levelEnded = nullptr;
        ping_->stopPing();
    }
    if (replay_) replay_->destroy();
    match_.reset();
    if (onLeft) onLeft();
}

// A battle can have another kind of CampaignHost; the cast then gives null, just as for a map
// without a battle.
MatchBattleHost* MatchBattleHost::of(const game::AGameContent& game) {
    return game.battle() ? dynamic_cast<MatchBattleHost*>(&game.battle()->host()) : nullptr;
}

MatchBattleHost* MatchBattleHost::ofRunning() {
    auto* game = game::AGameContent::getCurrent();
    return game ? of(*game) : nullptr;
}

// The lock lasts only for this call, so the pointer returned does not keep the map alive: use it
// at once and do not store it. Null before mapReady and after the map is gone.
game::AGameContent* MatchBattleHost::game() const {
    return dynamic_cast<game::AGameContent*>(game_.lock().get());
}

void MatchBattleHost::mapReady(game::AGameContent& game) {
    // A second call changes nothing; otherwise the running match would be replaced and a second
    // frame listener added.
    if (match_) return;
    // Set before the match is made, so that whatever the match asks its host from then on finds
    // the map.
    game_ = std::static_pointer_cast<platform::EventDispatcher>(game.shared_from_this());
    match_ = std::make_unique<MultiMatch>(*client_, *this, found_, static_cast<int>(you_.level), botSeed_);
    if (auto p = game.lvlMg() ? game.lvlMg()->player() : nullptr) p->setMatch(match_->spending());
    frameListener_ = platform::makeListener([this](platform::Event&) { onFrame(); });
    game.addEventListener(platform::Event::ENTER_FRAME, frameListener_);
    if (ping_) {
        // The callbacks are in place before startInGame below, so the first in-game reply already
        // finds them.
        ping_->levelEnded = [this] { return levelEnded(); };
        ping_->onMatchEnded = [this](const PingMgr::MatchEnd& end) {
            if (match_) match_->endFromPing(end);
        };
        // The match's chat lines come with the in-game ping.
        ping_->onGameReply = [screens = screens_](const nlohmann::json& reply) {
            // Works on its own share of the screens and not on `this`, unlike the two callbacks
            // above.
            screens->onMatchPing(reply);
        };
        ping_->startInGame(match_->sides(), found_.match.isBotMatch(), found_.opponent.name);
    }
    screens_->matchStarted({match_->sides(), you_, found_.opponent});
}

void MatchBattleHost::onFrame() {
    if (match_) match_->onFrame();
}

void MatchBattleHost::giveUp() {
    if (match_) match_->askMatchLost("abandon_game");
}

void MatchBattleHost::readyForNextWave() {
    if (match_) match_->onReadyForNextWave();
}

int MatchBattleHost::matchMonsterBonus() {
    return match_ ? match_->bonusMonsterLevel() : 0;
}

void MatchBattleHost::tellMatchLost(const std::string& reason) {
    if (match_) match_->askMatchLost(reason);
}

void MatchBattleHost::tellMatchWaveDone() {
    if (match_) match_->onWaveKilled();
}

// A missing map or level also gives 0, so this value alone does not tell a lost match from a map
// that is gone; levelEnded is the question for that.
int MatchBattleHost::livesLeft() const {
    auto* g = game();
    return g && g->lvlMg() ? g->lvlMg()->livesLeft() : 0;
}

// The gold of a match is the player's wood on the map; giveGold pays into the same player.
int MatchBattleHost::gold() const {
    auto* g = game();
    auto p = g && g->lvlMg() ? g->lvlMg()->player() : nullptr;
    return p ? p->wood() : 0;
}

void MatchBattleHost::giveGold(int amount) {
    auto* g = game();
    if (auto p = g && g->lvlMg() ? g->lvlMg()->player() : nullptr; p && amount != 0)
        p->changeResources(amount, 0, true, "none");
}

// Counted from 0, with -1 for no map: showEndOfWave adds 1 to show it, and measure raises it to at
// least 0.
int MatchBattleHost::currentWaveIndex() const {
    auto* g = game();
    return g && g->lvlMg() ? g->lvlMg()->currentWave() : -1;
}

void MatchBattleHost::launchWave(const std::string& monstersText) {
    if (auto* g = game(); g && g->lvlMg()) g->lvlMg()->launchMultiWave(monstersText);
}

std::string MatchBattleHost::gameStateText() const {
    auto* g = game();
    if (!g || !g->battle()) return "";
    auto& links = g->battle()->part<game::GameLinks>();
    const auto text = links.saves ? links.saves->screenData() : std::nullopt;
    return text.value_or("");
}

// Gives the text only while the replay data is recording; in other states the match gets an empty
// record.
std::string MatchBattleHost::waveReplayText() const {
    auto* g = game();
    if (!g || !g->battle()) return "";
    const auto& text = g->battle()->part<lvld::replay::ReplayData>();
    return text.recording() ? text.text() : "";
}

void MatchBattleHost::dropWaveReplayText() {
    if (auto* g = game(); g && g->battle()) g->battle()->part<lvld::replay::ReplayData>().clear();
}

void MatchBattleHost::replayOpponentWave(const std::string& waveRecord,
                                         const std::shared_ptr<ReplaySettings>& settings,
                                         std::function<void()> next) {
    auto* g = game();
    // With no map to show it on, the replay is skipped and `next` runs at once, so the match's
    // sequence goes on; the level is not held in that case.
    if (!g || g->destroying()) return next();
    const auto shared = std::static_pointer_cast<game::AGameContent>(g->sharedFromThis());
    MultiReplayMgr::Start start;
    start.onDone = std::move(next);
    start.screen = screens_->replayScreen(shared, you_.name, found_.opponent.name);
    start.settings = settings;
    // Held before the replay starts, so the level does not run on behind it. The end of the replay
    // does not release it; closing the end-of-wave popup does.
    holdLevel(true);
    replay_ = MultiReplayMgr::startFromWaveRecord(*g, waveRecord, std::move(start));
}

// Asking for the state already in force does nothing. This protects levelWasPaused_: a second hold
// would read the pause made by the first one and the level would stay paused after the release.
void MatchBattleHost::holdLevel(bool hold) {
    auto* g = game();
    if (!g || hold == levelHeld_) return;
    levelHeld_ = hold;
    if (const auto& shots = g->shootContainer()) shots->setVisible(!hold);
    auto clock = g->lvlD();
    if (!clock) return;
    if (hold) levelWasPaused_ = clock->paused();
    // A release restores the state found at the hold: a level that was running resumes (false ||
    // false), one that was already paused stays paused (false || true).
    clock->switchPause(hold || levelWasPaused_, false);
}

// Leaves levelHeld_ and the pause alone, so the shots can be seen again while the level still
// stands.
void MatchBattleHost::showShots() {
    auto* g = game();
    if (g && g->shootContainer()) g->shootContainer()->setVisible(true);
}

// No map or no level counts as ended, so the ping, which gets this answer through its callback,
// does not take a vanished map for a running one.
bool MatchBattleHost::levelEnded() const {
    auto* g = game();
    return !g || !g->lvlMg() || g->lvlMg()->gameOver();
}

void MatchBattleHost::showWaiting(const std::string& key) {
    if (key.empty()) return screens_->showWaiting("");
    // The first "$X" of the translated text becomes the opponent's name.
    screens_->showWaiting(i18n::I18n::replaceFirst(i18n::I18n::tr(key), "$X", found_.opponent.name));
}

void MatchBattleHost::showEndOfWave(const MatchRecord& match, int livesLostYou, int livesLostOpp) {
    // The shots (the ballista among them) are back under the popup; the level goes on once it is closed.
    showShots();
    MatchScreens::EndOfWave wave;
    wave.match = match;
    wave.sides = match_ ? match_->sides() : found_.sides;
    wave.you = you_;
    wave.opponent = found_.opponent;
    wave.livesLostYou = livesLostYou;
    wave.livesLostOpp = livesLostOpp;
    wave.waveNumber = currentWaveIndex() + 1;
    // The popup may be closed after the map, and this host with it, is gone. The callback must
    // therefore test its own weak copy before it touches `this`.
    std::weak_ptr<platform::EventDispatcher> alive = game_;
    screens_->showEndOfWave(wave, [this, alive] {
        if (alive.expired()) return;
        auto* g = game();
        if (!g) return;
        holdLevel(false);
        // The wave's own end (interest) runs now that its results were seen, then building again.
        if (g->lvlMg()) g->lvlMg()->finishCurrentWave();
        if (g->getGui()) g->getGui()->onConstructionStart();
    });
}

void MatchBattleHost::showResult(const MatchRecord& match, const std::string& result,
                                 const std::string& extra) {
    (void)result;
    auto* g = game();
    // A level that is already over takes no further result, so a late or repeated one is dropped
    // here.
    if (!g || !g->lvlMg() || g->lvlMg()->gameOver()) return;
    const auto& sides = match_ ? match_->sides() : found_.sides;
    auto outcome = std::make_shared<MatchOutcome>();
    outcome->match = match;
    outcome->ownTag = sides.you;
    outcome->opponentTag = sides.opp;
    outcome->extra = extra;
    // The rankings after the match are the server's: the row's ranking before it and its change.
    auto after = [&match](PlayerRecord p, const std::string& tag) {
        // With an oldElo of 1200 and a change of -15 the player ends at 1185 and a best of 1210
        // stays; with +15 the new 1215 becomes the best. The record is taken by value, so you_ and
        // found_ keep their values from before the match.
        const auto& side = match.side(tag);
        p.elo = side.oldElo + side.endEloChange;
        p.eloMax = std::max(p.eloMax, p.elo);
        if (p.name.empty()) p.name = side.name;
        return p;
    };
    outcome->you = after(you_, sides.you);
    outcome->opponent = after(found_.opponent, sides.opp);
    g->lvlMg()->endMultiMatch(std::move(outcome));
}

void MatchBattleHost::leaveWithError(const std::string& text) {
    if (ping_) ping_->stopPing();
    screens_->leaveWithError(text);
}

std::int64_t MatchBattleHost::nowMs() const {
    return static_cast<std::int64_t>(platform::Runtime::nowMs());
}

// Weighs an attack by its total price, the lives it can take, the time to kill it and the gold it
// pays. `levelDifference` moves the strength only, `bonusLevel` the gold only.
MatchHost::AttackMeasures MatchBattleHost::measure(const AttackData& attack, int levelDifference,
                                                   int bonusLevel) const {
    using rules::MathGdrValues;
    AttackMeasures m;
    // The balance tables at the current wave's level, moved by whole level steps.
    const int wave = std::max(0, currentWaveIndex());
    const int perStep = MathGdrValues::wavesPerSubLevel();
    const int strengthIndex = wave + levelDifference * perStep;
    // Below index 0 the table is mirrored as a reciprocal. If a step were 5 waves, wave 10 with a
    // difference of -3 would give index -5, hence 1 / coefficient(5).
    const double strength = strengthIndex >= 0 ? MathGdrValues::monsterHpCoeff(strengthIndex)
                                               : 1.0 / MathGdrValues::monsterHpCoeff(-strengthIndex);
    // Here a negative index is cut to 0 instead of mirrored, so a low bonus level cannot bring the
    // gold below that of the table's start.
    const double goldAtLevel = MathGdrValues::monsterGoldCoeff(std::max(0, wave + bonusLevel * perStep)) *
                               11 * MathGdrValues::goldCoeffPerWaveIndex(wave) * MATCH_MONSTER_GOLD;
    double prices = 0, seconds = 0;
    for (const auto& t : attack.types()) {
        if (t.qty <= 0) continue;
        prices += static_cast<double>(t.unitPrice) * t.qty;
        const auto values = rules::MonsterKindTable::values(t.name);
        // A kind missing from the table counts as taking 1 life, with speed 37 and level 0.
        const int lives = values ? values->livesTaken : 1;
        m.livesAtStake += lives * t.qty;
        m.maxLivesPerMonster = std::max(m.maxLivesPerMonster, lives);
        // The fallback also covers a speed of 0, which would divide by zero below. A monster of
        // speed 37 adds 0.52 s and one of speed 74 adds 0.26 s.
        const double speed = values && values->speed > 0 ? values->speed : 37.0;
        seconds += 0.52 * (37.0 / speed) * t.qty;
        const double levelFactor = MathGdrValues::monsterGoldCoeffPerLevelType(values ? values->level : 0);
        // Rounded for one monster, with a floor of 1, before the quantity is applied: 20 monsters
        // worth 0.3 each pay 20 gold, not 6.
        const int bounty = std::max(1, utils::Rounding::roundInt(levelFactor * goldAtLevel));
        m.bountyGold += t.qty * bounty;
    }
    // The cast cuts the fraction off (99.9 gives 99), while the seconds below are rounded.
    m.strength = static_cast<int>(prices * strength);
    m.killSeconds = utils::Rounding::roundInt(seconds);
    return m;
}

int MatchBattleHost::defenceValue(int budget) const {
    return rules::MathGdrValues::defenceValueOfGold(budget);
}

}  // namespace brast::multiplayer
