/*
 * Reads the save time out of a saved-game text and uses it to decide which of the three developer
 * copies is replaced next. devCopyOrder() ranks the copies by that time, and nextDevCopy() takes
 * the first or falls back to the oldest.
 */
#include "db/ASaveSlotSQL.hpp"

#include <charconv>
#include <limits>

#include "db/SaveContext.hpp"

namespace db {

bool ASaveSlotSQL::isInPlay() const {
    return SaveContext::currentSlot() == game_id;
}

std::int64_t ASaveSlotSQL::savedGameTime(const std::optional<std::string>& text) {
    if (!text) return 0;
    std::string head = text->substr(0, text->find("£"));
    std::size_t start = 0;
    // Fields count from 0, so nine separators are skipped to reach field 9; a text with fewer
    // gives 0.
    for (int field = 0; field < 9; ++field) {
        auto next = head.find('$', start);
        if (next == std::string::npos) return 0;
        start = next + 1;
    }
    auto end = head.find('$', start);
    std::string f = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::int64_t v = 0;
    // Leading digits are enough: "120x" gives 120, while "x120" gives 0.
    auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (ec != std::errc() || p == f.data()) return 0;
    return v;
}

std::array<int, 3> ASaveSlotSQL::devCopyOrder(const SqlRecord& row) {
    std::array<std::int64_t, 3> keys{};
    for (int i = 0; i < 3; ++i) {
        auto text = row.getOptText("savedGame_dev" + std::to_string(i));
        keys[static_cast<std::size_t>(i)] = text ? savedGameTime(text) : 0;
    }
    std::array<bool, 3> chosen{false, false, false};
    std::array<int, 3> order{-1, -1, -1};
    // Each round picks the smallest time not yet chosen. Times 500, 0 and 300 give the order 1, 2,
    // 0. If the 500 were at or past the bound, the result would be 1, 2, -1.
    for (int round = 0; round < 3; ++round) {
        int best = -1;
        for (int i = 0; i < 3; ++i) {
            auto k = keys[static_cast<std::size_t>(i)];
            if (chosen[static_cast<std::size_t>(i)] || k >= DEV_TIME_BOUND) continue;
            if (best < 0 || k < keys[static_cast<std::size_t>(best)]) best = i;
        }
        if (best >= 0) chosen[static_cast<std::size_t>(best)] = true;
        order[static_cast<std::size_t>(round)] = best;
    }
    return order;
}

int ASaveSlotSQL::nextDevCopy(const SqlRecord& row) {
    // Negative only when all three copies lie at or past the bound.
    int first = devCopyOrder(row)[0];
    if (first >= 0) return first;
    int best = 0;
    std::int64_t bestKey = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < 3; ++i) {
        auto k = savedGameTime(row.getOptText("savedGame_dev" + std::to_string(i)));
        if (k < bestKey) {
            bestKey = k;
            best = i;
        }
    }
    return best;
}

}  // namespace db
