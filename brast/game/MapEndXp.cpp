/*
 * Turns the end of a map into experience. init first records the outcome on the player, then fills
 * the factors one after the other and leaves the final figure in totalXp. The static functions
 * work from their arguments and the rules alone, while computeTotalXp reads only the fields, so
 * these must be set before it runs. The kills go their own way: monstersXpOf sums them, and the
 * sum is added after the multipliers, which do not touch it.
 */
#include "brast/game/MapEndXp.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "tools/Assert.hpp"
#include "utils/Rounding.hpp"
#include "utils/Saturating.hpp"

#include <algorithm>
#include <cmath>

namespace brast::game {

namespace {
using utils::Rounding;
std::int32_t r32(double v) {
    return utils::Saturating::clampTo<std::int32_t>(static_cast<std::int64_t>(Rounding::round(v)));
}
}  // namespace

std::int32_t MapEndXp::baseXpOf(int level, bool isHardcore) {
    const int l = std::clamp(level, 1, rules::MathGdrValues::XP_MAP_LEVELS);
    double base = Rounding::trunc(static_cast<double>(rules::MathGdrValues::xpEarnedMapLevel(l)) / 2);
    if (l > 5) {
        const double floorXp = Rounding::trunc(
            static_cast<double>(rules::MathGdrValues::xpEarnedMapLevel(5)) / 2 * std::pow(1.1, l - 5));
        // Above level 5 a quarter is taken off, but the result is held to at least half the level
        // 5 value grown by 10 % a level; hardcore multiplies after that floor.
        base = Rounding::trunc(base * 0.75);
        if (base < floorXp) base = floorXp;
        if (isHardcore) base = Rounding::trunc(base * 1.5);
    }
    return static_cast<std::int32_t>(base);
}

double MapEndXp::levelCoeffOf(int player, int map) {
    if (player <= map) return 1;
    // A level 13 player on a level 10 map gets 1 - 3 * 0.1 = 0.7; from 8 levels above on it stays
    // at 0.2.
    return Rounding::round(100 * std::max(0.2, 1 - (player - map) * 0.1)) / 100;
}

double MapEndXp::replayCoeffOf(std::int64_t times) {
    if (times == 1) return 3;
    if (times == 2) return 2;
    if (times == 3) return 1.5;
    return 1;
}

void MapEndXp::init(bool hasWon, const MapResult& map, HumanPlayer& player) {
    won = hasWon;
    mapLevel = std::clamp(map.mapLevel, 1, rules::MathGdrValues::XP_MAP_LEVELS);
    hardcore = map.hardcore;
    // With wave index 4 still running, 4 waves (0 to 3) are complete; once it has ended, 5. The
    // start value -1 gives 0.
    wavesDone = std::max(0, map.waveRunning ? map.currentWave : map.currentWave + 1);
    // The win is recorded before mapsDoneCount is read below, so that a first win counts as 1 and
    // earns the factor 3.
    if (won)
        player.addMapDone(map.mapName, hardcore);
    else
        player.updateFreeShowpaths(map.mapName, hardcore, wavesDone);
    wavesTotal = std::max(0, map.nbWaves);
    livesLeft = map.livesLeft;
    livesMax = map.livesMax;
    playerLevel = player.level();
    levelCoeff = levelCoeffOf(playerLevel, mapLevel);
    baseXp = baseXpOf(mapLevel, hardcore);
    if (won) {
        wavesDone = wavesTotal;
        wavesCoeff = 2;
        livesXp = 1 + livesLeft * 0.02 + (livesLeft >= livesMax ? 0.1 : 0);
        timesWon = utils::Saturating::clampTo<std::int32_t>(player.mapsDoneCount(map.mapName, hardcore));
        if (timesWon < 1) {
            replayCoeff = 1;
            tools::Assert::raise("MapEndXp::init won but maps_done invalid " + std::to_string(timesWon), 2);
        } else {
            replayCoeff = replayCoeffOf(timesWon);
        }
    } else {
        // A map without waves has nothing to divide by: no wave was completed.
        wavesCoeff =
            wavesTotal > 0 ? Rounding::round(static_cast<double>(wavesDone) / wavesTotal * 100) / 100 : 0;
        livesXp = 1;
        timesWon = 0;
        replayCoeff = 1;
    }
    monstersKilled.clear();
    monstersXp = monstersXpOf(map.kills, map.kindInfo, &monstersKilled);
    totalXp = computeTotalXp();
}

std::int32_t MapEndXp::monstersXpOf(const std::map<std::string, std::int64_t>& kills,
                                    const std::function<KindInfo(const std::string& kind)>& kindInfo,
                                    std::map<std::string, std::int64_t>* counted) {
    std::int32_t xp = 0;
    for (const auto& [kind, n] : kills) {
        if (n <= 0) continue;
        if (counted) (*counted)[kind] = n;
        const KindInfo info = kindInfo ? kindInfo(kind) : KindInfo{};
        const double coeff = info.boss ? BOSS_XP_COEFF : MONSTER_XP_COEFF;
        xp = utils::Saturating::add(xp, r32(info.levelType * static_cast<double>(n) * coeff));
    }
    return xp;
}

std::int32_t MapEndXp::computeTotalXp() const {
    double x = baseXp;
    x = Rounding::round(x * levelCoeff);
    x = Rounding::round(x * wavesCoeff);
    // A base of 100 with factors 0.7, 2, 3 and 1.3 goes 70, 140, 420, 546.
    x = Rounding::round(x * replayCoeff);
    x = Rounding::round(x * livesXp);
    return utils::Saturating::add(r32(x), monstersXp);
}

}  // namespace brast::game
