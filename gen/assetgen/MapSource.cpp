/*
 * Turns the text of a map file into a MapDef and rejects the input at the first rule it breaks, by
 * throwing a runtime_error that names the file and, for faults in the text, the line. The file
 * name supplies the map number, then the text is cut into words per line and walked once, each
 * statement filling part of the same MapDef. Order matters: the size comes before the grid, and
 * statements that read or change a cell's kind come after the grid, because they test what the
 * grid put there. Spawn words, number checks and the path search are helpers of that walk, and a
 * last check compares the starts with their wave blocks.
 */
#include "gen/assetgen/MapSource.hpp"

#include "platform/assets/PackageFormat.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tools::assetgen {

// The package reader takes the largest map this format allows.
static_assert(std::size_t{MapSource::kMaxColumns} * MapSource::kMaxRows <= platform::package::kMaxMapCells);

namespace {

// One source line that still holds words once its comment is cut. Blank lines are not stored, so
// tok has at least one entry and tok[0] can be read without a test; number counts the blank lines
// too and therefore differs from the index in the list.
struct Line {
    int number = 0;
    std::vector<std::string> tok;
};

// The map's values: keyword, text field, whole number or not, least and greatest value.
struct ValueRule {
    const char* keyword;
    const char* field;
    bool integer;
    // Both ends are allowed. They are doubles for either sort of value; for whole numbers the
    // parser casts them to long before the comparison.
    double min, max;
};
// The parser looks here before it tries its other statements, so a keyword added here must not
// equal one of those, such as size or grid. With the mapLevel row, "mapLevel 0" is refused because
// the least value is 1, and "mapLevel 2.5" because the value must be whole.
constexpr ValueRule kValues[] = {
    {"gold", "txtGold", true, 0, 1000000},
    {"mapLevel", "txtMapLvl", true, 1, 1000},
    {"monstersLevel", "txtMonstersLvl", false, 0, 1000},
    {"coeffGold", "txtCoeffGold", false, 0, 100},
    {"coeffGoldMin", "txtCoeffGoldMin", false, 0, 100},
};

// Kinds that only enter at a start that lets flyers in: the flyers and the bosses.
const std::set<std::string> kNeedFlyingStart = {"FlyingBat", "Dragon", "BossSkeleton", "BossSpider",
                                                "BossTroll"};

// Does not return, so callers go on as if the tested condition holds. The message has the form
// "maps/map_3.txt:12: size is given twice".
[[noreturn]] void fail(const std::string& file, int line, const std::string& msg) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + msg);
}

// A whole number written with digits and at most a leading minus; false when it is not one or lies outside
// [min, max].
bool readInt(const std::string& s, long min, long max, long& out) {
    // Nine characters at most keep the value within the range of a 32-bit long, so stol below
    // cannot overflow.
    if (s.empty() || s.size() > 9) return false;
    for (std::size_t k = 0; k < s.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k])) && !(k == 0 && s[k] == '-' && s.size() > 1))
            return false;
    // The value is stored before the range test, so out may hold a refused number when the result
    // is false. Callers read it after success.
    out = std::stol(s);
    return out >= min && out <= max;
}

// Accepts plain decimal notation within [min, max]. The character filter keeps out forms strtod
// would take as well, such as "1e3", "0x10", "inf" and "nan".
bool readNumber(const std::string& s, double min, double max, double& out) {
    if (s.empty() || s.size() > 24) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The parse has to use up the whole word: for "1.2.3" strtod stops at the second dot, and for
    // "1-2" at the minus, so both are refused.
    return end == s.c_str() + s.size() && std::isfinite(out) && out >= min && out <= max;
}

// Column first, both counted from 0, so the top left cell of the grid text reads (0, 0).
std::string cellText(int c, int r) {
    return "(" + std::to_string(c) + ", " + std::to_string(r) + ")";
}

// "4xSkeleton@0+30", "Skeleton@120": one or more monsters of a kind from a tick on, a gap apart.
void readSpawns(const std::string& file, const Line& l, const std::string& word, std::vector<MapSpawn>& out) {
    // Traced for "4xSkeleton@0+30": the part before @ gives count 4 and kind Skeleton, the part
    // after it gives tick 0 and gap 30, and four spawns are appended at ticks 0, 30, 60 and 90.
    const auto at = word.find('@');
    if (at == std::string::npos)
        fail(file, l.number, "'" + word + "' is not a monster: write KIND@TICK or NxKIND@TICK+GAP");
    std::string kind = word.substr(0, at), when = word.substr(at + 1);
    long count = 1, gap = 0, tick = 0;
    // The x counts as a repeat mark when everything before it is digits. Without that test a kind
    // whose name has an x further in would be cut apart.
    if (const auto x = kind.find('x');
        x != std::string::npos && x > 0 &&
        std::all_of(kind.begin(), kind.begin() + static_cast<long>(x),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        if (!readInt(kind.substr(0, x), 1, MapSource::kMaxRepeat, count))
            fail(file, l.number,
                 "'" + word + "': the count must lie between 1 and " + std::to_string(MapSource::kMaxRepeat));
        kind = kind.substr(x + 1);
    }
    // Checked after the count is removed, so the comparison is with the bare name; it is exact and
    // case matters.
    const auto& kinds = MapSource::monsterKinds();
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        fail(file, l.number, "'" + word + "': unknown monster kind '" + kind + "'");
    std::string first = when;
    if (const auto plus = when.find('+'); plus != std::string::npos) {
        first = when.substr(0, plus);
        if (!readInt(when.substr(plus + 1), 0, MapSource::kMaxTick, gap))
            fail(file, l.number, "'" + word + "': bad gap '" + when.substr(plus + 1) + "'");
        // A count written as 1 is refused here too, so "1xSkeleton@0+30" fails just like
        // "Skeleton@0+30". The reverse is allowed: "4xSkeleton@0" leaves the gap at 0 and puts all
        // four on one tick.
        if (count == 1) fail(file, l.number, "'" + word + "': a gap needs a count (NxKIND@TICK+GAP)");
    }
    if (!readInt(first, 0, MapSource::kMaxTick, tick))
        fail(file, l.number,
             "'" + word + "': bad tick '" + first + "' (a whole number from 0 to " +
                 std::to_string(MapSource::kMaxTick) + ")");
    // The gap is not negative, so the last monster has the greatest tick and testing it covers the
    // whole group.
    if (tick + (count - 1) * gap > MapSource::kMaxTick)
        fail(file, l.number,
             "'" + word + "': the last monster comes after tick " + std::to_string(MapSource::kMaxTick));
    // Appends to what earlier words of the same wave have added; the list stays in written order
    // and is not sorted by tick.
    for (long k = 0; k < count; ++k) out.push_back({kind, static_cast<int>(tick + k * gap)});
}

}  // namespace

// Built once on the first call; later calls return the same list. Codes for terrain have one
// character and codes for buildings have two or three, and the parser tells the two groups apart
// by that length, so a new code must keep to it.
const std::vector<std::pair<std::string, std::string>>& MapSource::cellCodes() {
    static const std::vector<std::pair<std::string, std::string>> codes = [] {
        std::vector<std::pair<std::string, std::string>> v = {{"B", "Buildable"},
                                                              {"R", "RoadCenter"},
                                                              {"r", "RoadBorder"},
                                                              {"G", "Goal"},
                                                              {"S", "Start"},
                                                              {"s", "StartNoFlying"},
                                                              {"X", "Blocked"},
                                                              {"x", "BlockedRivage"},
                                                              {"U", "UnbuildableOnly"},
                                                              {"W", "UnbuildableWallOnly"},
                                                              {"T", "Tuto"}};
        // Crosses four prefixes with six levels into 24 building codes. The level text goes
        // unchanged into both halves, so "w" with "3a" gives the code w3a and the kind Wall3a.
        for (const auto& [prefix, name] : std::vector<std::pair<std::string, std::string>>{
                 {"w", "Wall"}, {"f", "Fantassin"}, {"a", "Archer"}, {"m", "Mage"}})
            for (const char* level : {"1", "2", "3a", "4a", "3b", "4b"})
                v.push_back({prefix + level, name + level});
        return v;
    }();
    return codes;
}

const std::vector<std::string>& MapSource::monsterKinds() {
    static const std::vector<std::string> kinds = {
        "BadBarbarian", "BossSkeleton", "BossSpider", "BossTroll", "Dragon",       "FlyingBat",
        "Golem",        "GolemOutline", "Minotaur",   "Skeleton",  "Skeleton1Leg", "SkeletonFire",
        "SkullBlue",    "SkullRed",     "SkullVelo",  "Snake"};
    return kinds;
}

// Differs from takesWall in one kind: UnbuildableWallOnly accepts a tower and refuses a wall.
// Cells that already hold a building, and Tuto cells, are in neither list, so nothing can be
// placed on them.
bool MapSource::takesTower(const std::string& kind) {
    return kind == "Buildable" || kind == "RoadCenter" || kind == "RoadBorder" ||
           kind == "UnbuildableWallOnly";
}

bool MapSource::takesWall(const std::string& kind) {
    return kind == "Buildable" || kind == "RoadCenter" || kind == "RoadBorder";
}

// Floods the grid from each start in turn and returns the first start that reaches no goal, or
// nullopt when all of them do. It needs kinds filled for the full size and starts collected.
// Blocked and BlockedRivage are the kinds that stop the flood; buildings let it through.
std::optional<std::pair<int, int>> MapSource::startWithoutGoal(const MapDef& m) {
    // The bounds are tested before the kind is read, and the caller below relies on the same order
    // when it indexes seen with a neighbour that may lie off the grid.
    auto passable = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < m.columns && r < m.rows && m.kinds[c][r] != "Blocked" &&
               m.kinds[c][r] != "BlockedRivage";
    };
    for (const auto& s : m.starts) {
        std::vector<std::vector<bool>> seen(m.columns, std::vector<bool>(m.rows, false));
        std::vector<std::pair<int, int>> todo = {{s.column, s.row}};
        seen[s.column][s.row] = true;
        bool reached = false;
        while (!todo.empty() && !reached) {
            const auto [c, r] = todo.back();
            todo.pop_back();
            reached = m.kinds[c][r] == "Goal";
            // All eight neighbours count, so a way may slip diagonally between two blocked cells
            // that touch at a corner. The middle case, 0 and 0, is the cell itself and is already
            // marked.
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr)
                    if (passable(c + dc, r + dr) && !seen[c + dc][r + dr]) {
                        // Marked when pushed rather than when popped, so a cell enters the list
                        // once per start and the loop ends.
                        seen[c + dc][r + dr] = true;
                        todo.push_back({c + dc, r + dr});
                    }
        }
        if (!reached) return std::pair{s.column, s.row};
    }
    return std::nullopt;
}

// Gives 12 for "map_12.txt" and 0 for a name that does not fit. Zero can serve as that answer
// because numbers start at 1; "map_0.txt" and "map_012.txt" both give 0, so one number has one
// spelling.
int MapSource::numberOfFileName(const std::string& fileName) {
    const std::string pre = "map_", post = ".txt";
    // The length test demands at least one character between prefix and ending, which keeps the
    // subtraction below from wrapping and makes digits[0] valid.
    if (fileName.size() <= pre.size() + post.size() || fileName.compare(0, pre.size(), pre) != 0 ||
        fileName.compare(fileName.size() - post.size(), post.size(), post) != 0)
        return 0;
    const std::string digits = fileName.substr(pre.size(), fileName.size() - pre.size() - post.size());
    long n = 0;
    if (digits[0] == '0' || !readInt(digits, 1, 9999, n)) return 0;
    return static_cast<int>(n);
}

// The name is checked after the file has been opened, so an unreadable path is reported as such
// first. The full path, not the bare name, goes on to parse and appears in its messages.
MapDef MapSource::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    // Only a forward slash separates folders here.
    const auto slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const int number = numberOfFileName(base);
    if (number == 0) throw std::runtime_error(path + ": a map file is named map_<number>.txt");
    return parse(ss.str(), path, number);
}

// Works on text alone and opens no file; fileName is used for messages and stored in the result,
// and number is taken as given, without a check.
MapDef MapSource::parse(const std::string& text, const std::string& fileName, int number) {
    MapDef m;
    m.number = number;
    m.file = fileName;
    const std::string& f = fileName;

    std::vector<Line> lines;
    {
        std::istringstream in(text);
        std::string raw;
        int n = 0;
        while (std::getline(in, raw)) {
            ++n;
            // Cuts from the first # even inside a word, so "gold 100#note" is read as "gold 100".
            // It runs before the ASCII test, which leaves comments free to hold other characters.
            if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
            Line l;
            l.number = n;
            std::istringstream words(raw);
            std::string w;
            // Splitting at white space also drops the carriage return of Windows line ends, which
            // would otherwise fail the ASCII test.
            while (words >> w) {
                for (unsigned char c : w)
                    if (c < 0x21 || c > 0x7e) fail(f, n, "only plain ASCII words are allowed");
                l.tok.push_back(w);
            }
            if (!l.tok.empty()) lines.push_back(std::move(l));
        }
    }

    std::map<std::string, std::string> codes;
    for (const auto& [code, kind] : cellCodes()) codes[code] = kind;
    std::map<std::string, int> valueLines;
    // Shared by the T codes in the grid and the tutorial statements, so a step used in one is
    // refused in the other.
    std::map<int, std::string> stepAt;  // tutorial step -> the cell that holds it
    int sizeLine = 0, gridLine = 0, ballistaLine = 0;
    std::map<std::pair<int, int>, int> wavesLine;  // start cell -> line of its block
    std::vector<std::pair<Line, std::vector<std::vector<MapSpawn>>>> waveBlocks;

    // Reads a column and a row from words k and k + 1 and requires them to be the last words of
    // the line. That makes it the word count check of its callers as well: with k = 2, "decor tree
    // 4" fails.
    auto inGrid = [&](const Line& l, std::size_t k) -> std::pair<int, int> {
        if (!sizeLine) fail(f, l.number, "'" + l.tok[0] + "' before 'size COLUMNS ROWS'");
        if (l.tok.size() != k + 2) fail(f, l.number, l.tok[0] + " takes a column and a row");
        long c = 0, r = 0;
        // The wide range lets a negative or too large cell pass this test, so that it gets the
        // more exact message about lying outside the grid.
        if (!readInt(l.tok[k], -100000, 100000, c) || !readInt(l.tok[k + 1], -100000, 100000, r))
            fail(f, l.number, l.tok[0] + ": the column and the row are whole numbers");
        if (c < 0 || c >= m.columns || r < 0 || r >= m.rows)
            fail(f, l.number,
                 "cell " + cellText(static_cast<int>(c), static_cast<int>(r)) + " lies outside the " +
                     std::to_string(m.columns) + " x " + std::to_string(m.rows) + " grid");
        return {static_cast<int>(c), static_cast<int>(r)};
    };

    // The grid and waves branches move i forward through their own lines and leave it on their
    // 'end', which the loop's step then passes.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const std::string& kw = l.tok[0];
        const ValueRule* rule = nullptr;
        for (const auto& v : kValues)
            if (kw == v.keyword) rule = &v;
        if (rule) {
            if (l.tok.size() != 2) fail(f, l.number, kw + " takes one value");
            if (valueLines.count(kw))
                fail(f, l.number,
                     kw + " is given twice (first at line " + std::to_string(valueLines[kw]) + ")");
            long iv = 0;
            double dv = 0;
            const bool ok = rule->integer ? readInt(l.tok[1], static_cast<long>(rule->min),
                                                    static_cast<long>(rule->max), iv)
                                          : readNumber(l.tok[1], rule->min, rule->max, dv);
            if (!ok) {
                std::ostringstream range;
                range << rule->min << " to " << rule->max;
                fail(f, l.number,
                     "bad " + kw + " '" + l.tok[1] + "' (" + (rule->integer ? "a whole number" : "a number") +
                         " from " + range.str() + ")");
            }
            valueLines[kw] = l.number;
            // Keeps the word as written, not the parsed number, so "1.50" stays "1.50".
            m.values.emplace_back(rule->field, l.tok[1]);
        } else if (kw == "size") {
            // A second size would put columns and rows out of step with arrays the grid has
            // already allocated.
            if (sizeLine) fail(f, l.number, "size is given twice");
            long c = 0, r = 0;
            if (l.tok.size() != 3 || !readInt(l.tok[1], 1, kMaxColumns, c) ||
                !readInt(l.tok[2], 1, kMaxRows, r))
                fail(f, l.number,
                     "size COLUMNS ROWS (1 to " + std::to_string(kMaxColumns) + " and 1 to " +
                         std::to_string(kMaxRows) + ")");
            m.columns = static_cast<int>(c);
            m.rows = static_cast<int>(r);
            sizeLine = l.number;
        } else if (kw == "grid") {
            if (!sizeLine) fail(f, l.number, "the grid comes after 'size COLUMNS ROWS'");
            if (gridLine)
                fail(f, l.number, "the grid is given twice (first at line " + std::to_string(gridLine) + ")");
            if (l.tok.size() != 1) fail(f, l.number, "'grid' stands alone on its line");
            gridLine = l.number;
            // Indexed by column first, then row, though the text is read row by row. Names stay
            // empty except for cells with a tutorial step.
            m.kinds.assign(m.columns, std::vector<std::string>(m.rows));
            m.names.assign(m.columns, std::vector<std::string>(m.rows));
            m.ground.assign(m.columns, std::vector<std::string>(m.rows));
            int row = 0;
            for (++i;; ++i) {
                if (i >= lines.size()) fail(f, l.number, "the grid has no 'end'");
                const Line& g = lines[i];
                // 'end' closes the block only when alone; with more words the line is read as a
                // row and fails on the unknown code "end".
                if (g.tok[0] == "end" && g.tok.size() == 1) break;
                if (row >= m.rows)
                    fail(f, g.number,
                         "row " + std::to_string(row) + " lies outside the " + std::to_string(m.columns) +
                             " x " + std::to_string(m.rows) + " grid");
                for (std::size_t c = 0; c < g.tok.size(); ++c) {
                    const int col = static_cast<int>(c);
                    if (col >= m.columns)
                        fail(f, g.number,
                             "cell " + cellText(col, row) + " lies outside the " + std::to_string(m.columns) +
                                 " x " + std::to_string(m.rows) + " grid");
                    std::string code = g.tok[c];
                    // "T5" records step 5, names the cell mcStep5 and is then shortened to "T" for
                    // the lookup. A bare T skips this and gets no name, so it may occur many
                    // times.
                    if (code.size() > 1 && code[0] == 'T') {
                        long step = 0;
                        if (!readInt(code.substr(1), 0, 99, step))
                            fail(f, g.number,
                                 "cell " + cellText(col, row) + ": bad tutorial step '" + code + "'");
                        if (stepAt.count(static_cast<int>(step)))
                            fail(f, g.number,
                                 "cell " + cellText(col, row) + ": tutorial step " + std::to_string(step) +
                                     " is doubled (first at " + stepAt[static_cast<int>(step)] + ")");
                        stepAt[static_cast<int>(step)] = cellText(col, row);
                        m.names[col][row] = "mcStep" + std::to_string(step);
                        code = "T";
                    }
                    auto it = codes.find(code);
                    if (it == codes.end())
                        fail(f, g.number,
                             "cell " + cellText(col, row) + ": unknown cell code '" + g.tok[c] + "'");
                    m.kinds[col][row] = it->second;
                    // A building written in the grid gets Buildable as its ground, so w3a yields
                    // kind Wall3a over Buildable. For a terrain code the ground equals the kind.
                    m.ground[col][row] = code.size() > 1 && code != "T" ? "Buildable" : it->second;
                }
                // Rows that are too long have failed in the loop above, so a row that passes has
                // exactly the given width.
                if (static_cast<int>(g.tok.size()) < m.columns)
                    fail(f, g.number,
                         "row " + std::to_string(row) + " has " + std::to_string(g.tok.size()) +
                             " cells instead of " + std::to_string(m.columns));
                ++row;
            }
            if (row < m.rows)
                fail(f, lines[i].number,
                     "the grid has " + std::to_string(row) + " rows, its size " + std::to_string(m.rows));
            bool goal = false;
            // Starts are gathered column by column, so their order in the result follows the
            // column first and then the row, not the reading order of the text.
            for (int c = 0; c < m.columns; ++c)
                for (int r = 0; r < m.rows; ++r) {
                    const std::string& k = m.kinds[c][r];
                    goal = goal || k == "Goal";
                    if (k == "Start" || k == "StartNoFlying") m.starts.push_back({c, r, k == "Start", {}, 0});
                }
            if (m.starts.empty()) fail(f, l.number, "the grid has no start (S or s)");
            if (!goal) fail(f, l.number, "the grid has no goal (G)");
            // Testing once is enough: the later place and tutorial statements cannot write a
            // blocked kind, nor replace a start or a goal.
            if (const auto lost = startWithoutGoal(m))
                fail(f, l.number,
                     "no path leads from the start " + cellText(lost->first, lost->second) +
                         " to a goal (blocked cells, X and x, close every way)");
        } else if (kw == "tutorial") {
            // A tutorial cell given beside the grid: a plain cell becomes the target of that step.
            if (!gridLine) fail(f, l.number, "'tutorial' before the grid");
            if (l.tok.size() != 4) fail(f, l.number, "tutorial STEP COLUMN ROW");
            long step = 0;
            if (!readInt(l.tok[1], 0, 99, step)) fail(f, l.number, "bad tutorial step '" + l.tok[1] + "'");
            // The step word is taken out of a copy so that inGrid sees its usual shape: "tutorial
            // 5 3 7" becomes "tutorial 3 7", with the column at word 1.
            Line at = l;
            at.tok.erase(at.tok.begin() + 1);
            const auto [c, r] = inGrid(at, 1);
            const int st = static_cast<int>(step);
            if (stepAt.count(st))
                fail(f, l.number,
                     "tutorial step " + std::to_string(st) + " is doubled (first at " + stepAt[st] + ")");
            const std::string& under = m.kinds[c][r];
            if (under != "Buildable" && under != "RoadCenter" && under != "RoadBorder")
                fail(f, l.number,
                     "cell " + cellText(c, r) + " is no plain cell (it is " + under +
                         "): a tutorial cell stands on B, R or r");
            stepAt[st] = cellText(c, r);
            // The ground entry is left alone, so it still tells which plain kind lies beneath the
            // step.
            m.kinds[c][r] = "Tuto";
            m.names[c][r] = "mcStep" + std::to_string(st);
        } else if (kw == "place") {
            if (!gridLine) fail(f, l.number, "'place' before the grid");
            if (l.tok.size() != 4) fail(f, l.number, "place BUILDING COLUMN ROW");
            const std::string& code = l.tok[1];
            auto it = codes.find(code);
            const bool building = it != codes.end() && code.size() > 1 && code[0] != 'T';
            if (!building)
                fail(f, l.number, "'" + code + "' is no building (w1 ... w4b, f1 ..., a1 ..., m1 ... m4b)");
            const auto [c, r] = inGrid(l, 2);
            // A reference into the grid, so it has to be read before the new kind is stored below.
            const std::string& under = m.kinds[c][r];
            const bool wall = code[0] == 'w';
            if (!(wall ? takesWall(under) : takesTower(under)))
                fail(f, l.number,
                     "cell " + cellText(c, r) + " is " + under + ": no " + (wall ? "wall" : "tower") +
                         " stands there");
            // The ground keeps what the grid gave it: a tower placed on RoadCenter still has
            // RoadCenter beneath, unlike one written straight into the grid.
            m.kinds[c][r] = it->second;
        } else if (kw == "ballista") {
            if (ballistaLine)
                fail(f, l.number,
                     "ballista is given twice (first at line " + std::to_string(ballistaLine) + ")");
            // Needs the size but not the grid, and the kind of the cell is not looked at.
            m.ballista = inGrid(l, 1);
            ballistaLine = l.number;
        } else if (kw == "decor") {
            if (l.tok.size() < 2) fail(f, l.number, "decor SYMBOL COLUMN ROW");
            const std::string& s = l.tok[1];
            for (char c : s)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.')
                    fail(f, l.number, "bad decor symbol name '" + s + "'");
            const auto [c, r] = inGrid(l, 2);
            // A name without a dot gets the default package in front; one with a dot is taken as
            // already complete.
            m.decor.push_back(
                {s.find('.') == std::string::npos ? "com.quorl.brast.parseid." + s : s, c, r, l.number});
        } else if (kw == "waves") {
            // The starts are collected while the grid is read, so there is nothing to attach waves
            // to before that.
            if (!gridLine) fail(f, l.number, "'waves' before the grid");
            const auto cell = inGrid(l, 1);
            const std::string& k = m.kinds[cell.first][cell.second];
            if (k != "Start" && k != "StartNoFlying")
                fail(f, l.number,
                     "cell " + cellText(cell.first, cell.second) + " is no start (it is " + k + ")");
            if (wavesLine.count(cell))
                fail(f, l.number,
                     "the waves of start " + cellText(cell.first, cell.second) +
                         " are given twice (first at line " + std::to_string(wavesLine[cell]) + ")");
            wavesLine[cell] = l.number;
            std::vector<std::vector<MapSpawn>> waves;
            for (++i;; ++i) {
                if (i >= lines.size()) fail(f, l.number, "the waves block has no 'end'");
                const Line& w = lines[i];
                if (w.tok[0] == "end" && w.tok.size() == 1) break;
                if (w.tok[0] != "wave")
                    fail(f, w.number, "a waves block holds 'wave' lines, not '" + w.tok[0] + "'");
                if (w.tok.size() < 2) fail(f, w.number, "a wave needs at least one monster");
                std::vector<MapSpawn> spawns;
                // Every word of the line adds to the same list, so one 'wave' line is one wave
                // however many groups it names.
                for (std::size_t k2 = 1; k2 < w.tok.size(); ++k2) readSpawns(f, w, w.tok[k2], spawns);
                // The search finds a match because the cell was just seen to be a start, and the
                // starts came from those same cells.
                const MapStart* start = nullptr;
                for (const auto& s : m.starts)
                    if (s.column == cell.first && s.row == cell.second) start = &s;
                if (!start->allowFlying) {
                    bool anyFlying = false;
                    for (const auto& s : m.starts) anyFlying = anyFlying || s.allowFlying;
                    // Such a monster under a start without flyers is accepted as long as some
                    // other start on the map lets flyers in; it fails when there is none.
                    for (const auto& sp : spawns)
                        if (!anyFlying && kNeedFlyingStart.count(sp.kind))
                            fail(f, w.number,
                                 sp.kind + " needs a start that lets flyers in (S), and this map has none");
                }
                waves.push_back(std::move(spawns));
            }
            if (waves.empty()) fail(f, l.number, "the waves block holds no wave");
            for (auto& s : m.starts)
                if (s.column == cell.first && s.row == cell.second) {
                    // Start cells are unique, so the list is moved out for a single match.
                    s.waves = std::move(waves);
                    s.line = l.number;
                }
        } else {
            fail(f, l.number, "unknown statement '" + kw + "'");
        }
    }
    if (!gridLine) fail(f, lines.empty() ? 1 : lines.back().number, "the map has no grid");
    if (!wavesLine.empty())
        for (const auto& s : m.starts)
            if (s.waves.empty())
                fail(f, gridLine,
                     "start " + cellText(s.column, s.row) +
                         " has no waves block (give every start its waves, or none at all)");
    return m;
}

}  // namespace tools::assetgen
