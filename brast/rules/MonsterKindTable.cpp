/*
 * Answers what a monster kind is worth from a constant array built into the program. Both public
 * methods search it by exact name and differ only in how they report a miss: values gives an empty
 * optional, dps gives 0.
 */
#include "brast/rules/MonsterKindTable.hpp"

#include <array>
#include <string_view>

namespace brast::rules {

namespace {

struct Row {
    std::string_view kind;
    // Filled by position from the braces in kRows, so the member order of MonsterValues must match
    // the columns listed above the table.
    MonsterDesc::Values v;
};

// level type, base life, speed, physical and magic armour, dps, lives taken, wall weight, flying.
// The Skeleton boss has 1500 life outside hardcore (round(3000 x 0.5)).
constexpr std::array<Row, 17> kRows{{
    {"SkullRed", {1, 14, 37, 0, 0, 4, 1, 50, false}},
    {"Skeleton1Leg", {2, 33, 37, 0, 0, 4.009090909, 1, 50, false}},
    {"SkullVelo", {3, 22, 50, 0, 0, 12.01666667, 1, 100, false}},
    {"SkullBlue", {3, 39, 37, 0.3, 0, 5, 1, 50, false}},
    {"Skeleton", {4, 52, 42, 0, 0.3, 5.048484848, 1, 50, false}},
    {"FlyingBat", {4, 29, 37, 0, 0, 0, 1, 0, true}},
    {"Golem", {5, 47, 31, 0.7, 0, 6.07962963, 2, 40, false}},
    {"Snake", {6, 45, 37, 0, 0, 0, 1, 40, false}},
    {"SkeletonFire", {7, 58, 45, 0, 0.7, 7.04375, 2, 50, false}},
    {"GolemOutline", {9, 77, 50, 0.7, 0, 6.07962963, 2, 70, false}},
    {"BadBarbarian", {12, 142, 45, 0.3, 0, 8.036, 2, 50, false}},
    {"Dragon", {18, 173, 29, 0.35, 0.35, 0, 3, 0, true}},
    {"Minotaur", {18, 265, 40, 0, 0, 10.03709677, 3, 50, false}},
    {"BossSpider", {50, 1120, 7, 0.2, 0.2, 20.17647059, 90, 40, false}},
    {"InvokedSpider", {4, 67, 45, 0, 0, 4.323529412, 1, 150, false}},
    {"BossTroll", {70, 1430, 7, 0.4, 0, 24.5, 90, 50, false}},
    {"BossSkeleton", {80, 1500, 7, 0, 0, 20, 90, 50, false}},
}};

// The pointer leads into the static array, so it stays valid after the call; names are compared
// case-sensitively.
const Row* find(const std::string& kind) {
    for (const auto& r : kRows)
        if (r.kind == kind) return &r;
    return nullptr;
}

}  // namespace

std::optional<MonsterDesc::Values> MonsterKindTable::values(const std::string& kind) {
    const Row* r = find(kind);
    if (!r) return std::nullopt;
    return r->v;
}

double MonsterKindTable::dps(const std::string& kind) {
    const Row* r = find(kind);
    // A result of 0 does not prove the name unknown: FlyingBat, Snake and Dragon have a dps of 0
    // too.
    return r ? r->v.dps : 0.0;
}

}  // namespace brast::rules
