/*
 * Translates between map grids and plain text, one letter per cell. A single table of letters and
 * kinds serves both directions, so a kind listed there survives a trip to text and back. Reading
 * first gathers the rows, then checks that they are equally long, and only then fills the grid.
 * Writing walks row by row although the grids are indexed by column first.
 */
#include "brast/lvld/GridText.hpp"

#include "brast/lvld/AMapContainer.hpp"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace brast::lvld {

namespace {

struct KindLetter {
    char letter;
    const char* kind;
};

// Both lookups scan this table from the top and take the first match, so each letter and each kind
// must appear only once.
constexpr KindLetter KINDS[] = {
    {'B', "Buildable"},
    {'R', "RoadCenter"},
    {'r', "RoadBorder"},
    {'G', "Goal"},
    {'S', "Start"},
    {'s', "StartNoFlying"},
    {'X', "Blocked"},
    {'x', "BlockedRivage"},
    {'U', "UnbuildableOnly"},
    {'W', "UnbuildableWallOnly"},
    {'T', "Tuto"},
    {'w', "Wall1"},
    {'f', "Fantassin1"},
    {'a', "Archer1"},
    {'m', "Mage1"},
};

// substr cuts at the end of a shorter string, so a text shorter than the prefix compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

char GridText::letterOfKind(std::string_view kind) {
    for (const KindLetter& k : KINDS) {
        if (kind == k.kind) {
            return k.letter;
        }
    }
    // Reached only when the exact name is not in the table: "Wall3" gives 'w', which kindOfLetter
    // turns back into "Wall1".
    if (startsWith(kind, "Wall")) {
        return 'w';
    }
    if (startsWith(kind, "Fantassin")) {
        return 'f';
    }
    if (startsWith(kind, "Archer")) {
        return 'a';
    }
    if (startsWith(kind, "Mage")) {
        return 'm';
    }
    return '?';
}

std::string GridText::kindOfLetter(char letter) {
    for (const KindLetter& k : KINDS) {
        if (letter == k.letter) {
            return k.kind;
        }
    }
    // '?' is not in the table, so a text written from an unknown kind cannot be read back and ends
    // here.
    throw std::invalid_argument(std::string("GridText::kindOfLetter unknown cell letter : ") + letter);
}

Grid2D<std::string> GridText::parseKinds(std::string_view text) {
    std::vector<std::string> rows;
    std::string row;
    // Skipping empty rows makes blank lines, and lines with only spaces, vanish instead of
    // counting as rows of length 0.
    auto flush = [&] {
        if (!row.empty()) {
            rows.push_back(row);
        }
        row.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            flush();
        } else if (c != ' ' && c != '\t' && c != '\r') {
            row += c;
        }
    }
    // The last row may lack a closing line break; without this call it would be lost.
    flush();
    const int columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    // The first row sets the width. This check must come before the fill, which indexes every row
    // up to that width. Empty text passes and gives a grid of 0 by 0.
    for (const std::string& r : rows) {
        if (static_cast<int>(r.size()) != columns) {
            throw std::invalid_argument("GridText::parseKinds rows of different lengths");
        }
    }
    Grid2D<std::string> kinds(columns, static_cast<int>(rows.size()));
    for (int j = 0; j < kinds.rows(); ++j) {
        for (int i = 0; i < columns; ++i) {
            kinds[i][j] = kindOfLetter(rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]);
        }
    }
    return kinds;
}

std::string GridText::toText(const Grid2D<std::string>& kinds) {
    std::string out;
    for (int j = 0; j < kinds.rows(); ++j) {
        for (int i = 0; i < kinds.columns(); ++i) {
            out += letterOfKind(kinds[i][j]);
        }
        out += '\n';
    }
    return out;
}

std::string GridText::toText(const AMapContainer& map, bool showOccupants) {
    std::string out;
    for (int j = 0; j < map.gridSize().y; ++j) {
        for (int i = 0; i < map.gridSize().x; ++i) {
            const MapCell& cell = *map.cells()[i][j];
            char c = letterOfKind(cell.kind);
            if (showOccupants) {
                // A wall hides a walker in the same cell, and a cell with only flyers keeps its
                // kind letter.
                if (cell.hasWall()) {
                    c = '#';
                } else if (cell.hasGroundMobile()) {
                    c = 'o';
                }
            }
            out += c;
        }
        out += '\n';
    }
    return out;
}

std::string GridText::costText(const CostGrid& costs) {
    std::string out;
    char buf[16];
    for (int j = 0; j < costs.rows(); ++j) {
        for (int i = 0; i < costs.columns(); ++i) {
            // "%5d" sets a minimum width: -300 becomes " -300", while a value of six characters
            // pushes the rest of its line to the right.
            std::snprintf(buf, sizeof buf, "%5d", costs[i][j]);
            out += buf;
        }
        out += '\n';
    }
    return out;
}

}  // namespace brast::lvld
