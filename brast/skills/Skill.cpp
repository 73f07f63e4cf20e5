/*
 * Implements one learnable skill, whose texts are fetched once at construction and whose rank is
 * always asked of the owning SkillsData. The value tables are indexed by rank minus one, and the
 * length of the first sets the highest rank. The owner must therefore outlive the skill.
 */
#include "brast/skills/Skill.hpp"

#include "brast/skills/SkillsData.hpp"
#include "i18n/I18n.hpp"
#include "tools/Assert.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace brast::skills {

namespace {
std::string upper(std::string s) {
    // std::toupper is undefined for negative values other than EOF, so characters are passed as
    // unsigned.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
}  // namespace

Skill::Skill(SkillsData& owner, std::string name, std::vector<double> values1, std::vector<double> values2,
             std::int64_t cost, std::vector<double> values3)
    : owner_(owner),
      name_(std::move(name)),
      values1_(std::move(values1)),
      values2_(std::move(values2)),
      values3_(std::move(values3)),
      cost_(cost) {
    if (cost_ <= 0) {
        cost_ = 1;
        tools::Assert::raise("Skill::Skill " + name_ + " costs " + std::to_string(cost) + " points per rank");
    }
    const std::string key = "_SKILL_" + upper(name_);
    title_ = i18n::I18n::tr(key, key);
    descriptionText_ = i18n::I18n::tr(key + "_DESC", key + "_DESC");
}

std::int64_t Skill::rank() const {
    return owner_.rank(name_);
}

double Skill::valueAt(const std::vector<double>& table, std::int64_t rank) {
    // Rank 1 reads the first element, so with the table {10, 20} rank 2 gives 20 and rank 3 gives
    // 0.
    if (rank < 1 || rank > static_cast<std::int64_t>(table.size())) return 0;
    return table[static_cast<std::size_t>(rank - 1)];
}

std::string Skill::formatValue(double v) {
    // The shortest form of a double takes at most 24 characters, so the conversion fits the
    // buffer.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Skill::description(std::int64_t rank) const {
    const std::int64_t r = rank < 0 ? this->rank() : rank;
    std::string text = descriptionText_;
    // Each table is checked by itself, so a shorter one leaves only its own place unfilled.
    const auto fill = [&](std::string_view place, const std::vector<double>& table) {
        if (r >= 1 && r <= static_cast<std::int64_t>(table.size()))
            text = i18n::I18n::replaceFirst(text, place, formatValue(table[static_cast<std::size_t>(r - 1)]));
    };
    fill("$X", values1_);
    fill("$Y", values2_);
    fill("$Z", values3_);
    return text;
}

void Skill::setTier(int tier) {
    const int was = tier_;
    tier_ = tier;
    // The first tier set over the initial -1 and a repeat of the same tier pass silently; going
    // from 1 to 2 asserts.
    if (tier < 0 || (was >= 0 && was != tier))
        tools::Assert::raise("Skill::setTier " + name_ + " from " + std::to_string(was) + " to " +
                             std::to_string(tier));
}

bool Skill::learn() {
    if (owner_.pointsLeft() < cost_ || rank() >= maxRank()) return false;
    owner_.spendPoints(cost_);
    owner_.raiseRank(name_);
    // Saving comes last so that the saved state holds both the spent points and the new rank.
    owner_.save();
    return true;
}

}  // namespace brast::skills
