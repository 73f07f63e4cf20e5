/*
 * Turns the display tree of a drawn map into an AuthoredMap: cell grids, starts, goals, monster
 * waves, text values and the ballista position. Faults in the drawing do not throw; they are added
 * as text to the problems list, and reading goes on where it can, so a caller must look at that
 * list before relying on the result. Cells are read before waves because each group of waves is
 * matched by position to a start found among the cells. wavesInOrder then regroups the spawns from
 * per start to per wave.
 */
#include "brast/lvld/AuthoredMapReader.hpp"

#include "brast/parseid/SymbolCatalogue.hpp"
#include "brast/parseid/SymbolRules.hpp"
#include "platform/assets/PackageFormat.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/text/TextField.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cmath>

namespace brast::lvld {

// The package reader loads every map this reader takes.
static_assert(std::size_t{AuthoredMapReader::MAX_CELLS} <= platform::package::kMaxMapCells);

namespace {

using parseid::SymbolRules;

std::string cellText(int i, int j) {
    return std::to_string(i) + "," + std::to_string(j);
}

// std::to_string writes six decimals, so 12.500000 becomes 12.5 and 40.000000 becomes 40. The
// decimal point stops the trimming, which protects the zeros of a whole number such as 100.
std::string numberText(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

void readCells(const platform::DisplayObjectContainer& layer, AuthoredMap& out) {
    const double w = layer.width(), h = layer.height();
    // A size that is not a whole number of cells is reported but still read, with the fraction cut
    // off: 10.5 cells wide gives 10 columns.
    if (std::fmod(w, AuthoredMapReader::CELL_WIDTH) != 0) {
        out.problems.push_back("unexpected width/casesSize : " + numberText(w));
    }
    if (std::fmod(h, AuthoredMapReader::CELL_HEIGHT) != 0) {
        out.problems.push_back("unexpected height/casesSize : " + numberText(h));
    }
    const int columns = utils::Rounding::truncInt(w / AuthoredMapReader::CELL_WIDTH);
    const int rows = utils::Rounding::truncInt(h / AuthoredMapReader::CELL_HEIGHT);
    // Returning here, before the grids are resized, keeps an empty or oversized layer from driving
    // any allocation; the result then has no cells, starts or goals.
    if (columns <= 0 || rows <= 0 || static_cast<long>(columns) * rows > AuthoredMapReader::MAX_CELLS) {
        out.problems.push_back("unexpected grid size : " + std::to_string(columns) + " x " +
                               std::to_string(rows));
        return;
    }
    out.columns = columns;
    out.rows = rows;
    out.kinds.resize(columns, rows);
    out.names.resize(columns, rows);
    out.rules.resize(columns, rows);
    if (layer.numChildren() != columns * rows) {
        out.problems.push_back("unexpected nbCases : " + std::to_string(layer.numChildren()));
    }
    Grid2D<char> filled(columns, rows, 0);
    for (int k = 0; k < layer.numChildren(); ++k) {
        const auto clip = layer.getChildAt(k);
        // Clips sit at an offset from their cell: column 0 lies one cell width left of the layer's
        // origin and row 0 half a cell height above it. A clip at x = 0 and half a cell height
        // down is therefore cell 1,1. Rounding absorbs small placement errors.
        const int i = utils::Rounding::roundInt(clip->x() / AuthoredMapReader::CELL_WIDTH + 1);
        const int j = utils::Rounding::roundInt(clip->y() / AuthoredMapReader::CELL_HEIGHT + 0.5);
        if (!filled.isInside(i, j)) {
            out.problems.push_back("case outside the grid at i,j : " + cellText(i, j));
            continue;
        }
        if (filled[i][j]) {
            // A second clip on the same cell is reported and then replaces the kind and name of
            // the first.
            out.problems.push_back("unexpected 2 cases at same pos i,j : " + cellText(i, j));
        }
        filled[i][j] = 1;
        const std::string cls = platform::getQualifiedClassName(*clip);
        // Without the expected prefix the full class name is kept as the kind, and the rule lookup
        // below decides whether it is known.
        std::string kind = cls;
        if (startsWith(cls, SymbolRules::CELL_CLASS_PREFIX)) {
            kind = cls.substr(SymbolRules::CELL_CLASS_PREFIX.size());
        } else {
            out.problems.push_back("unexpected cell class : " + cls);
        }
        out.kinds[i][j] = kind;
        out.names[i][j] = clip->name();
    }
    // Rules are applied in a second pass, once each cell has its final kind, so a doubled cell
    // cannot add two starts or goals. Starts are numbered column by column: those at 0,5 and 2,1
    // get the indexes 0 and 1, whatever the order of the clips.
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            if (!filled[i][j]) {
                out.problems.push_back("no case at i,j : " + cellText(i, j));
                continue;
            }
            const auto rule = CellKinds::ruleOf(out.kinds[i][j]);
            if (!rule) {
                out.problems.push_back("unknown cell kind : " + out.kinds[i][j] +
                                       " at i,j : " + cellText(i, j));
                // The cell keeps its default rule, and it adds no start or goal.
                continue;
            }
            out.rules[i][j] = *rule;
            if (rule->start) {
                out.starts.push_back({{i, j}, rule->allowFlying, static_cast<int>(out.starts.size())});
            }
            if (rule->goal) {
                out.goals.push_back({i, j});
            }
        }
    }
}

std::vector<AuthoredSpawn> readWave(const platform::DisplayObjectContainer& wave, AuthoredMap& out) {
    const auto& kinds = parseid::SymbolCatalogue::waveMarkerKinds();
    std::vector<AuthoredSpawn> spawns;
    for (int k = 0; k < wave.numChildren(); ++k) {
        const auto child = wave.getChildAt(k);
        if (!std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child)) {
            continue;  // pictures and texts of the layout
        }
        const std::string cls = platform::getQualifiedClassName(*child);
        if (!startsWith(cls, SymbolRules::WAVE_MARKER_CLASS_PREFIX)) {
            // Containers of other classes are passed over without a report; a marker with the
            // right prefix but an unlisted kind is reported and dropped.
            continue;
        }
        const std::string kind = cls.substr(SymbolRules::WAVE_MARKER_CLASS_PREFIX.size());
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            out.problems.push_back("unknown monster kind : " + kind);
            continue;
        }
        // Time runs to the left: a marker at x = -30 spawns at 30 x TICKS_PER_PIXEL, rounded, and
        // one at x = 0 spawns at once. The list keeps the child order, not the order in time.
        spawns.push_back({kind, utils::Rounding::roundInt(-child->x() * AuthoredMapReader::TICKS_PER_PIXEL)});
    }
    return spawns;
}

void readWaves(const platform::DisplayObjectContainer& layout, AuthoredMap& out) {
    out.hasWaves = true;
    // A small offset is tolerated; a larger one is reported because the start positions below are
    // turned into cells without correcting for it.
    if (std::abs(layout.x()) > 0.16 || std::abs(layout.y()) > 0.16) {
        out.problems.push_back("mcWaves not at 0,0 : " + numberText(layout.x()) + "," +
                               numberText(layout.y()));
    }
    if (layout.numChildren() != static_cast<int>(out.starts.size())) {
        out.problems.push_back("invalid start qty : " + std::to_string(layout.numChildren()));
    }
    for (int k = 0; k < layout.numChildren(); ++k) {
        const auto start = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(layout.getChildAt(k));
        if (!start) {
            continue;
        }
        AuthoredStartWaves sw;
        // The offsets are those of the cell clips, but the value is floored: 2.4 cell widths plus
        // 1 is 3.4, so column 3.
        sw.cell = {static_cast<int>(std::floor(start->x() / AuthoredMapReader::CELL_WIDTH + 1)),
                   static_cast<int>(std::floor(start->y() / AuthoredMapReader::CELL_HEIGHT + 0.5))};
        for (const auto& s : out.starts) {
            if (s.pos == sw.cell) {
                sw.startIndex = s.index;
                break;
            }
        }
        // A group that matches no start is reported, yet its waves are kept and carry the negative
        // index on into wavesInOrder.
        if (sw.startIndex < 0) {
            out.problems.push_back("start not found for child : " + cellText(sw.cell.x, sw.cell.y));
        }
        std::vector<std::shared_ptr<platform::DisplayObjectContainer>> waves;
        for (int w = 0; w < start->numChildren(); ++w) {
            if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(start->getChildAt(w))) {
                waves.push_back(std::move(c));
            }
        }
        // The container with the largest y is the first wave: heights of -80, 0 and -40 are read
        // as 0, -40, -80. Containers at equal height keep their child order.
        std::stable_sort(waves.begin(), waves.end(),
                         [](const auto& a, const auto& b) { return a->y() > b->y(); });
        for (const auto& w : waves) {
            sw.waves.push_back(readWave(*w, out));
        }
        out.waves.push_back(std::move(sw));
    }
}

}  // namespace

// Wave k of every start is merged into entry k. If one start has 2 waves and another has 3, the
// result has 3, and the last holds spawns of the second start alone. Empty waves keep their place,
// so the numbers stay aligned.
std::vector<std::vector<AuthoredWaveSpawn>> AuthoredMap::wavesInOrder() const {
    std::vector<std::vector<AuthoredWaveSpawn>> out;
    for (const auto& sw : waves) {
        if (out.size() < sw.waves.size()) {
            out.resize(sw.waves.size());
        }
        for (std::size_t k = 0; k < sw.waves.size(); ++k) {
            for (const auto& s : sw.waves[k]) {
                out[k].push_back({sw.startIndex, s.kind, s.tick});
            }
        }
    }
    for (auto& w : out) {
        // The sort is stable, so spawns on the same tick stay in the order of the start groups,
        // then in layout order.
        std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
    }
    return out;
}

const std::vector<std::string>& AuthoredMapReader::valueFields() {
    static const std::vector<std::string> fields = {"txtGold", "txtMapLvl", "txtMonstersLvl", "txtCoeffGold",
                                                    "txtCoeffGoldMin"};
    return fields;
}

AuthoredMap AuthoredMapReader::read(const platform::DisplayObjectContainer& map) {
    AuthoredMap out;
    const auto cases =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(map.getChildByName("mcCases"));
    if (!cases) {
        out.problems.push_back("no mcCases");
        // Without the cell layer nothing else is read, so waves, values and ballista are left
        // unset as well.
        return out;
    }
    readCells(*cases, out);
    if (const auto layout =
            std::dynamic_pointer_cast<platform::DisplayObjectContainer>(map.getChildByName("mcWaves"))) {
        readWaves(*layout, out);
    }
    for (const auto& f : valueFields()) {
        // A field that is absent or is not a text leaves no entry and no problem, so callers must
        // check for the key. The text is stored as written, without being parsed as a number.
        if (const auto tf = std::dynamic_pointer_cast<platform::TextField>(map.getChildByName(f))) {
            out.values[f] = tf->text();
        }
    }
    if (const auto b = map.getChildByName("mcBaliste")) {
        out.ballista = platform::Point(b->x(), b->y());
    }
    return out;
}

}  // namespace brast::lvld
