/*
 * Turns an item level and quality into a budget, spends such a budget at random on a few stats,
 * and sums the result up as an item level and two damage indexes. generate() fills the stats and
 * then refreshes the cached results. Code that changes a stat by hand has to call
 * computeItemLevel() and computeIndexes() itself, since the getters return cached values.
 */
#include "brast/equip/EquipStats.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/runtime/Random.hpp"
#include "tools/Assert.hpp"
#include "utils/Rounding.hpp"

namespace brast::equip {

using utils::Rounding;

namespace {

double powTransform(std::int32_t v, double exponent) {
    return Rounding::round(std::pow(static_cast<double>(v), exponent) * 10) / 10;
}

}  // namespace

int EquipStats::itemLevelBudget(int level, int quality, bool weapon) {
    const int q = std::clamp(quality, 0, 5);
    // Closed form of repeating u * GROWTH_RATE + GROWTH_STEP from BASE_VALUE_U0 at level 1. Level
    // 2 gives 2 * 1.09 + 1.1 = 3.28, cut to 3; quality 2 makes 3 * 1.5 + 2 = 6.5, cut to 6; a
    // weapon then gets ceil(7.8) = 8, armour ceil(5.4) = 6.
    const double r = GROWTH_STEP / (1 - GROWTH_RATE);
    const double u = std::pow(GROWTH_RATE, level - 1) * (BASE_VALUE_U0 - r) + r;
    const double base = std::trunc(u);
    const double b = std::trunc(base * QUALITY_FACTORS[static_cast<std::size_t>(q)] +
                                QUALITY_ADDENDS[static_cast<std::size_t>(q)]);
    return static_cast<int>(std::ceil(b * (weapon ? WEAPON_FACTOR : ARMOUR_FACTOR)));
}

EquipStats::EquipStats(int playerLevel)
    : dmgPct("dmgPct", 1),
      atkSpeedPct("atkSpeedPct", 1.9, [](std::int32_t v) { return powTransform(v, 0.78); }),
      rangePct("rangePct", 3.2, [](std::int32_t v) { return powTransform(v, 0.7); }),
      critPoints("critPoints", 3,
                 [playerLevel](std::int32_t v) {
                     // Points are worth less at higher levels. At player level 2 the budget is 6,
                     // so 10 points give 10 / (6^0.9 * 4), about 0.498, returned as 49.8 percent.
                     const double l = itemLevelBudget(playerLevel, 2, false);
                     const double r = std::min(1.0, static_cast<double>(v) / (std::pow(l, 0.9) * 4));
                     return Rounding::round(r * 1000) / 10;
                 }),
      critDmgPct("critDmgPct", 0.8),
      playerLevel_(playerLevel) {
    computeIndexes();
}

std::array<EquipStat*, 5> EquipStats::statList() {
    return {&dmgPct, &atkSpeedPct, &rangePct, &critPoints, &critDmgPct};
}

std::array<const EquipStat*, 5> EquipStats::statList() const {
    return {&dmgPct, &atkSpeedPct, &rangePct, &critPoints, &critDmgPct};
}

EquipStat* EquipStats::stat(const std::string& name) {
    for (auto* s : statList())
        if (s->name() == name) return s;
    return nullptr;
}

const EquipStat* EquipStats::stat(const std::string& name) const {
    for (const auto* s : statList())
        if (s->name() == name) return s;
    return nullptr;
}

void EquipStats::generate(double budget, platform::Random& random, bool offensiveOnly,
                          const std::vector<std::string>& statNames, double base) {
    if (budget < 1) tools::Assert::raise("EquipStats::generate budget below 1: " + std::to_string(budget), 2);
    std::vector<EquipStat*> candidates;
    if (!statNames.empty()) {
        // Unknown and repeated names are dropped; when no name is left, n ends at 0 and no stat is
        // filled.
        for (const auto& n : statNames)
            if (auto* s = stat(n);
                s && std::find(candidates.begin(), candidates.end(), s) == candidates.end())
                candidates.push_back(s);
    } else if (offensiveOnly) {
        candidates = {&dmgPct, &atkSpeedPct, &rangePct};
    } else {
        const auto all = statList();
        candidates.assign(all.begin(), all.end());
    }

    // Counts the powers of base below the budget: 30 with base 5 passes 1, 5 and 25, so n = 3,
    // which the draw then lowers to 1, 2 or 3. The limit of 64 ends the loop for a base that does
    // not grow.
    int n = 0;
    for (double x = 1; x < budget && n < 64; x *= base) ++n;
    if (n == 0) n = 1;
    n = std::max(1, Rounding::roundInt(n * 0.4 + random.nextDouble() * n * 0.6));
    n = std::min({n, MAX_STATS, static_cast<int>(candidates.size())});

    double remaining = budget;
    presenceTotal_ = 0;
    for (int i = 0; i < n; ++i) {
        const double fair = remaining / (n - i);
        // A stat stays in the draw while an even share reaches its minimum item level. The
        // presence limit keeps the divisor 1 - presenceTotal_ away from zero.
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](const EquipStat* s) {
                                            return s->minItemLevel() > fair ||
                                                   presenceTotal_ + s->presence() > MAX_PRESENCE;
                                        }),
                         candidates.end());
        if (candidates.empty()) {
            // No stat fits any more: the whole rest goes to dmgPct, added to what an earlier round
            // may have given it.
            const std::int32_t had = dmgPct.value();
            dmgPct.setFromItemLevel(remaining);
            dmgPct.setValue(had + dmgPct.value());
            break;
        }
        const auto pick = static_cast<std::size_t>(
            std::floor(random.nextDouble() * static_cast<double>(candidates.size())));
        EquipStat* s = candidates[std::min(pick, candidates.size() - 1)];
        candidates.erase(candidates.begin() +
                         static_cast<std::ptrdiff_t>(std::min(pick, candidates.size() - 1)));
        double share = fair;
        // Half to one and a half times the even share: a budget of 30 over 3 stats starts with 5
        // to 15. The last stat takes its share unvaried.
        if (n - i > 1 && !candidates.empty()) share *= 0.5 + random.nextDouble();
        s->setFromItemLevel(share);
        remaining -= s->itemLevel();
        presenceTotal_ += s->presence();
    }
    // Presence is paid for in value: with a total of 0.2 a value of 9 becomes ceil(7.2) = 8.
    // Rounding up keeps a present stat from dropping to 0.
    if (presenceTotal_ > 0)
        for (auto* s : statList())
            if (s->isPresent())
                s->setValue(static_cast<std::int32_t>(std::ceil(s->value() * (1 - presenceTotal_))));
    computeItemLevel();
    computeIndexes();
}

void EquipStats::computeItemLevel() {
    double sum = 0;
    for (const auto* s : statList()) sum += s->itemLevel();
    iLevel_ = sum / (1 - presenceTotal_);
}

int EquipStats::rawItemLevel() const {
    return static_cast<int>(std::trunc(iLevel_ * (1 - presenceTotal_)));
}

void EquipStats::computeIndexes() {
    const double critChance = std::min(1.0, BASE_CRIT_CHANCE + critPoints.computedValueDiv100());
    const double damage = 1 + dmgPct.computedValueDiv100();
    const double critMult = BASE_CRIT_MULTIPLIER + critDmgPct.computedValueDiv100();
    const double speed = 1 + atkSpeedPct.computedValueDiv100();
    damageIndex_ = Rounding::roundInt(100 * damage * (1 + (critMult - 1) * critChance));
    dpsIndex_ = Rounding::roundInt(damageIndex_ * speed);
}

std::string EquipStats::toStringStats() const {
    std::ostringstream out;
    out << "EquipStats::toStringStats \n";
    out << "\tiLevel ConsideringPresence " << EquipStat::shortNumber(iLevel_) << "\n";
    out << "\tiLevel brut " << rawItemLevel() << "\n";
    for (const auto* s : statList())
        if (s->isPresent())
            out << "\t" << s->value() << " \t (iL " << EquipStat::shortNumber(s->itemLevel())
                << ") \t: " << s->name() << "\n";
    return out.str();
}

}  // namespace brast::equip
