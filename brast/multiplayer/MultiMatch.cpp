/*
 * Runs one match as a state machine: Construction, Ready, WaveRunning, WaveOver and back to
 * Construction, until a result or an error makes it Over. At both ends of a wave it reports the
 * player's numbers, polls the server, and merges the returned row into record_ before moving on.
 * Against a bot, the opponent's attack, gold and lives are worked out here and sent ahead of the
 * player's own report. Replies come through callbacks that hold a weak reference to alive_, so a
 * late one finds the match gone and does nothing.
 */
#include "brast/multiplayer/MultiMatch.hpp"

#include "brast/multiplayer/BotAttack.hpp"
#include "i18n/I18n.hpp"
#include "utils/ToolsFP11.hpp"

#include <algorithm>
#include <cmath>

namespace brast::multiplayer {

namespace {
constexpr const char* WAIT_NEXT_WAVE = "_MULTI_MATCH_WAITNEXTWAVE";
constexpr const char* WAIT_RESULT = "_MULTI_MATCH_WAITMATCHRESULT";
}  // namespace

MultiMatch::MultiMatch(MatchClient& client, MatchHost& host, const MatchClient::Found& found, int ownLevel,
                       std::uint64_t botSeed)
    : client_(client),
      host_(host),
      sides_(found.sides),
      opponent_(found.opponent),
      record_(found.match),
      random_(botSeed) {
    client_.setSides(sides_);
    bonusMonsterLevel_ = static_cast<int>(std::floor(ownLevel * BONUSMONSTERLEVEL_PER_PLAYERLEVEL));
    if (isBot()) {
        botBonusMonsterLevel_ =
            static_cast<int>(std::floor(opponent_.level * BONUSMONSTERLEVEL_PER_PLAYERLEVEL));
        const double elo = static_cast<double>(record_.side(sides_.opp).oldElo);
        // Between 1500 and 1700 the bot keeps slightly less gold the lower its rating: 1600 takes
        // off 100 * 0.00005 = 0.005.
        if (elo < 1700 && elo > 1500) botGoldKeep_ -= (1700 - elo) * 0.00005;
        // From 1500 down the keep rate is fixed and the shares shrink instead: at 1400 defence
        // loses 0.015 and attack 0.009.
        if (elo <= 1500) {
            botGoldKeep_ = 0.92;
            botDefShare_ -= (1500 - elo) * 0.00015;
            botAtkShare_ -= (1500 - elo) * 0.00009;
        }
        record_.resetBotLives(sides_.opp);
        // The bot starts with the same gold as the player.
        record_.side(sides_.opp).wood = host_.gold();
    }
}

MultiMatch::~MultiMatch() {
    // The client is held by reference and outlives this object, so its polls have to be stopped
    // here.
    client_.stopPolls();
}

// Spending arrives as a negative delta, so subtracting it raises the counter: -50 tagged "def"
// adds 50. A refund lowers it, but not below 0. Other tags do not count towards the bonus.
void MultiMatch::onGoldChange(int delta, const std::string& tag) {
    if (tag == "def") defSpent_ = std::max(0, defSpent_ - delta);
    if (tag == "atk") atkSpent_ = std::max(0, atkSpent_ - delta);
}

double MultiMatch::defShare() const {
    // Covers the case of nothing spent too, which would otherwise divide 0 by 0.
    if (atkSpent_ == 0) return 1.0;
    return static_cast<double>(defSpent_) / (defSpent_ + atkSpent_);
}

// Gives 0.9 for an even split and 0.35 when everything went to one side. With 300 on defence and
// 100 on attack the share is 0.75 and the factor 0.35 + 0.55 * 0.5 = 0.625.
double MultiMatch::balanceFactor() const {
    return 0.35 + (0.9 - 0.35) * (1 - 2 * std::fabs(0.5 - defShare()));
}

// Pays back part of what was spent since the last payout, plus the wave's bonus: the 400 gold of a
// 300/100 split returns 250. It reads the current wave index, so the result depends on being
// called before or after a launch.
int MultiMatch::bonusGoldFromAtkDefPct() const {
    return static_cast<int>(std::lround((defSpent_ + atkSpent_) * balanceFactor())) +
           bonusGoldFromWave(host_.currentWaveIndex());
}

std::string MultiMatch::waveRecord() const {
    return utils::ToolsFP11::compressStringToString64(host_.gameStateText() + "\xC2\xB5" + replayData_);
}

// Common end for errors. Over is set first, so a second failure or a late result is ignored.
void MultiMatch::fail(const MatchClient::Outcome& o) {
    if (state_ == State::Over) return;
    state_ = State::Over;
    client_.stopPolls();
    host_.showWaiting("");
    host_.leaveWithError(o.error);
}

// The server reports the match as over without a result in hand. If the level has not shown its
// end yet, the clock started here lets onFrame give up after RESULT_WAIT_MS.
void MultiMatch::serverSaysOver() {
    if (host_.levelEnded()) {
        host_.showWaiting("");
        return;
    }
    state_ = State::WaitingResult;
    host_.showWaiting(WAIT_RESULT);
    overSince_ = host_.nowMs();
}

void MultiMatch::onFrame() {
    // askMatchLost also enters WaitingResult but leaves overSince_ unset, so its wait is bounded
    // by its own poll and not by this clock.
    if (state_ != State::WaitingResult || !overSince_) return;
    if (host_.levelEnded()) {
        host_.showWaiting("");
        overSince_.reset();
        return;
    }
    if (host_.nowMs() - *overSince_ > RESULT_WAIT_MS) {
        overSince_.reset();
        MatchClient::Outcome o;
        // No server reply lies behind this error, so a successful one is made up to get the text
        // from failure().
        o.error = MatchClient::failure(nlohmann::json{{"success", true}}, RESULT_WAIT_ERROR).error;
        fail(o);  // one road: the main menu, with the error
    }
}

void MultiMatch::onReadyForNextWave() {
    if (state_ != State::Construction) return;
    state_ = State::Ready;
    // Even steps stand for the end of construction, odd ones for a killed wave. Before the first
    // wave the index is -1, which gives 0; after wave index 0 it gives 2.
    step_ = 2 * (host_.currentWaveIndex() + 1);
    host_.showWaiting(WAIT_NEXT_WAVE);
    if (!isBot()) return reportEndWave();
    auto& bot = record_.side(sides_.opp);
    int gold = static_cast<int>(bot.wood);
    const std::string monsters =
        BotAttack::compose(botAttack_, gold, botAtkShare_, botBonusMonsterLevel_, random_);
    // Whatever compose leaves in gold is the bot's new balance.
    bot.wood = std::max(0, gold);
    // Kept in the record because afterEndWave launches the bot's wave from this field.
    bot.sendMonsters = monsters;
    std::weak_ptr<bool> alive = alive_;
    // The player's own report waits until the server has taken the bot's numbers for the same
    // step.
    client_.endWaveBotUpdate(step_, static_cast<int>(bot.livesLeft), static_cast<int>(bot.wood), monsters,
                             [this, alive](const MatchClient::Outcome& o) {
                                 if (alive.expired()) return;
                                 if (!o.ok) return fail(o);
                                 if (o.matchOver) return serverSaysOver();
                                 reportEndWave();
                             });
}

// Sends lives, gold and the bought attack for step_, then polls for the opponent's. The timeout is
// that of the wave about to start, hence the index plus 1.
void MultiMatch::reportEndWave() {
    std::weak_ptr<bool> alive = alive_;
    client_.startEndWave(step_, host_.livesLeft(), host_.gold(),
                         attack_.compressedWaveText(bonusMonsterLevel_),
                         [this, alive](const MatchClient::Outcome& o) {
                             if (alive.expired()) return;
                             if (!o.ok) return fail(o);
                             if (o.matchOver) return serverSaysOver();
                             client_.pollEndWave(step_, endWaveTimeoutS(host_.currentWaveIndex() + 1),
                                                 [this, alive](const MatchClient::Outcome& r) {
                                                     if (!alive.expired()) afterEndWave(r);
                                                 });
                         });
}

void MultiMatch::afterEndWave(const MatchClient::Outcome& o) {
    if (!o.ok) return fail(o);
    host_.showWaiting("");
    // The bot's side is the client's own: its numbers stay as the client keeps them.
    const MatchRecord::Side bot = record_.side(sides_.opp);
    record_.update(o.reply["match"]);
    // The merged row has overwritten the bot's side, so the copy is put back.
    if (isBot()) record_.side(sides_.opp) = bot;
    if (auto r = record_.result()) return endMatch(record_, "");
    const int waveIndex = host_.currentWaveIndex();
    // Before the first wave the row's lives become the baseline for counting losses; later
    // afterWaveKilled renews it.
    if (waveIndex < 0) {
        livesBefore_[0] = static_cast<int>(record_.sides[0].livesLeft);
        livesBefore_[1] = static_cast<int>(record_.sides[1].livesLeft);
    }
    // Has to come before the counters are cleared and before launchWave moves the wave index,
    // since the bonus is computed from both.
    host_.giveGold(bonusGoldFromAtkDefPct());
    defSpent_ = atkSpent_ = 0;
    std::string monsters;
    try {
        monsters = utils::ToolsFP11::uncompressStringFromString64(record_.side(sides_.opp).sendMonsters);
    } catch (const std::exception&) {
        MatchClient::Outcome bad;
        bad.error =
            MatchClient::failure(nlohmann::json{{"success", true}}, MatchClient::END_WAVE_POLL_NO_MATCH)
                .error;
        // An attack text that cannot be unpacked ends the match, as there is no wave to launch.
        return fail(bad);
    }
    // Set before the launch, because onWaveKilled is ignored in other states.
    state_ = State::WaveRunning;
    host_.launchWave(monsters);
    // From here on replayData_ is not empty, which askMatchLost takes as the sign of a wave not
    // yet reported.
    replayData_ += "\xC2\xA3";
    // The bot's turn measures attack_, so it must run before the reset, and it reads the index of
    // the wave just launched.
    if (isBot()) botTurn();
    attack_.resetNextWave();
}

// Settles the bot's wave in advance: the lives the player's attack will cost it, its gold
// afterwards and the seconds it needs. The lives are held back until onWaveKilled.
void MultiMatch::botTurn() {
    auto& bot = record_.side(sides_.opp);
    // The defence budget adds up over the waves.
    botDefBudget_ += static_cast<int>(bot.wood * botDefShare_);
    const auto m = host_.measure(attack_, bonusMonsterLevel_ - botBonusMonsterLevel_, bonusMonsterLevel_);
    const int i = host_.currentWaveIndex();
    // Early waves favour the bot: index 0 adds 1.5 to its luck, index 5 adds 0.25, and from index
    // 6 on nothing is added.
    double luck = BOT_DEF_LUCK + (i < 6 ? 0.25 * (6 - i) : 0.0);
    const double r = random_.nextDouble();
    // With r between 0 and 1 the last factor varies the defence from 11/12 to its full value.
    const double d = std::trunc(host_.defenceValue(botDefBudget_) * luck * (11 + r) / 12);
    const double s = m.strength;
    const int M = m.maxLivesPerMonster;
    int lost = 0;
    // Tests run from the strongest attack down, and the first match decides. With d = 100 and M =
    // 2, a strength of 220 passes 2.15 * d and costs 7 + 2 = 9 lives, 120 costs 2, and 100 costs
    // none.
    if (s > 2.45 * d)
        lost = 9 + M;
    else if (s > 2.3 * d)
        lost = 8 + M;
    else if (s > 2.15 * d)
        lost = 7 + M;
    else if (s > 2 * d)
        lost = 6 + M;
    else if (s > 1.85 * d)
        lost = 5 + M;
    else if (s > 1.7 * d)
        lost = 4 + M;
    else if (s > 1.55 * d)
        lost = 3 + M;
    else if (s > 1.3 * d)
        lost = std::max(3, M);
    else if (s > 1.15 * d)
        lost = std::max(2, M);
    else if (s > d)
        lost = std::max(1, M);
    // A fatal loss is cut to M when M alone covers the remaining lives: with 2 lives left and M =
    // 5, a loss of 9 becomes 5.
    if (bot.livesLeft <= lost && bot.livesLeft <= M) lost = M;
    botLostLivesNextWave_ = std::min(lost, m.livesAtStake);
    const double r2 = random_.nextDouble();
    // The bot keeps a random part of its gold around 0.9 * botGoldKeep_. With 0.92, r2 = 0.5 and
    // 1000 gold that is about 828, before the wave bonus and the bounty.
    bot.wood = static_cast<int>(0.9 * (botGoldKeep_ + r2 * 0.14 - 0.07) * static_cast<double>(bot.wood) +
                                bonusGoldFromWave(i)) +
               m.bountyGold;
    // Stays within the gold limits that rangeFault accepts.
    bot.wood = std::clamp<std::int64_t>(bot.wood, 0, MatchRecord::MAX_GOLD);
    botWaveSeconds_ = m.killSeconds;
}

void MultiMatch::onWaveKilled() {
    if (state_ != State::WaveRunning) return;
    state_ = State::WaveOver;
    // Wave index 0 gives step 1, between the 0 and 2 of onReadyForNextWave.
    step_ = 2 * (host_.currentWaveIndex() + 1) - 1;
    host_.showWaiting(WAIT_NEXT_WAVE);
    if (!isBot()) return reportWaveKilled();
    auto& bot = record_.side(sides_.opp);
    bot.livesLeft = std::max<std::int64_t>(0, bot.livesLeft - botLostLivesNextWave_);
    // Cleared once applied, so the same loss is not taken twice.
    botLostLivesNextWave_ = 0;
    std::weak_ptr<bool> alive = alive_;
    client_.waveKilledBotUpdate(step_, static_cast<int>(bot.livesLeft), static_cast<int>(bot.wood),
                                [this, alive](const MatchClient::Outcome& o) {
                                    if (alive.expired()) return;
                                    if (!o.ok) return fail(o);
                                    if (o.matchOver) return serverSaysOver();
                                    reportWaveKilled();
                                });
}

void MultiMatch::reportWaveKilled() {
    std::weak_ptr<bool> alive = alive_;
    client_.startWaveKilled(
        step_, host_.livesLeft(), host_.gold(), waveRecord(), [this, alive](const MatchClient::Outcome& o) {
            if (alive.expired()) return;
            // The wave's record has gone out with this request, so the next wave starts with an
            // empty one.
            replayData_.clear();
            if (!o.ok) return fail(o);
            if (o.matchOver) return serverSaysOver();
            // The bot's computed kill time is passed on here; a human opponent gets 0.
            client_.pollWaveKilled(step_, isBot() ? botWaveSeconds_ : 0,
                                   waveKilledTimeoutS(host_.currentWaveIndex(), record_.modeSpeedX2),
                                   [this, alive](const MatchClient::Outcome& r) {
                                       if (!alive.expired()) afterWaveKilled(r);
                                   });
        });
}

void MultiMatch::afterWaveKilled(const MatchClient::Outcome& o) {
    if (!o.ok) return fail(o);
    host_.showWaiting("");
    const MatchRecord::Side bot = record_.side(sides_.opp);
    record_.update(o.reply["match"]);
    // While the match runs the local bot numbers win; once there is a result the server's row
    // stands for both sides.
    if (isBot() && !record_.result()) record_.side(sides_.opp) = bot;
    if (record_.result()) return endMatch(record_, "");
    const auto& you = record_.side(sides_.you);
    const auto& opp = record_.side(sides_.opp);
    // livesBefore_ is ordered by tag, not by player. For tag "2" with 10 and 8 lives before and 10
    // and 5 now, the index is 1, so you lost 3 and the opponent 0.
    const int youIndex = sides_.you == "1" ? 0 : 1;
    const int lostYou = livesBefore_[youIndex] - static_cast<int>(you.livesLeft);
    const int lostOpp = livesBefore_[1 - youIndex] - static_cast<int>(opp.livesLeft);
    livesBefore_[youIndex] = static_cast<int>(you.livesLeft);
    livesBefore_[1 - youIndex] = static_cast<int>(opp.livesLeft);
    // Set before the popup, because onReadyForNextWave does nothing outside Construction.
    state_ = State::Construction;
    host_.showEndOfWave(record_, lostYou, lostOpp);
}

void MultiMatch::askMatchLost(const std::string& reason) {
    if (state_ == State::Over || state_ == State::WaitingResult) return;
    client_.stopPolls();
    host_.showWaiting(WAIT_RESULT);
    std::string record;
    if (!replayData_.empty()) {
        // The running wave is reported under its own step: during wave index 0, step_ goes from 0
        // to 1, the number onWaveKilled would give.
        ++step_;
        record = waveRecord();
    }
    state_ = State::WaitingResult;
    std::weak_ptr<bool> alive = alive_;
    client_.askMatchLost(step_, std::max(0, host_.livesLeft()), host_.gold(), reason, record,
                         [this, alive](const MatchClient::Outcome& o) {
                             if (alive.expired()) return;
                             if (!o.ok) return fail(o);
                             if (o.matchOver) return serverSaysOver();
                             record_.update(o.reply["match"]);
                             if (!*o.stillWaiting) return endMatch(record_, "");
                             // The opponent is still playing, so this wait gets 30 seconds more
                             // than the one after a killed wave.
                             client_.pollWaitResult(
                                 step_,
                                 waveKilledTimeoutS(host_.currentWaveIndex(), record_.modeSpeedX2) + 30,
                                 [this, alive](const MatchClient::Outcome& r) {
                                     if (alive.expired()) return;
                                     if (!r.ok) return fail(r);
                                     record_.update(r.reply["match"]);
                                     endMatch(record_, "");
                                 });
                         });
}

// A result delivered by the ping ends the match from whichever state it is in, unless it is
// already Over, and replaces a poll still under way.
void MultiMatch::endFromPing(const PingMgr::MatchEnd& end) {
    if (state_ == State::Over) return;
    client_.stopPolls();
    endMatch(end.match, end.extraText);
}

// Common end for results. The state changes before the host is called, so a call back into the
// match from there cannot end it twice.
void MultiMatch::endMatch(const MatchRecord& m, const std::string& extra) {
    if (state_ == State::Over) return;
    state_ = State::Over;
    client_.stopPolls();
    host_.showWaiting("");
    // The argument is often record_ itself, in which case this assignment changes nothing.
    record_ = m;
    // A row without a result counts as a draw. Otherwise the winner's tag is compared with the
    // player's: "win2" is "won" for tag "2" and "lost" for tag "1".
    const std::string r = m.result().value_or("draw");
    result_ = r == "win" + sides_.you ? "won" : r == "win" + sides_.opp ? "lost" : "draw";
    host_.showResult(record_, *result_, extra);
}

}  // namespace brast::multiplayer
