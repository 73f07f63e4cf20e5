/*
 * Works out the experience for an ended map or match as a list of lines with one total, then hands
 * that total to the player in steps. The lines come from a map result, or through forMatch from
 * the Elo change and the kills. A bonus can be chosen once, before the transfer starts.
 * transferOneStep then pays part by part, and finish pays whatever is left and saves.
 */
#include "brast/game/MapEndReward.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "i18n/I18n.hpp"
#include "utils/Rounding.hpp"
#include "utils/Saturating.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace brast::game {

namespace {
using utils::Rounding;

std::int32_t chainStep(std::int32_t x, double coeff) {
    // Rounded at each link, so the next factor works on a whole number and the differences between
    // links add up exactly.
    return utils::Saturating::clampTo<std::int32_t>(static_cast<std::int64_t>(Rounding::round(x * coeff)));
}
}  // namespace

MapEndReward::MapEndReward(bool won, const MapEndXp::MapResult& map, HumanPlayer& player, Host host,
                           bool ignoresXpCap)
    : player_(player), host_(std::move(host)), ignoresXpCap_(ignoresXpCap) {
    xp_.init(won, map, player_);
    levelBefore_ = player_.level();
    buildLines();
}

MapEndReward::MapEndReward(MatchTag, const Match& match, HumanPlayer& player, Host host)
    : player_(player), host_(std::move(host)), ignoresXpCap_(true), match_(std::make_unique<Match>(match)) {
    // No map result fills xp_ for a match, so the fields needed are set here. A match reward
    // counts as won and is never held back by the level cap.
    xp_.won = true;
    xp_.playerLevel = player_.level();
    levelBefore_ = player_.level();
    xp_.monstersXp = MapEndXp::monstersXpOf(match.kills, match.kindInfo, &xp_.monstersKilled);
    const auto elo =
        utils::Saturating::clampTo<std::int32_t>(rules::MathGdrValues::xpForElo(match.oldElo, match.newElo));
    lines_.push_back({"_POPUP_REWARDXP_MULTI_ELOXP", std::to_string(match.newElo), std::to_string(elo), elo});
    lines_.push_back({"_POPUP_REWARDXP_MONSTERS", xp_.monstersKilled.empty() ? "-" : "",
                      "+ " + std::to_string(xp_.monstersXp), xp_.monstersXp});
    xp_.totalXp = utils::Saturating::add(elo, xp_.monstersXp);
}

std::shared_ptr<MapEndReward> MapEndReward::forMatch(const Match& match, HumanPlayer& player, Host host) {
    return std::shared_ptr<MapEndReward>(new MapEndReward(MatchTag{}, match, player, std::move(host)));
}

std::string MapEndReward::factorText(double c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", c);
    return buf;
}

void MapEndReward::buildLines() {
    lines_.clear();
    // The same chain as the result's total: each line is the step it takes.
    const std::int32_t x0 = xp_.baseXp;
    // Base 200 with factors 1.5, 0.5, 1 and 1.2 runs 300, 150, 150, 180. The lines then carry 200,
    // +100, -150, 0 and +30, and 40 for monsters brings the total to 220.
    const std::int32_t x1 = chainStep(x0, xp_.levelCoeff);
    const std::int32_t x2 = chainStep(x1, xp_.wavesCoeff);
    const std::int32_t x3 = chainStep(x2, xp_.replayCoeff);
    const std::int32_t x4 = chainStep(x3, xp_.livesXp);
    std::string replay = "__LOST_";
    if (xp_.won)
        replay = std::to_string(xp_.timesWon) + " " +
                 i18n::I18n::tr(xp_.timesWon > 1 ? "_POPUP_REWARDXP_TIMES" : "_POPUP_REWARDXP_TIME");
    std::string lives = std::to_string(xp_.livesLeft);
    if (xp_.won && xp_.livesLeft >= xp_.livesMax) lives += " " + i18n::I18n::tr("__PERFECT_");
    lines_.push_back({"_POPUP_REWARDXP_MAPLEVEL", std::to_string(xp_.mapLevel), std::to_string(x0), x0});
    lines_.push_back({"_POPUP_REWARDXP_YOURLEVEL", std::to_string(xp_.playerLevel),
                      "x " + factorText(xp_.levelCoeff), x1 - x0});
    lines_.push_back({"_POPUP_REWARDXP_WAVE",
                      std::to_string(xp_.wavesDone) + "/" + std::to_string(xp_.wavesTotal),
                      "x " + factorText(xp_.wavesCoeff), x2 - x1});
    lines_.push_back({"_POPUP_REWARDXP_NTH_TIME", replay, "x " + factorText(xp_.replayCoeff), x3 - x2});
    lines_.push_back({"_POPUP_REWARDXP_LIVES", lives, "x " + factorText(xp_.livesXp), x4 - x3});
    lines_.push_back({"_POPUP_REWARDXP_MONSTERS", xp_.monstersKilled.empty() ? "-" : "",
                      "+ " + std::to_string(xp_.monstersXp), xp_.monstersXp});
    // The result's total is this very sum; kept as the sum so that the two can never part.
    std::int32_t sum = 0;
    for (const auto& l : lines_) sum = utils::Saturating::add(sum, l.xp);
    xp_.totalXp = sum;
}

std::string MapEndReward::summaryText() const {
    using i18n::I18n;
    std::string out;
    for (const auto& l : lines_) {
        out += I18n::tr(l.labelKey, l.labelKey);
        if (!l.value.empty()) out += " " + I18n::tr(l.value, l.value);
        out += ": ";
        // The map-level line is the starting amount and is shown plain. The others show their
        // factor and the signed change, as in "x 0.5  (-150)"; a negative number brings its own
        // sign.
        out += l.labelKey == "_POPUP_REWARDXP_MAPLEVEL"
                   ? std::to_string(l.xp)
                   : l.factor + "  (" + (l.xp < 0 ? "" : "+") + std::to_string(l.xp) + ")";
        out += "\n";
    }
    out += I18n::tr("_POPUP_REWARDXP_TOTAL") + ": " + std::to_string(xp_.totalXp) + " XP";
    return out;
}

bool MapEndReward::bonusOffered(int category) const {
    if (category < 0 || category >= static_cast<int>(HumanPlayer::XP_BONUS_PCTS.size())) return false;
    if (ignoresXpCap_) return true;
    const std::int64_t total = xp_.totalXp;
    if (player_.isXpCapped(total)) return false;
    if (category > 0) {
        // A bonus is judged by the one before it in the table, not by its own size. With a total
        // of 1000 and percentages of, say, 50 and 100, the second is refused if 1500 already meets
        // the cap, but not because 2000 would.
        const int below = HumanPlayer::XP_BONUS_PCTS[static_cast<std::size_t>(category - 1)];
        if (player_.isXpCapped(total + static_cast<std::int64_t>(Rounding::round(total * below / 100.0))))
            return false;
    }
    return true;
}

bool MapEndReward::chooseBonus(int category) {
    // No bonus once the transfer has started, as the total must not change after a part was paid,
    // and no second one on top of the first.
    if (started_ || bonusPercent_ != 0 || !bonusOffered(category)) return false;
    if (player_.getXpBonusQty(category) <= 0) return false;
    // Taken from the stock only after all checks, so a refused choice costs nothing.
    player_.addXpBonus(category, -1);
    bonusPercent_ = HumanPlayer::XP_BONUS_PCTS[static_cast<std::size_t>(category)];
    // At 50 percent a total of 220 gains 110: the line reads "x 1.5" and the total becomes 330.
    const auto bonus = utils::Saturating::clampTo<std::int32_t>(
        static_cast<std::int64_t>(Rounding::round(xp_.totalXp * bonusPercent_ / 100.0)));
    lines_.push_back({"_POPUP_REWARDXP_BONUSXP", "", "x " + factorText(1 + bonusPercent_ / 100.0), bonus});
    xp_.totalXp = utils::Saturating::add(xp_.totalXp, bonus);
    return true;
}

std::int32_t MapEndReward::transferStep() const {
    const std::int32_t total = xp_.totalXp;
    const auto hundredth = static_cast<std::int32_t>(std::ceil(total / 100.0));
    // A total of 1000 gives 10 + 10 = 20 a step, so 50 steps. The lower bound of 1 keeps the step
    // positive for any total, and the bound of 0 keeps a negative total out of pow, which would
    // give no number.
    return std::max(1, hundredth) +
           static_cast<std::int32_t>(Rounding::round(std::pow(std::max(0, total), 0.33)));
}

void MapEndReward::give(std::int32_t amount) {
    if (amount <= 0) return;
    const bool whole =
        ignoresXpCap_ ? player_.addXp(amount, true, true) : player_.addXp(amount, false, false);
    transferred_ = utils::Saturating::add(transferred_, amount);
    if (!whole) {
        // The cap was met: what stays below it was given, the rest is not; the transfer ends here.
        capped_ = true;
        // Set to the full total although less was given, so that neither transferOneStep nor
        // finish pays again and the cap is told once.
        transferred_ = xp_.totalXp;
        if (host_.capReached)
            host_.capReached(i18n::I18n::replaceFirst(
                i18n::I18n::tr(HumanPlayer::NEED_WIN_NORMAL_KEY), "$X",
                std::to_string(rules::MathGdrValues::MAX_LEVEL_BEFORE_CAMPAIGN_END)));
    }
}

bool MapEndReward::transferOneStep() {
    if (done_) return false;
    started_ = true;
    if (transferred_ < xp_.totalXp) give(std::min(transferStep(), xp_.totalXp - transferred_));
    // False means all is paid, not that it is saved: finish must still be called.
    return transferred_ < xp_.totalXp;
}

void MapEndReward::finish() {
    if (done_) return;
    started_ = true;
    if (transferred_ < xp_.totalXp) give(xp_.totalXp - transferred_);
    // Set before the save, so that a finish called from within the hook returns at once.
    done_ = true;
    if (host_.saveSlot) host_.saveSlot();
}

}  // namespace brast::game
