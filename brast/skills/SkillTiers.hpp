#pragma once
// The rows (tiers) of the two skill trees. The skill screen's art lays each tree out in rows: its
// buttons taken in order of y, a new row where y grows by more than ROW_GAP pixels. The skills data
// takes its tiers from TABLE, which is that layout read once (the art tests check that every width of
// the art still gives it), so the battle, the shop and the screen all apply the same tier rule even
// when the screen's package is not loaded.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brast::skills {

class SkillTiers {
  public:
    SkillTiers() = delete;

    static constexpr double ROW_GAP = 3;

    // Each skill of the trees with its row.
    static const std::vector<std::pair<std::string, int>>& TABLE();
    // The row of a skill of TABLE; -1 for a name it does not hold.
    static int tierOf(std::string_view name);
    // The rows of buttons standing at these vertical positions, in the order given.
    static std::vector<int> fromPositions(const std::vector<double>& ys);
};

}  // namespace brast::skills
