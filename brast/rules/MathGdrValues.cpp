/*
 * Builds and serves the balance tables: monster life, gold and attack growth, wave gold, tower
 * damage factors, experience per level and screen shake offsets. All of it is static state shared
 * by every caller. initForMap rebuilds the monster tables for a map, while the experience and
 * shake tables come from initXpTables. The monster and experience accessors build their group with
 * default values when it is still empty, then read it with a clamped index. The rating and score
 * functions turn a gain into experience from the same level spans.
 */
#include "brast/rules/MathGdrValues.hpp"

#include "tools/GameConfig.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace brast::rules {

using utils::Rounding;

// An empty table means not built yet. The first five tables are filled together by
// buildMonsterTables and the other five by initXpTables, so the ensure functions test one table
// for the whole group.
std::vector<double> MathGdrValues::hpCoeff_;
std::vector<double> MathGdrValues::goldCoeff_;
std::vector<double> MathGdrValues::atkCoeff_;
std::vector<double> MathGdrValues::goldPerLevelType_;
std::vector<double> MathGdrValues::goldPerWave_;
std::vector<std::int64_t> MathGdrValues::xpForLeveling_;
std::vector<std::int64_t> MathGdrValues::xpTotalForLeveling_;
std::vector<std::int64_t> MathGdrValues::xpEarnedMapLevel_;
std::vector<std::pair<int, int>> MathGdrValues::shakeOffsets_;
std::vector<std::pair<int, int>> MathGdrValues::freezeShakeOffsets_;

namespace {

template <class T>
const T& bounded(const std::vector<T>& table, int index) {
    // An index below 0 reads the first entry and one past the end reads the last. The table must
    // not be empty, as the clamp would then have its upper limit below its lower one; callers run
    // an ensure function first.
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// The start value of a table for the base bonus level b: the step applied floor(b) times, then, for a
// fraction f of a level, the mix v x (1 - f) + step(v) x f.
// A base is an authored map value: past kMaxBaseLevels whole levels it counts as that many (the life
// is then beyond any tower's reach), so that no map value can stall the set-up.
constexpr double kMaxBaseLevels = 1000;

// With a step that doubles, b = 2.5 gives 1, 2, 4 after the whole levels, then 4 x 0.5 + 8 x 0.5 =
// 6.
template <class Step>
double startValue(double b, Step step) {
    double v = 1;
    const double whole = std::floor(b);
    for (double k = 0; k < whole && k < kMaxBaseLevels; k += 1) v = step(v);
    const double f = b - whole;
    if (f > 0) v = v * (1 - f) + step(v) * f;
    return v;
}

// A per-sub-level table: the start value for b, then one step at every multiple of w.
template <class Step>
std::vector<double> perLevelTable(double b, int w, Step step) {
    std::vector<double> t(MathGdrValues::SUB_LEVEL_COUNT, 0);
    t[0] = startValue(b, step);
    // With w = 5, entries 0 to 4 hold the start value, 5 to 9 one step more, 10 to 14 two steps. w
    // must be above 0 because it divides here.
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = (static_cast<int>(i) % w == 0) ? step(t[i - 1]) : t[i - 1];
    return t;
}

}  // namespace

void MathGdrValues::buildMonsterTables(double b, double g, double m, bool hardcore) {
    // Falls back to 1 so that the modulo in perLevelTable never divides by zero.
    const int w = wavesPerSubLevel_ > 0 ? wavesPerSubLevel_ : 1;

    const auto hpStep = [](double v) { return v * MONSTER_HP_GROWTH; };
    const auto goldStep = [](double v) { return v * MONSTER_GOLD_GROWTH + MONSTER_GOLD_GROWTH_ADD; };
    hpCoeff_ = perLevelTable(b, w, hpStep);
    goldCoeff_ = perLevelTable(b, w, goldStep);

    const auto atkStep = [](double v) { return std::min(MONSTER_ATK_MAX, v * MONSTER_ATK_GROWTH); };
    atkCoeff_.assign(MAX_INDEX_WAVE, 0);
    // Unlike life and gold, attack takes a step at every index, whatever w is, until the cap in
    // atkStep holds it.
    atkCoeff_[0] = startValue(b, atkStep);
    for (int i = 1; i < MAX_INDEX_WAVE; ++i)
        atkCoeff_[static_cast<std::size_t>(i)] = atkStep(atkCoeff_[static_cast<std::size_t>(i - 1)]);

    // Entry 0 keeps the 1 it is filled with; the power formula starts at index 1.
    goldPerLevelType_.assign(MAX_MONSTER_LEVELTYPE, 1);
    for (int i = 1; i < MAX_MONSTER_LEVELTYPE; ++i)
        goldPerLevelType_[static_cast<std::size_t>(i)] =
            std::pow(static_cast<double>(i), GOLD_LEVELTYPE_EXPONENT);

    // Zero or a negative number asks for the default, which is how ensureMonsterTables, passing
    // -1, gets both.
    if (g <= 0) g = GOLD_GAIN_PER_WAVE_DEFAULT;
    if (m <= 0) m = MIN_GOLD_GAIN_PER_WAVE_DEFAULT;
    // Waves before GOLD_START_GAIN_WAVE keep factor 1. Each later one is the previous factor times
    // g, raised to at least m and then capped, so the cap wins should m exceed it.
    goldPerWave_.assign(MAX_INDEX_WAVE, 1);
    for (int i = GOLD_START_GAIN_WAVE; i < MAX_INDEX_WAVE; ++i)
        goldPerWave_[static_cast<std::size_t>(i)] =
            std::min(MAX_GOLD_GAIN_PER_WAVE, std::max(m, goldPerWave_[static_cast<std::size_t>(i - 1)] * g));
    // Applied once the chain is complete: inside the loop above, the factor would compound from
    // wave to wave. It therefore also scales the early waves and acts after the floor and the cap.
    if (hardcore)
        for (double& v : goldPerWave_) v = v * HARDCORE_WAVE_GOLD_FACTOR;
}

// The sub-level width has to be chosen before buildMonsterTables runs, since that reads
// wavesPerSubLevel_ to place its steps.
void MathGdrValues::initForMap(bool multiplayer, double b, double g, double m, const MapContext& context) {
    if (multiplayer)
        wavesPerSubLevel_ = context.quickGame ? 2 : 4;
    else
        wavesPerSubLevel_ = (tools::GameConfig::debugLevel > 2 && context.mapName == "Map_25") ? 500 : 5;
    const int rb = Rounding::roundInt(b);
    // Passing the same rounded base twice makes the wave exponent 0, so a map starts with the
    // player's level as the only gain. A missing player level counts as 1.
    updateDamageMultipliers(rb, rb, context.playerLevel > 0 ? context.playerLevel : 1);
    // Added after the call above, which assigns the factor and would overwrite the bonus.
    if (context.mapName == "Map_35") fireboltDmgGainFactor_ += 6;
    buildMonsterTables(b, g, m, context.hardcore);
}

// Player level p contributes p - 1 powers and the wave level current - base powers: level 1 at the
// base gives exactly 1 for all three, and base 3 with current 5 applies the wave gain squared.
void MathGdrValues::updateDamageMultipliers(int base, int current, int p) {
    const double player = std::pow(DMG_GAIN_PERPLAYER_LEVEL, p - 1);
    ballistaDmgGainFactor_ = player * std::pow(DMG_GAIN_PERMONSTER_WAVELEVEL, current - base);
    fireboltDmgGainFactor_ = player * std::pow(DMG_GAIN_PERMONSTER_WAVELEVEL, current - base);
    megaBombDmgGainFactor_ = player * std::pow(MEGABOMB_DMG_GAIN_PERMONSTER_WAVELEVEL, current - base);
}

void MathGdrValues::ensureMonsterTables() {
    // Before the first map: base 0, five sub-levels a level, the default gold factors.
    if (hpCoeff_.empty()) buildMonsterTables(0, -1, -1, false);
}

double MathGdrValues::monsterHpCoeff(int subLevel) {
    ensureMonsterTables();
    return bounded(hpCoeff_, subLevel);
}

double MathGdrValues::monsterGoldCoeff(int subLevel) {
    ensureMonsterTables();
    return bounded(goldCoeff_, subLevel);
}

double MathGdrValues::monsterAtkCoeff(int subLevel) {
    ensureMonsterTables();
    return bounded(atkCoeff_, subLevel);
}

double MathGdrValues::monsterGoldCoeffPerLevelType(int levelType) {
    ensureMonsterTables();
    return bounded(goldPerLevelType_, levelType);
}

double MathGdrValues::goldCoeffPerWaveIndex(int waveIndex) {
    ensureMonsterTables();
    return bounded(goldPerWave_, waveIndex);
}

// Starts each table afresh, so it can be called again for another layout width without appending
// to old rows.
void MathGdrValues::initXpTables(int layoutWidth) {
    xpForLeveling_.assign(1, XPFORLEVELING_U0);
    xpTotalForLeveling_.assign(1, XPFORLEVELING_U0);
    const auto grow = [](double growth) {
        const double prev = static_cast<double>(xpForLeveling_.back());
        // Each span grows from the previous rounded span and is then rounded to whole hundreds: an
        // intermediate 1260 is stored as 1300.
        const auto span = static_cast<std::int64_t>(
            Rounding::round((Rounding::round(prev * growth) + XP_GROWTH_ADD) / 100) * 100);
        xpForLeveling_.push_back(span);
        xpTotalForLeveling_.push_back(xpTotalForLeveling_.back() + span);
    };
    for (int i = 1; i <= 28; ++i) grow(XP_GROWTH_LOW);
    for (int i = 29; i <= 38; ++i) grow(XP_GROWTH_HIGH);
    // With the first row and the 38 grown ones, these two bring the tables to 41 rows. Level 40
    // sits at index 39, the first of the two.
    for (int i = 0; i < 2; ++i) {
        xpForLeveling_.push_back(1000000000);
        xpTotalForLeveling_.push_back(xpTotalForLeveling_.back() + 1000000000);
    }

    xpEarnedMapLevel_.assign(1, XPMAPEARNEDLEVEL_U0);
    // Every entry builds on the stored, already rounded one before it, so rounding carries forward
    // along the table.
    for (int i = 1; i < XP_MAP_LEVELS; ++i)
        xpEarnedMapLevel_.push_back(static_cast<std::int64_t>(
            Rounding::round(static_cast<double>(xpEarnedMapLevel_.back()) * XP_MAP_GROWTH) + XP_MAP_ADD));

    const std::pair<int, int> shake[] = {{-12, -12}, {0, -12}, {10, 0}, {0, -10}, {-10, 0},
                                         {0, 10},    {8, 8},   {-6, 0}, {-4, 4}};
    shakeOffsets_.clear();
    for (const auto& [x, y] : shake)
        shakeOffsets_.emplace_back(Rounding::roundInt(x * 1.5), Rounding::roundInt(y * 1.5));
    freezeShakeOffsets_ = {{-5, 0}, {0, 0}, {5, 0}, {-4, 0}, {3, 0}, {-3, 0}};
    // The offsets are laid out for a width of 2048. At 1024 the factor is 0.5, so the first shake
    // offset goes from -12 to -18 by the 1.5 above, then to -9 here.
    if (layoutWidth != 2048) {
        const double factor = static_cast<double>(layoutWidth) / 2048;
        for (auto* list : {&shakeOffsets_, &freezeShakeOffsets_})
            for (auto& [x, y] : *list) {
                x = Rounding::roundInt(x * factor);
                y = Rounding::roundInt(y * factor);
            }
    }
    // Both lists end on a zero offset, so the last step of a shake brings the picture back to its
    // place.
    shakeOffsets_.emplace_back(0, 0);
    freezeShakeOffsets_.emplace_back(0, 0);
}

void MathGdrValues::ensureXpTables() {
    if (xpTotalForLeveling_.empty()) initXpTables();
}

std::int64_t MathGdrValues::xpForLeveling(int level) {
    ensureXpTables();
    return bounded(xpForLeveling_, level - 1);
}

// The total includes the level's own span, so it is the experience at which that level is
// completed and the next one begins.
std::int64_t MathGdrValues::xpTotalForLeveling(int level) {
    ensureXpTables();
    return bounded(xpTotalForLeveling_, level - 1);
}

std::int64_t MathGdrValues::xpEarnedMapLevel(int mapLevel) {
    ensureXpTables();
    return bounded(xpEarnedMapLevel_, mapLevel - 1);
}

// Climbs from fromLevel and never goes below it, so a known level shortens the search. Reaching a
// total exactly is enough: experience equal to the total of level 1 gives level 2. The last row
// read is index 38, the total of level 39.
int MathGdrValues::getLevelForXp(std::int64_t xp, int fromLevel) {
    ensureXpTables();
    // The highest level is MAX_LEVEL: the tables' extra top row only ends the search, so no amount
    // of experience shows a level 41 beside a highest level of 40.
    const int top = MAX_LEVEL;
    int level = std::clamp(fromLevel, 1, top);
    while (level < top && xp >= xpTotalForLeveling_[static_cast<std::size_t>(level - 1)]) ++level;
    return level;
}

std::int64_t MathGdrValues::getXpInLevel(std::int64_t xp, int fromLevel) {
    const int level = getLevelForXp(xp, fromLevel);
    // The total of the level before is where this level starts: at level 3 that is index 1, the
    // total of level 2. fromLevel must not lie above the level the experience has earned, or the
    // difference turns negative.
    if (level > 1) return xp - xpTotalForLeveling_[static_cast<std::size_t>(level - 2)];
    return xp;
}

// Gold buys value in slices of 3626 points, each slice costing 473.6 gold more than the one
// before, so returns diminish. The last slice counts in proportion. For 5000 gold the first slice
// leaves 1374, the next costs 4099.6, and 3626 + 1374 x 3626 / 4099.6 rounds to 4841.
std::int32_t MathGdrValues::defenceValueOfGold(double gold) {
    double rest = gold;
    double step = 3626;
    double value = 0;
    while (rest > step) {
        rest -= step;
        value += 3626;
        step += 473.6;
    }
    value += rest * 3626 / step;
    const double r = Rounding::round(value);
    // Written as a negated test so that NaN also ends here instead of reaching the cast.
    if (!(r > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (r >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

// Every 57 rating points form a virtual level, and a gain earns a fifth of the experience spans it
// crosses. From 100 to 130 goes from level 5 to 6 with the border at 114: 14/57 of level 5's span
// plus 16/57 of level 6's, each truncated, then a fifth of the sum, truncated again.
std::int64_t MathGdrValues::xpForRatingGain(int oldRating, int newRating) {
    if (oldRating >= newRating) return 0;
    // The span lambda indexes the table directly, without the accessor that would build it.
    ensureXpTables();
    // The virtual level of a rating, kept within 1 to 30 so that it always names a table entry.
    const auto v = [](int r) {
        return std::clamp(static_cast<int>(std::floor(4 + static_cast<double>(r) / 57)), 1, 30);
    };
    const auto span = [](int level) {
        return static_cast<double>(xpForLeveling_[static_cast<std::size_t>(level - 1)]);
    };
    const double d = static_cast<double>(newRating) - oldRating;
    const int vo = v(oldRating);
    const int vn = v(newRating);
    if (vo == vn) return static_cast<std::int64_t>(Rounding::trunc(span(vo) * 0.2 * (d / 57)));
    double sum = 0;
    // e1 is the rating where the old level ends and e2 the one where the new level begins.
    const double e1 = (vo + 1 - 4) * 57.0;
    sum += Rounding::trunc(span(vo) * (e1 - oldRating) / 57);
    const double e2 = (vn - 4) * 57.0;
    sum += Rounding::trunc(span(vn) * (newRating - e2) / 57);
    if (vo + 1 == vn) return static_cast<std::int64_t>(Rounding::trunc(sum * 0.2));
    // Levels strictly between the two ends were crossed completely and count with their full span.
    for (int k = vo + 1; k <= vn - 1; ++k) sum += span(k);
    return static_cast<std::int64_t>(Rounding::trunc(sum * 0.2));
}

std::string MathGdrValues::toString() {
    // The experience rows below are read straight from the vectors, so they must exist; the
    // monster values come through accessors that build their own tables.
    ensureXpTables();
    std::ostringstream out;
    const auto r2 = [](double v) {
        std::ostringstream s;
        s << Rounding::round2(v);
        return s.str();
    };
    out << "MathGdrValues\n";
    for (int i = 0; i < MAX_INDEX_WAVE; ++i) {
        const double hp = monsterHpCoeff(i);
        const double gold = monsterGoldCoeff(i);
        out << "monsterHpCoeffPerSubLevel level #" << i << " : " << r2(hp) << " - gold " << r2(gold)
            << " - atk " << r2(monsterAtkCoeff(i)) << " - hp/gold " << r2(hp / gold) << "\n";
    }
    for (int i = 0; i < MAX_MONSTER_LEVELTYPE; ++i)
        out << "monsterGoldCoeffPerLevelType level #" << i << " : " << r2(monsterGoldCoeffPerLevelType(i))
            << "\n";
    for (int i = 0; i < XP_LEVEL_ENTRIES; ++i)
        out << "xpForLeveling level #" << (i + 1) << " : " << xpForLeveling_[static_cast<std::size_t>(i)]
            << " - total " << xpTotalForLeveling_[static_cast<std::size_t>(i)] << "\n";
    for (int i = 0; i < XP_MAP_LEVELS; ++i)
        out << "xpEarnedMapLevel level #" << (i + 1) << " : "
            << xpEarnedMapLevel_[static_cast<std::size_t>(i)] << "\n";
    for (int i = 0; i < MAX_INDEX_WAVE; ++i)
        out << "goldCoeffPerWaveIndex wave #" << i << " : " << r2(goldCoeffPerWaveIndex(i)) << "\n";
    return out.str();
}

// Awards a fifth of the level spans that a score gain crosses, in bands of ELO_BAND points. A loss
// or no change gives 0.
std::int64_t MathGdrValues::xpForElo(std::int64_t former, std::int64_t now) {
    if (now <= former) return 0;
    // Score 0 opens band 4 and each further ELO_BAND points the next one, up to 30, which takes
    // all higher scores. There is no lower limit here; xpForLeveling clamps bands below 1.
    const auto band = [](std::int64_t s) {
        return static_cast<int>(
            std::min<std::int64_t>(30, 4 + static_cast<std::int64_t>(std::floor(s / double{ELO_BAND}))));
    };
    // The inverse of band: the lowest score in b, so start(4) is 0. The first part runs to
    // start(from + 1), which is needed only when from is below 30.
    const auto start = [](int b) { return std::int64_t{ELO_BAND} * (b - 4); };
    const int from = band(former);
    const int to = band(now);
    const auto part = [](int b, std::int64_t points) {
        return std::trunc(static_cast<double>(xpForLeveling(b)) * static_cast<double>(points) / ELO_BAND);
    };
    if (from == to)
        return static_cast<std::int64_t>(std::trunc(static_cast<double>(xpForLeveling(from)) * 0.2 *
                                                    static_cast<double>(now - former) / ELO_BAND));
    // Both partial bands are truncated separately before the full bands between them are added, so
    // folding them into one expression could change the result.
    double sum = part(from, start(from + 1) - former) + part(to, now - start(to));
    for (int b = from + 1; b < to; ++b) sum += static_cast<double>(xpForLeveling(b));
    return static_cast<std::int64_t>(std::trunc(0.2 * sum));
}

}  // namespace brast::rules
