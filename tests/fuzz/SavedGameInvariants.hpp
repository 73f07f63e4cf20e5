#pragma once
// What holds for every text the saved-game reader takes, whatever bytes it came from: it never throws;
// a refused text says why; an accepted one stays within its bounds and is written back as a text that
// reads the same and is written the same again. Shared by the fuzz target and the seed corpus test.
#include <exception>
#include <string>
#include <string_view>

#include "brast/game/ScreenData.hpp"

namespace fuzz {

// Empty when the invariants hold, else what broke.
inline std::string savedGameFinding(std::string_view text) {
    using brast::game::ScreenData;
    try {
        std::string error;
        const auto d = ScreenData::parse(text, error);
        if (!d) return error.empty() ? "a refused text gives no reason" : "";
        if (d->records.size() > ScreenData::MAX_RECORDS) return "more records than the bound";
        if (d->lives < 0 || d->lives > ScreenData::MAX_LIVES) return "lives outside their bounds";
        if (d->nextWave < 1 || d->nextWave > ScreenData::MAX_WAVE) return "a wave outside its bounds";
        if (d->kills.size() > ScreenData::MAX_KILL_KINDS) return "more kill kinds than the bound";
        for (const auto& r : d->records) {
            if (r.column < 0 || r.row < 0 || r.column >= ScreenData::MAX_GRID ||
                r.row >= ScreenData::MAX_GRID)
                return "a record's cell lies outside the largest grid";
            if (r.level < 0 || r.level > 3 || r.branch < 0 || r.branch > 1)
                return "a record's level or branch";
        }
        const std::string written = d->toText();
        std::string again;
        const auto reread = ScreenData::parse(written, again);
        if (!reread) return "a written text is refused: " + again;
        if (reread->toText() != written) return "a written text does not read back the same";
        return "";
    } catch (const std::exception& e) {
        return std::string("the reader threw: ") + e.what();
    }
}

}  // namespace fuzz
