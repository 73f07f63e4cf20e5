/*
 * Turns a replay text into checked declarations, packages and actions, and unpacks the wave record
 * that carries such a text. read splits the text into sections and each section on "$", then puts
 * an entry through words and number before it is looked up or its cell is tested. Declarations
 * come first because monster records are checked against the ids they leave in the result. A bad
 * entry raises one counter and the loop goes on, while splitWaveRecord gives up as a whole and
 * explains itself in its error text.
 */
#include "brast/lvld/replay/ReplayReader.hpp"

#include "brast/lvld/replay/ReplayData.hpp"
#include "utils/ToolsFP11.hpp"

#include <algorithm>
#include <cstdint>

#include <charconv>
#include <exception>

namespace brast::lvld::replay {

namespace {

constexpr std::size_t MAX_NUMBER_CHARS = 11;  // "-2147483648"
constexpr std::size_t MAX_KIND_CHARS = 64;

// The pieces of `text` between `sep`, empty ones included.
template <class F>
void forEachPiece(std::string_view text, std::string_view sep, F&& f) {
    // `sep` must not be empty, or `from` would stop advancing. "a$b$" gives "a", "b" and an empty
    // last piece, and an empty text gives one empty piece. The callback ends the walk early by
    // returning false.
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(sep, from);
        if (!f(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from))) return;
        if (at == std::string_view::npos) return;
        from = at + sep.size();
    }
}

// The words of an entry split on single blanks (an empty word makes the entry malformed).
bool words(std::string_view entry, std::string_view* out, std::size_t max, std::size_t& count) {
    count = 0;
    bool ok = true;
    forEachPiece(entry, " ", [&](std::string_view w) {
        // The count is tested before the write, so `out` needs room for only `max` words and one
        // word more fails the entry.
        if (w.empty() || count == max) {
            ok = false;
            return false;
        }
        out[count++] = w;
        return true;
    });
    return ok;
}

// A decimal integer of at most 11 characters within [lo, hi].
bool number(std::string_view w, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (w.empty() || w.size() > MAX_NUMBER_CHARS) return false;
    // Eleven characters cannot overflow 64 bits, so a value such as 99999999999 parses and is then
    // refused by the range test.
    std::int64_t v = 0;
    // from_chars takes no leading blank or plus sign, and comparing `end` with the end of the word
    // refuses a tail such as the "x" of "12x". Leading zeros pass.
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

const char* ReplayReader::skipName(Skip why) {
    switch (why) {
        case Skip::TextTooLarge:
            return "text too large";
        case Skip::Sections:
            return "sections";
        case Skip::Malformed:
            return "malformed";
        case Skip::UnknownKind:
            return "unknown record kind";
        case Skip::UnknownClass:
            return "unknown monster kind";
        case Skip::OutsideGrid:
            return "outside the grid";
        case Skip::Undeclared:
            return "undeclared id";
        case Skip::Duplicate:
            return "id declared twice";
        case Skip::OutOfOrder:
            return "tick out of order";
        case Skip::TooMany:
            return "too many";
        // Count is the size of the counter array rather than a reason, so it shares the "?" of
        // values outside the enum.
        case Skip::Count:
            break;
    }
    return "?";
}

std::size_t ReplayReader::Result::skippedTotal() const {
    std::size_t n = 0;
    for (std::size_t s : skipped) n += s;
    return n;
}

std::map<std::string, std::size_t> ReplayReader::Result::countsByKind() const {
    std::map<std::string, std::size_t> counts;
    // A kind with no record read is absent from the map, not present with a zero.
    for (const auto& a : actions) ++counts[a.action];
    return counts;
}

bool ReplayReader::isRecordKind(std::string_view kind) {
    return isMonsterRecord(kind) || kind == "s" || kind == "wd" || kind == "wr";
}

bool ReplayReader::isMonsterRecord(std::string_view kind) {
    return kind == "c" || kind == "m" || kind == "r" || kind == "d";
}

// The first check an entry fails gives its reason, so changing the order of the checks changes the
// figures.
ReplayReader::Result ReplayReader::read(std::string_view text, const Rules& rules) {
    Result out;
    auto skip = [&out](Skip why) { ++out.skipped[static_cast<std::size_t>(why)]; };
    if (text.size() > MAX_TEXT_BYTES) {
        skip(Skip::TextTooLarge);
        return out;
    }
    // The clamp keeps the products by 3 below at 600 or less. A zero or negative size becomes 0,
    // which puts every cell outside the grid.
    const int columns = std::clamp(rules.columns, 0, MAX_GRID);
    const int rows = std::clamp(rules.rows, 0, MAX_GRID);

    // 1. The two sections.
    std::string_view sections[2];
    std::size_t nSections = 0;
    forEachPiece(text, ReplayData::SECTIONS, [&](std::string_view piece) {
        // Pieces past the second are counted but not kept. With no separator at all the second
        // section stays empty, so declarations are still read but no record is.
        if (nSections < 2) sections[nSections] = piece;
        ++nSections;
        return true;
    });
    if (nSections != 2) skip(Skip::Sections);

    // 2. Declarations: "$<kind> <id>".
    forEachPiece(sections[0], "$", [&](std::string_view entry) {
        // A "$" at the start or end of a section leaves an empty piece, which is not an error and
        // is not counted.
        if (entry.empty()) return true;
        // The cap applies to accepted declarations, so skipped ones use up no room. Once it is
        // reached, each further entry is counted without being parsed.
        if (out.declared.size() >= MAX_DECLARATIONS) {
            skip(Skip::TooMany);
            return true;
        }
        std::string_view w[2];
        std::size_t n = 0;
        std::int64_t id = 0;
        // The word count is tested before w[0] and w[1] are used. Ids start at 1, which leaves 0
        // free to mean that a record gave no id.
        if (!words(entry, w, 2, n) || n != 2 || w[0].size() > MAX_KIND_CHARS ||
            !number(w[1], 1, INT32_MAX, id)) {
            skip(Skip::Malformed);
            return true;
        }
        // Without a table of kinds every well-formed declaration is refused here, and monster
        // records then fail as undeclared.
        if (!rules.kinds || rules.kinds->find(w[0]) == rules.kinds->end()) {
            skip(Skip::UnknownClass);
            return true;
        }
        const auto kind = rules.kinds->find(w[0]);
        // The first declaration of an id wins: emplace leaves it in place, and the packages of the
        // second one are not added. The stored name is copied from the table's key.
        if (!out.declared.emplace(static_cast<std::int32_t>(id), kind->first).second) {
            skip(Skip::Duplicate);
            return true;
        }
        out.packages.insert(kind->second.begin(), kind->second.end());
        return true;
    });

    // 3. Records: "<kind> <frame> <i> <j> [<id>]$".
    std::int32_t lastFrame = 0;
    forEachPiece(sections[1], "$", [&](std::string_view entry) {
        if (entry.empty()) return true;
        if (out.actions.size() >= MAX_RECORDS) {
            skip(Skip::TooMany);
            return true;
        }
        std::string_view w[5];
        std::size_t n = 0;
        if (!words(entry, w, 5, n) || n < 4) {
            skip(Skip::Malformed);
            return true;
        }
        if (!isRecordKind(w[0])) {
            skip(Skip::UnknownKind);
            return true;
        }
        std::int64_t frame = 0, i = 0, j = 0, id = 0;
        // The cell is parsed over the whole 32-bit range so that a value such as -1 counts as
        // outside the grid instead of malformed. The fifth word is read only when there is one.
        if (!number(w[1], 0, MAX_FRAME, frame) || !number(w[2], INT32_MIN, INT32_MAX, i) ||
            !number(w[3], INT32_MIN, INT32_MAX, j) || (n == 5 && !number(w[4], 0, INT32_MAX, id))) {
            skip(Skip::Malformed);
            return true;
        }
        const bool monster = isMonsterRecord(w[0]);
        // Monster records use sub-cells, three to a cell each way. On 20 columns a monster's i
        // runs from 0 to 59, and that of other records from 0 to 19.
        const std::int64_t maxI = monster ? 3 * columns : columns;
        const std::int64_t maxJ = monster ? 3 * rows : rows;
        if (i < 0 || j < 0 || i >= maxI || j >= maxJ) {
            skip(Skip::OutsideGrid);
            return true;
        }
        // A monster record of four words still has id 0, which no declaration can hold, so it is
        // skipped here. For other records the id is kept without a lookup.
        if (monster && out.declared.count(static_cast<std::int32_t>(id)) == 0) {
            skip(Skip::Undeclared);
            return true;
        }
        // Equal ticks are allowed. Only accepted records move lastFrame: after 10, ticks 8 and 9
        // are both skipped and 12 is kept, and a record refused earlier for its cell does not hold
        // back the next ones.
        if (frame < lastFrame) {
            skip(Skip::OutOfOrder);
            return true;
        }
        lastFrame = static_cast<std::int32_t>(frame);
        out.actions.push_back({std::string(w[0]), static_cast<std::int32_t>(frame), static_cast<int>(i),
                               static_cast<int>(j), static_cast<std::int32_t>(id)});
        return true;
    });
    return out;
}

std::optional<std::pair<std::string, std::string>> ReplayReader::splitWaveRecord(std::string_view record,
                                                                                 std::string& error) {
    std::string whole;
    try {
        whole =
            utils::ToolsFP11::uncompressStringFromString64(std::string(record), "deflate", MAX_RECORD_BYTES);
    } catch (const std::exception& e) {
        error = std::string("the wave record does not inflate: ") + e.what();
        return std::nullopt;
    }
    const auto at = whole.find(RECORD_SEPARATOR);
    // The separator is two bytes long, and the second search starts on its second byte, which
    // cannot begin another match. Either piece may be empty.
    if (at == std::string::npos || whole.find(RECORD_SEPARATOR, at + 1) != std::string::npos) {
        error = "the wave record is not two pieces joined by the separator";
        return std::nullopt;
    }
    return std::make_pair(whole.substr(0, at), whole.substr(at + RECORD_SEPARATOR.size()));
}

}  // namespace brast::lvld::replay
