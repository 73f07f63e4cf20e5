#include "gen/assetgen/MapWriter.hpp"

#include <map>
#include <stdexcept>

namespace tools::assetgen {

namespace {

const std::string kWorld = "com.quorl.brast.parseid.";
const std::string kWave = "com.quorl.brast.parseid.wave.MonsterFake_";

ShapeCmd cmd(std::string op, std::vector<double> args) {
    return ShapeCmd{std::move(op), std::move(args)};
}

// Ground colours of the background picture; pre-placed buildings and tutorial cells stand on grass. The
// road border is the paler verge beside the road: towers stand there, and walkers keep to the road.
std::uint32_t groundColour(const std::string& kind) {
    static const std::map<std::string, std::uint32_t> colours = {
        {"RoadCenter", 0xd7b47c},    {"RoadBorder", 0xa8c45e},      {"Blocked", 0x6b6b5a},
        {"BlockedRivage", 0x4f83a8}, {"Start", 0xd9695f},           {"StartNoFlying", 0xc98a5a},
        {"Goal", 0x5b8fd6},          {"UnbuildableOnly", 0x9c8c6e}, {"UnbuildableWallOnly", 0xa9b27a}};
    auto it = colours.find(kind);
    return it == colours.end() ? 0x8bc34a : it->second;
}

// A marker's colour from its kind's name, so that each kind reads apart in the editor view.
std::uint32_t markerColour(const std::string& kind) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : kind) h = (h ^ c) * 16777619u;
    return 0x404040 | (h & 0xbfbfbf);
}

Placement valueField(const std::string& name, const std::string& text, double y) {
    Placement p;
    p.kind = Placement::Kind::Text;
    p.name = name;
    p.text.x = 0;
    p.text.y = 0;
    p.text.w = 300;
    p.text.h = 36;
    p.text.size = 24;
    p.text.text = text;
    p.y = y;
    p.visible = false;  // data for the map reader, never shown
    return p;
}

}  // namespace

void MapWriter::ensurePackage(const std::string& name, bool outside) {
    auto& info = lib_.packages[name];
    if (info.name.empty()) {
        lib_.packageOrder.push_back(name);
        info.name = name;
        info.outsideVersionFolder = outside;
    }
}

void MapWriter::writeMarkers() {
    ensurePackage(kMapPackage, true);
    for (const auto& kind : MapSource::monsterKinds()) {
        if (lib_.symbols.count(kWave + kind)) continue;
        Symbol s;
        s.id = kWave + kind;
        s.exported = true;
        s.base = "container";
        s.package = kMapPackage;
        const std::uint32_t c = markerColour(kind);
        s.children.push_back(
            Families::shapeChild({cmd("line", {2, 0x202020, 1}), cmd("fill", {static_cast<double>(c), 1}),
                                  cmd("circle", {0, 0, 18})}));
        Placement label;
        label.kind = Placement::Kind::Text;
        label.text.x = -18;
        label.text.y = -12;
        label.text.w = 36;
        label.text.h = 24;
        label.text.size = 16;
        label.text.bold = true;
        label.text.align = "center";
        label.text.colour = 0xffffff;
        label.text.text = kind.substr(0, 2);
        s.children.push_back(std::move(label));
        lib_.add(std::move(s));
    }
}

std::string MapWriter::startGroup(const MapStart& start) {
    std::vector<Placement> waves;
    for (std::size_t k = 0; k < start.waves.size(); ++k) {
        std::vector<Placement> markers;
        for (const auto& sp : start.waves[k])
            markers.push_back(Families::placed("", kWave + sp.kind, -sp.tick / kTicksPerPixel, 0));
        Placement w = Families::placed("mcWave_" + std::to_string(k + 1),
                                       fam_.internalGroup(kMapPackage, std::move(markers)), 0,
                                       -static_cast<double>(k) * kWaveStep);
        waves.push_back(std::move(w));
    }
    return fam_.internalGroup(kMapPackage, std::move(waves));
}

void MapWriter::write(const MapDef& map) {
    ensurePackage(kMapPackage, true);
    const std::string n = std::to_string(map.number);
    const std::string gfx = "map_" + n + "_gfx";
    ensurePackage(gfx, false);
    auto refuse = [&](const std::string& msg) { throw std::runtime_error(map.file + ": " + msg); };
    for (const std::string& id : {kWorld + "Map_" + n, kWorld + "MapContainer_content" + n})
        if (lib_.symbols.count(id)) refuse("symbol " + id + " is also defined by an art source");

    // The cell layer: one cell symbol per cell, column by column, each column from the top; the clip of cell
    // (i, j) has its origin at ((i - 1) x 106, (j - 0.5) x 96).
    std::vector<Placement> cells;
    for (int i = 0; i < map.columns; ++i)
        for (int j = 0; j < map.rows; ++j) {
            const std::string sym = kWorld + "CaseMap_" + map.kinds[i][j];
            if (!lib_.symbols.count(sym)) refuse("the cell symbol " + sym + " is drawn by no art source");
            cells.push_back(
                Families::placed(map.names[i][j], sym, (i - 1) * kCellWidth, (j - 0.5) * kCellHeight));
        }

    Symbol m;
    m.id = kWorld + "Map_" + n;
    m.exported = true;
    m.base = "container";
    m.package = kMapPackage;
    m.children.push_back(Families::placed("mcCases", fam_.internalGroup(kMapPackage, std::move(cells))));

    // The wave layout: one container per start, inside its start cell (column = floor(x / 106 + 1),
    // row = floor(y / 96 + 0.5), both taken at the middle of their span).
    bool anyWaves = false;
    for (const auto& s : map.starts) anyWaves = anyWaves || !s.waves.empty();
    if (anyWaves) {
        std::vector<Placement> starts;
        for (std::size_t k = 0; k < map.starts.size(); ++k) {
            const MapStart& s = map.starts[k];
            starts.push_back(Families::placed("mcStart" + std::to_string(k + 1), startGroup(s),
                                              (s.column - 0.5) * kCellWidth, s.row * kCellHeight));
        }
        m.children.push_back(Families::placed("mcWaves", fam_.internalGroup(kMapPackage, std::move(starts))));
    }

    // The ballista stands at the centre of its cell.
    if (map.ballista) {
        const auto [c, r] = *map.ballista;
        auto clip = fam_.internalGroup(
            kMapPackage,
            {Families::shapeChild(
                {cmd("line", {3, 0x5d4037, 1}), cmd("fill", {0xa1887f, 1}), cmd("circle", {0, 0, 22})})},
            1, "clip");
        Placement b = Families::placed("mcBaliste", clip, (c - 0.5) * kCellWidth, (r - 0.5) * kCellHeight);
        b.visible = false;
        m.children.push_back(std::move(b));
    }

    double y = -200;
    for (const auto& [field, text] : map.values) {
        m.children.push_back(valueField(field, text, y));
        y -= 40;
    }
    lib_.add(std::move(m));

    // The background: the ground of every cell, then the decor standing on its cells. Each ground square
    // covers its cell as the game's grid has it, like the cell clips: x from (i - 1) x 106, y from
    // (j - 0.5) x 96; a decor's foot stands at the middle of its cell.
    // A rock backdrop one cell wider on every side, so that no screen edge shows past the last column or row.
    std::vector<ShapeCmd> ground;
    ground.push_back(cmd("noline", {}));
    ground.push_back(cmd("fill", {static_cast<double>(groundColour("Blocked")), 1}));
    ground.push_back(cmd("rect", {-2 * kCellWidth, -1.5 * kCellHeight, (map.columns + 2) * kCellWidth,
                                  (map.rows + 2) * kCellHeight}));
    for (int i = 0; i < map.columns; ++i)
        for (int j = 0; j < map.rows; ++j) {
            ground.push_back(cmd("fill", {static_cast<double>(groundColour(map.ground[i][j])), 1}));
            ground.push_back(
                cmd("rect", {(i - 1) * kCellWidth, (j - 0.5) * kCellHeight, kCellWidth, kCellHeight}));
        }
    ground.push_back(cmd("line", {1, 0x000000, 0.12}));
    ground.push_back(cmd("nofill", {}));
    for (int i = 0; i < map.columns; ++i)
        for (int j = 0; j < map.rows; ++j)
            ground.push_back(
                cmd("rect", {(i - 1) * kCellWidth, (j - 0.5) * kCellHeight, kCellWidth, kCellHeight}));
    Symbol bg;
    bg.id = kWorld + "MapContainer_content" + n;
    bg.exported = true;
    bg.base = "container";
    bg.package = gfx;
    bg.children.push_back(Families::shapeChild(std::move(ground)));
    for (const auto& d : map.decor) {
        auto it = lib_.symbols.find(d.symbol);
        if (it == lib_.symbols.end())
            throw std::runtime_error(map.file + ":" + std::to_string(d.line) + ": decor symbol " + d.symbol +
                                     " is drawn by no art source");
        if (it->second->base != "container" && it->second->base != "clip")
            throw std::runtime_error(map.file + ":" + std::to_string(d.line) + ": decor symbol " + d.symbol +
                                     " is a " + it->second->base + ", not a container");
        if (lib_.packages.at(it->second->package).outsideVersionFolder)
            throw std::runtime_error(map.file + ":" + std::to_string(d.line) + ": decor symbol " + d.symbol +
                                     " lies in a package drawn at one width only");
        bg.children.push_back(
            Families::placed("", d.symbol, (d.column - 0.5) * kCellWidth, d.row * kCellHeight));
    }
    lib_.add(std::move(bg));
}

}  // namespace tools::assetgen
