/*
 * Converts a battle position to one line of text and back. The text is a head of fixed fields,
 * then one field per building, then a JSON object of kill counts. toText() joins what fields()
 * lists, and parse() reads the same positions back, handing each building field to parseRecord().
 * Reading is strict: sizes, ranges, names and combinations are checked, and the first problem ends
 * in an error message and no result, so a caller never gets a half-filled position.
 */
#include "brast/game/ScreenData.hpp"

#include "utils/BoundedJson.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace brast::game {

namespace {

// A building class the text may name, with the looks of its levels, its description and the level
// and branch indexes it stands at.
struct Kind {
    std::string_view cls;
    std::string_view lookStem;  // the look is the stem followed by a level suffix
    std::string_view suffixes[2];
    std::string_view description;
    int minLevel, maxLevel, branch;
};

// Levels count from 0: the first class of each family covers levels 0 and 1, and the "a" and "b"
// classes cover 2 and 3 as branch 0 and branch 1. A class missing here is refused by
// parseRecord(), apart from the mini ballista, which is handled there.
constexpr Kind kKinds[] = {
    {"TowerFootman1", "monster.Fantassin", {"1", "2"}, "monster.Fantassin1", 0, 1, 0},
    {"TowerFootman3a", "monster.Fantassin", {"3a", "4a"}, "monster.Fantassin1", 2, 3, 0},
    {"TowerFootman3b", "monster.Fantassin", {"3b", "4b"}, "monster.Fantassin1", 2, 3, 1},
    {"TowerArcher1", "monster.Archer", {"1", "2"}, "monster.Archer1", 0, 1, 0},
    {"TowerArcher3a", "monster.Archer", {"3a", "4a"}, "monster.Archer1", 2, 3, 0},
    {"TowerArcher3b", "monster.Archer", {"3b", "4b"}, "monster.Archer1", 2, 3, 1},
    {"TowerMage1", "monster.Mage", {"1", "2"}, "monster.Mage1", 0, 1, 0},
    {"TowerMage3a", "monster.Mage", {"3a", "4a"}, "monster.Mage1", 2, 3, 0},
    {"TowerMage3b", "monster.Mage", {"3b", "4b"}, "monster.Mage1", 2, 3, 1},
    {"Wall1", "Wall_wall", {"1", "2"}, "Wall_wall1", 0, 1, 0},
    {"Wall3a", "Wall_wall", {"3a", "4a"}, "Wall_wall1", 2, 3, 0},
    {"Wall3b", "Wall_wall", {"3b", "4b"}, "Wall_wall1", 2, 3, 1},
};

// Empty pieces are kept, so a doubled or trailing separator changes the count that callers check:
// "a,,b" gives three pieces and an empty text gives one. The views point into the caller's text,
// which must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// A plain decimal integer (an optional "-", digits, no leading zeros) within [lo, hi].
std::optional<std::int64_t> decimal(std::string_view s, std::int64_t lo, std::int64_t hi) {
    // Twenty characters is the length of the smallest 64-bit value with its sign.
    if (s.empty() || s.size() > 20) return std::nullopt;
    const std::string_view digits = s.front() == '-' ? s.substr(1) : s;
    // from_chars would accept "007" and "-0"; refusing them leaves each number a single spelling.
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0') || s == "-0") return std::nullopt;
    std::int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer catches trailing characters: "12x" parses as 12 but stops before the "x". A
    // value too large for 64 bits is reported through ec.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// Reads a tagged number such as "mi12" as 12; a token shorter than the prefix fails the
// comparison.
std::optional<int> prefixed(std::string_view token, std::string_view prefix, int lo, int hi) {
    if (token.substr(0, prefix.size()) != prefix) return std::nullopt;
    auto v = decimal(token.substr(prefix.size()), lo, hi);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<bool> flag(std::string_view token) {
    if (token == "1") return true;
    if (token == "0") return false;
    return std::nullopt;
}

bool kindNameOk(std::string_view s) {
    if (s.empty() || s.size() > ScreenData::MAX_KIND_NAME) return false;
    for (unsigned char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

}  // namespace

// The order and the tags must match what parseRecord() expects. A wall can read "Wall1 Wall_wall1
// Wall_wall1 mi3 mj5 1 0 lv0 in0", which is nine tokens.
std::string ScreenData::Record::toText() const {
    return cls + " " + look + " " + description + " mi" + std::to_string(column) + " mj" +
           std::to_string(row) + " " + (sellable ? "1" : "0") + " " + (countsForPrice ? "1" : "0") + " lv" +
           std::to_string(level) + " in" + std::to_string(branch);
}

// parse() finds the head fields by index, so a field added or moved here must be changed there
// too.
std::vector<std::string> ScreenData::fields() const {
    std::vector<std::string> out = {std::to_string(lives),        mapName,
                                    std::to_string(nextWave),     hardcore ? "1" : "0",
                                    std::to_string(gold),         std::to_string(cooldowns[0]),
                                    std::to_string(cooldowns[1]), std::to_string(cooldowns[2]),
                                    std::to_string(moves),        std::to_string(time)};
    for (const auto& r : records) out.push_back(r.toText());
    return out;
}

std::string ScreenData::toText() const {
    std::string text;
    for (const auto& f : fields()) {
        text += f;
        text += FIELD_SEPARATOR;
    }
    text.pop_back();  // the "$" after the last field
    // The ordered object writes the kinds in the order in which kills yields them.
    nlohmann::ordered_json k = nlohmann::ordered_json::object();
    for (const auto& [kind, n] : kills) k[kind] = n;
    text += KILLS_SEPARATOR;
    text += k.dump();
    return text;
}

std::uint32_t ScreenData::nowSeconds() {
    using namespace std::chrono;
    const double ms =
        static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    // Rounds to the nearest second with halves going up: 1500 ms gives 2, 1499 ms gives 1.
    return static_cast<std::uint32_t>(std::floor(ms / 1000 + 0.5));
}

std::optional<ScreenData::Record> ScreenData::parseRecord(std::string_view field, std::string& error) {
    const auto tokens = split(field, ' ');
    // Names containing a space, or two spaces in a row, show up here as a wrong count.
    if (tokens.size() != 9) {
        error = "a building record has " + std::to_string(tokens.size()) + " tokens instead of 9";
        return std::nullopt;
    }
    Record r;
    r.cls = std::string(tokens[0]);
    r.look = std::string(tokens[1]);
    r.description = std::string(tokens[2]);
    auto column = prefixed(tokens[3], "mi", 0, MAX_GRID - 1);
    auto row = prefixed(tokens[4], "mj", 0, MAX_GRID - 1);
    auto sellable = flag(tokens[5]);
    auto counts = flag(tokens[6]);
    auto level = prefixed(tokens[7], "lv", 0, 3);
    auto branch = prefixed(tokens[8], "in", 0, 1);
    if (!column || !row) {
        error = "a building record's cell is not \"mi\" and \"mj\" with a column and row inside the grid";
        return std::nullopt;
    }
    if (!sellable || !counts) {
        error = "a building record's flags are not 0 or 1";
        return std::nullopt;
    }
    if (!level || !branch) {
        error = "a building record's level or branch is not one a building has";
        return std::nullopt;
    }
    r.column = *column;
    r.row = *row;
    r.sellable = *sellable;
    r.countsForPrice = *counts;
    r.level = *level;
    r.branch = *branch;
    // The ballista has no row in kKinds, so its look and description are compared here; its level
    // and branch have only passed the general ranges above.
    if (r.cls == MINI_BALLISTA_CLASS) {
        if (r.look != MINI_BALLISTA_LOOK || r.description != "null") {
            error = "a ballista record is not a mini ballista";
            return std::nullopt;
        }
        return r;
    }
    for (const Kind& k : kKinds) {
        if (k.cls != r.cls) continue;
        // The stem comparison must come first: it proves that the look is at least as long as the
        // stem, without which the later substr() could throw.
        const bool lookOk = r.look.substr(0, k.lookStem.size()) == k.lookStem &&
                            (r.look.substr(k.lookStem.size()) == k.suffixes[0] ||
                             r.look.substr(k.lookStem.size()) == k.suffixes[1]);
        if (!lookOk || r.description != k.description) {
            error = "the record of a " + r.cls + " names a look or description that is not its own";
            return std::nullopt;
        }
        // The earlier checks allow levels 0 to 3 and branches 0 to 1 for any building; this
        // narrows them to the class. A "Wall3b" at level 1 or on branch 0 is refused.
        if (r.level < k.minLevel || r.level > k.maxLevel || r.branch != k.branch) {
            error = "the record of a " + r.cls + " names a level or branch that it does not have";
            return std::nullopt;
        }
        return r;
    }
    error = "a building record names a class that is not a building";
    return std::nullopt;
}

std::optional<ScreenData> ScreenData::parse(std::string_view text, std::string& error) {
    // Checked before any scanning or splitting, so the work below is bounded by the size limit.
    if (text.size() > MAX_TEXT_BYTES) {
        error = "the text is longer than " + std::to_string(MAX_TEXT_BYTES) + " bytes";
        return std::nullopt;
    }
    const std::size_t at = text.find(KILLS_SEPARATOR);
    if (at == std::string_view::npos) {
        error = "the text has no kills section";
        return std::nullopt;
    }
    const std::string_view headText = text.substr(0, at);
    const std::string_view killsText = text.substr(at + KILLS_SEPARATOR.size());
    const auto f = split(headText, FIELD_SEPARATOR);
    if (f.size() < HEAD_FIELDS) {
        error = "the head has " + std::to_string(f.size()) + " fields instead of at least " +
                std::to_string(HEAD_FIELDS);
        return std::nullopt;
    }
    // The subtraction is unsigned and relies on the minimum count having been checked just above.
    if (f.size() - HEAD_FIELDS > MAX_RECORDS) {
        error = "the text holds more than " + std::to_string(MAX_RECORDS) + " building records";
        return std::nullopt;
    }
    ScreenData d;
    // Keeps only the first failure's message and returns 0 for a bad field, so the head can be
    // read straight through and judged once afterwards. This relies on error being empty when
    // parse() is called.
    const auto number = [&](std::size_t i, const char* what, std::int64_t lo, std::int64_t hi) {
        auto v = decimal(f[i], lo, hi);
        if (!v && error.empty())
            error = std::string("field ") + std::to_string(i) + " (" + what +
                    ") is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return v.value_or(0);
    };
    d.lives = number(0, "lives", 0, MAX_LIVES);
    auto mapNumber = prefixed(f[1], "Map_", 0, MAX_MAP_NUMBER);
    if (!mapNumber && error.empty()) error = "field 1 is not a map name \"Map_\" and a number";
    // Rebuilding the name from the number loses nothing, because decimal() has refused leading
    // zeros.
    d.mapName = "Map_" + std::to_string(mapNumber.value_or(0));
    d.nextWave = number(2, "wave", 1, MAX_WAVE);
    if (f[3] != "0" && f[3] != "1" && error.empty()) error = "field 3 (difficulty) is not 0 or 1";
    d.hardcore = f[3] == "1";
    d.gold = number(4, "gold", 0, std::numeric_limits<std::int32_t>::max());
    for (std::size_t k = 0; k < 3; ++k) d.cooldowns[k] = number(5 + k, "cool-down", 0, MAX_COOLDOWN);
    d.moves = number(8, "tower moves", 0, MAX_MOVES);
    d.time = static_cast<std::uint32_t>(number(9, "time", 0, std::numeric_limits<std::uint32_t>::max()));
    // Past this point the head is valid; the zeros standing in for bad fields never leave the
    // function.
    if (!error.empty()) return std::nullopt;
    for (std::size_t k = HEAD_FIELDS; k < f.size(); ++k) {
        auto r = parseRecord(f[k], error);
        if (!r) {
            error = "field " + std::to_string(k) + ": " + error;
            return std::nullopt;
        }
        d.records.push_back(std::move(*r));
    }
    std::string jsonError;
    auto kills = utils::BoundedJson::parse<nlohmann::json>(std::string(killsText), jsonError, 2);
    if (!kills || !kills->is_object()) {
        error = "the kills section is not a JSON object";
        return std::nullopt;
    }
    if (kills->size() > MAX_KILL_KINDS) {
        error = "the kills section names more than " + std::to_string(MAX_KILL_KINDS) + " kinds";
        return std::nullopt;
    }
    for (const auto& [kind, n] : kills->items()) {
        // Stays -1 for values that are not integers, such as strings or fractions, and the range
        // check below then refuses them.
        std::int64_t count = -1;
        // Unsigned is tested first because is_number_integer() is true for unsigned values too.
        // Comparing before converting keeps a count above the signed 64-bit range from turning
        // negative.
        if (n.is_number_unsigned())
            count =
                n.get<std::uint64_t>() <= static_cast<std::uint64_t>(MAX_KILLS) ? n.get<std::int64_t>() : -1;
        else if (n.is_number_integer())
            count = n.get<std::int64_t>();
        if (!kindNameOk(kind) || count < 0 || count > MAX_KILLS) {
            error = "the kills section holds an entry that is not a kind name and a count";
            return std::nullopt;
        }
        d.kills[kind] = count;
    }
    return d;
}

}  // namespace brast::game
