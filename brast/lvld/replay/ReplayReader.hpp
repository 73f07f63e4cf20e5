#pragma once

#include "brast/lvld/replay/ReplayAction.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brast::lvld::replay {

// Reads the opponent's replay text of a wave (see ReplayData for its form). The text comes from the
// opponent's game through the server, so nothing in it is trusted: every record kind is one of the
// seven the game writes, every monster kind one of the allowed kinds (whose packages come from the
// allowed table, never from the text), every cell and sub-cell inside the grid of the map, every
// monster id declared before the records use it, the ticks never going back, the counts and the text
// size capped. A record that breaks a rule is skipped and counted under its reason; the rest is read.
class ReplayReader {
  public:
    static constexpr std::size_t MAX_TEXT_BYTES = 4 * 1024 * 1024;
    static constexpr std::size_t MAX_DECLARATIONS = 4000;
    static constexpr std::size_t MAX_RECORDS = 250000;
    // A wave tick beyond this (about two hours of play at the fastest speed) is not one the game writes.
    static constexpr std::int32_t MAX_FRAME = 30 * 60 * 60 * 8;
    // The largest grid the map reader makes, in cells.
    static constexpr int MAX_GRID = 200;

    // Why a declaration or a record was left out.
    enum class Skip {
        TextTooLarge,  // the whole text is over MAX_TEXT_BYTES: nothing is read
        Sections,      // not exactly one "£": only what stands before the second is read
        Malformed,     // not the fields of its form, or a number that is not a bounded decimal
        UnknownKind,   // a record kind the game does not write
        UnknownClass,  // a declared monster kind that is not allowed
        OutsideGrid,   // a cell or sub-cell outside the map's grid
        Undeclared,    // a monster record whose id was not declared
        Duplicate,     // an id declared twice
        OutOfOrder,    // a tick lower than the record's before it
        TooMany,       // past the caps of declarations or records
        Count
    };
    static constexpr std::size_t SKIP_KINDS = static_cast<std::size_t>(Skip::Count);
    static const char* skipName(Skip why);

    // What the text is checked against: the map's grid and the allowed monster kinds with the packages
    // each one needs.
    struct Rules {
        int columns = 0;
        int rows = 0;
        const std::map<std::string, std::vector<std::string>, std::less<>>* kinds = nullptr;
    };

    struct Result {
        // The declared kind of each monster id.
        std::map<std::int32_t, std::string> declared;
        // The records, in the text's order.
        std::vector<ReplayAction> actions;
        // The packages the declared kinds need.
        std::set<std::string> packages;
        std::array<std::size_t, SKIP_KINDS> skipped{};

        std::size_t skippedOf(Skip why) const { return skipped[static_cast<std::size_t>(why)]; }
        std::size_t skippedTotal() const;
        // How many records of each kind were read.
        std::map<std::string, std::size_t> countsByKind() const;
    };

    static Result read(std::string_view text, const Rules& rules);

    // The record a side sends with its wave: the saved-game text and the replay text joined by "µ",
    // deflated and written as Base64. None (and `error` says why) when it does not undo or does not
    // split into exactly two pieces; the inflated size is capped.
    static std::optional<std::pair<std::string, std::string>> splitWaveRecord(std::string_view record,
                                                                              std::string& error);
    static constexpr std::string_view RECORD_SEPARATOR = "\xC2\xB5";  // "µ"
    // The inflated record: a saved-game text (at most 256 KiB) and a replay text.
    static constexpr std::size_t MAX_RECORD_BYTES = 256 * 1024 + MAX_TEXT_BYTES;

  private:
    static bool isRecordKind(std::string_view kind);
    static bool isMonsterRecord(std::string_view kind);
};

}  // namespace brast::lvld::replay
