/*
 * Turns the art model into package files, giving the same bytes for the same model. For one
 * package and width, closure picks the symbols, manifest writes them as JSON with lengths
 * multiplied by the scale of that width, and container puts an index with hashes in front.
 * writeAll runs this chain over the library, replaces only files whose bytes changed, and then
 * deletes package files that the run did not produce. Faults in the art surface as
 * std::runtime_error and stop the run, leaving the files already put in place.
 */
#include "gen/assetgen/PackageWriter.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/assets/PackageFormat.hpp"
#include "utils/Sha256.hpp"

namespace tools::assetgen {

using json = nlohmann::ordered_json;

namespace {

// The shortest text that reads back as the same number.
std::string numberText(double v) {
    // Tries 1 to 17 significant digits and stops at the first text that strtod reads back exactly;
    // 17 are enough for any finite double. 1234.5 needs five. "%g" may choose exponent form, so
    // 1000 becomes "1e+03" and a reader has to accept that.
    char buf[64];
    for (int prec = 1; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// Rounds to four decimals, so 0.123456 becomes 0.1235. A tiny negative such as -0.00001 rounds to
// minus zero, which compares equal to 0 and is replaced by plain 0.0.
double tidy(double v) {
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

// Only the translation is multiplied by s. The other four entries are ratios, and the content they
// act on has its own lengths scaled already, so scaling them too would shrink it twice.
json matrixJson(const Matrix& m, double s) {
    return json::array({tidy(m.a), tidy(m.b), tidy(m.c), tidy(m.d), tidy(m.tx * s), tidy(m.ty * s)});
}

// A shape as one text: commands separated by ';', words by spaces (read fast by the loader).
std::string shapeText(const std::vector<ShapeCmd>& cmds, double s) {
    std::string out;
    for (const auto& c : cmds) {
        if (!out.empty()) out += ';';
        out += c.op;
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            double v = c.args[i];
            const bool isColour = (c.op == "fill" && i == 0) || (c.op == "line" && i == 1);
            const bool isLength = !(c.op == "fill") && !(c.op == "line" && i != 0);
            out += ' ';
            if (isColour)
                out += std::to_string(static_cast<std::uint32_t>(v));
            else
                out += numberText(isLength ? tidy(v * s) : tidy(v));
        }
    }
    return out;
}

// Writes just the keys that the filter type uses: a blur has no colour, alpha or strength, and
// only a shadow has distance and angle. Blur sizes and distance are lengths and follow the scale.
json filterJson(const Filter& f, double s) {
    json j = {{"type", f.type}, {"blurX", tidy(f.blurX * s)}, {"blurY", tidy(f.blurY * s)}};
    if (f.type != "blur") {
        j["color"] = f.colour;
        j["alpha"] = tidy(f.alpha);
        j["strength"] = tidy(f.strength);
    }
    if (f.type == "shadow") {
        j["distance"] = tidy(f.distance * s);
        j["angle"] = tidy(f.angle);
    }
    if (f.inner) j["inner"] = true;
    return j;
}

// Linear interpolation between keys, which must be sorted by frame. Before the first key and after
// the last the end value holds; without keys the caller's neutral value comes back. Keys (1, 0)
// and (11, 20) give 10 at frame 6. Two keys on one frame make a jump: the earlier value counts on
// that frame, the later one starts the next stretch.
double sampleKeys(const std::vector<std::pair<int, double>>& keys, int frame, double dflt) {
    if (keys.empty()) return dflt;
    if (frame <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (frame <= keys[i].first) {
            const auto& [f0, v0] = keys[i - 1];
            const auto& [f1, v1] = keys[i];
            return f1 == f0 ? v1 : v0 + (v1 - v0) * (frame - f0) / static_cast<double>(f1 - f0);
        }
    return keys.back().second;
}

// Builds the JSON of one child: its content by kind, its frame range, then its motion and look.
// Tint, filters, an identity matrix, an alpha of 1 and visibility are left out when they say
// nothing new, so a reader must assume those defaults.
json childJson(const Placement& p, int frames, double s) {
    json j;
    switch (p.kind) {
        case Placement::Kind::Symbol:
            j["kind"] = "symbol";
            j["symbol"] = p.symbol;
            break;
        case Placement::Kind::Shape:
            j["kind"] = "shape";
            j["shape"] = shapeText(p.shape, s);
            break;
        case Placement::Kind::Text: {
            j["kind"] = "text";
            const auto& t = p.text;
            j["text"] = {{"x", tidy(t.x * s)},      {"y", tidy(t.y * s)},       {"width", tidy(t.w * s)},
                         {"height", tidy(t.h * s)}, {"size", tidy(t.size * s)}, {"color", t.colour},
                         {"bold", t.bold},          {"align", t.align},         {"font", t.font},
                         {"input", t.input},        {"multiline", t.multiline}, {"wordWrap", t.wrap},
                         {"text", t.text}};
            break;
        }
        case Placement::Kind::Image:
            j["kind"] = "image";
            j["image"] = p.image;
            break;
    }
    if (!p.name.empty()) j["name"] = p.name;
    // A last frame of 0 or less means "to the end of the timeline". The check below also ensures
    // that the sampling loop yields at least one matrix, which the later reads of ms[0] and as[0]
    // rely on.
    const int first = p.first, last = p.last > 0 ? p.last : frames;
    if (first > frames || last < first)
        throw std::runtime_error("child '" + p.name + "' lies outside its timeline");
    j["first"] = first;
    j["last"] = last;

    std::vector<Matrix> ms;
    std::vector<double> as;
    // Ready-made frame matrices replace the position, scale, rotation, alpha and animations of the
    // placement altogether. frameAlpha needs one entry per matrix, because both lists are compared
    // by the same index below.
    if (!p.frameMatrices.empty()) {
        ms = p.frameMatrices;
        as = p.frameAlpha;
    } else {
        for (int f = first; f <= last; ++f) {
            double x = p.x, y = p.y, sx = p.sx, sy = p.sy, rot = p.rot, alpha = p.alpha;
            // Position and rotation tracks add to the placement's own value, scale and alpha
            // tracks multiply it; hence the neutral values 0 and 1. With p.x = 100 a key of 20
            // gives 120, with p.alpha = 0.5 a key of 0.5 gives 0.25. Each track starts from the
            // placement again, so of two tracks for one property the later wins.
            for (const auto& a : p.anims) {
                if (a.prop == "x")
                    x = p.x + sampleKeys(a.keys, f, 0);
                else if (a.prop == "y")
                    y = p.y + sampleKeys(a.keys, f, 0);
                else if (a.prop == "rot")
                    rot = p.rot + sampleKeys(a.keys, f, 0);
                else if (a.prop == "sx")
                    sx = p.sx * sampleKeys(a.keys, f, 1);
                else if (a.prop == "sy")
                    sy = p.sy * sampleKeys(a.keys, f, 1);
                else if (a.prop == "scale") {
                    sx = p.sx * sampleKeys(a.keys, f, 1);
                    sy = p.sy * sampleKeys(a.keys, f, 1);
                } else if (a.prop == "alpha")
                    alpha = p.alpha * sampleKeys(a.keys, f, 1);
            }
            ms.push_back(Matrix::compose(x, y, sx, sy, rot));
            as.push_back(alpha);
        }
    }
    // A value that holds over the whole range is stored once instead of per frame. The comparison
    // uses the exact values before rounding and scaling, and a single frame counts as constant.
    bool sameM = true, sameA = true;
    for (std::size_t i = 1; i < ms.size(); ++i) {
        sameM = sameM && ms[i] == ms[0];
        sameA = sameA && as[i] == as[0];
    }
    if (sameM) {
        if (!(ms[0] == Matrix{})) j["matrix"] = matrixJson(ms[0], s);
    } else {
        // Per-frame lists are long: they are kept as one text of numbers, six per frame, read much faster.
        std::string text;
        for (const auto& m : ms)
            for (const auto& v : matrixJson(m, s)) {
                if (!text.empty()) text += ' ';
                text += numberText(v.get<double>());
            }
        j["matrices"] = std::move(text);
    }
    if (sameA) {
        if (as[0] != 1) j["alpha"] = tidy(as[0]);
    } else {
        std::string text;
        for (double a : as) {
            if (!text.empty()) text += ' ';
            text += numberText(tidy(a));
        }
        j["alphas"] = std::move(text);
    }
    // Tint numbers are rounded but not scaled, unlike the filters after them, which hold lengths.
    if (p.tint) {
        json c = json::array();
        for (double v : *p.tint) c.push_back(tidy(v));
        j["color"] = std::move(c);
    }
    if (!p.filters.empty()) {
        json fs = json::array();
        for (const auto& f : p.filters) fs.push_back(filterJson(f, s));
        j["filters"] = std::move(fs);
    }
    if (!p.visible) j["visible"] = false;
    return j;
}

}  // namespace

// An empty digest is the failure sign of the hash helper; throwing here keeps a blank hash out of
// the index.
std::string PackageWriter::sha256Hex(const std::string& bytes) {
    std::string digest = utils::sha256Hex(bytes);
    if (digest.empty()) throw std::runtime_error("SHA-256 failed");
    return digest;
}

std::vector<std::string> PackageWriter::closure(const std::string& package) const {
    // Every symbol of the package, and every symbol of another package that one of them places, in the order
    // in which the sources made them. Cycles are refused: a symbol cannot contain itself.
    std::set<std::string> needed, onStack;
    // Depth-first walk: onStack holds the ids on the current path, needed those already finished.
    // Meeting an id again on the same path is a cycle, while reaching it through two different
    // parents is fine and costs one visit.
    std::function<void(const std::string&)> visit = [&](const std::string& id) {
        if (onStack.count(id)) throw std::runtime_error("symbol " + id + " contains itself");
        if (needed.count(id)) return;
        auto it = lib_.symbols.find(id);
        if (it == lib_.symbols.end())
            throw std::runtime_error("symbol " + id + " is placed but never defined");
        onStack.insert(id);
        const auto& s = *it->second;
        for (const auto& c : s.children)
            if (c.kind == Placement::Kind::Symbol) visit(c.symbol);
        // Children of states count like those on the timeline, so a symbol that only a state
        // places still gets into the package.
        for (const auto& [st, list] : s.states)
            for (const auto& c : list)
                if (c.kind == Placement::Kind::Symbol) visit(c.symbol);
        onStack.erase(id);
        needed.insert(id);
    };
    for (const auto& id : lib_.order)
        if (lib_.symbols.at(id)->package == package) visit(id);
    std::vector<std::string> out;
    // The set is sorted by id, so a second pass over lib_.order restores the order of definition.
    for (const auto& id : lib_.order)
        if (needed.count(id)) out.push_back(id);
    return out;
}

std::string PackageWriter::manifest(const std::string& package, int width) const {
    // The cast avoids integer division: width 1024 against the reference of 2048 gives 0.5, not 0.
    const double s = static_cast<double>(width) / platform::package::kReferenceWidth;
    json symbols = json::array();
    for (const auto& id : closure(package)) {
        const Symbol& sym = *lib_.symbols.at(id);
        json j;
        j["id"] = sym.id;
        if (sym.exported) j["class"] = sym.id;
        // A symbol that closure pulled in from another package is written out in full here as well
        // and marked as shared.
        if (sym.package != package) j["shared"] = true;
        j["base"] = sym.base;
        j["frames"] = sym.frames;
        if (!sym.labels.empty()) j["labels"] = sym.labels;
        json children = json::array();
        try {
            for (const auto& c : sym.children) children.push_back(childJson(c, sym.frames, s));
            j["children"] = std::move(children);
            if (!sym.states.empty()) {
                json st = json::object();
                for (const auto& [name, list] : sym.states) {
                    json arr = json::array();
                    // A state is a timeline of one frame, so childJson refuses a child that starts
                    // after frame 1.
                    for (const auto& c : list) arr.push_back(childJson(c, 1, s));
                    st[name] = std::move(arr);
                }
                j["states"] = std::move(st);
            }
        } catch (const std::runtime_error& e) {
            // childJson knows only the child's name; the symbol id is added here so that the
            // message leads to the source.
            throw std::runtime_error("symbol " + sym.id + ": " + e.what());
        }
        symbols.push_back(std::move(j));
    }
    json m = {{"format", platform::package::kManifestFormat},
              {"package", package},
              {"width", width},
              {"scale", s},
              {"symbols", std::move(symbols)}};
    try {
        return m.dump(-1, ' ', false, json::error_handler_t::strict);
    } catch (const json::exception& e) {
        // Every text is checked as it is read; this only names the package should one still slip through.
        throw std::runtime_error("package " + package + ": " + e.what());
    }
}

// Layout: the magic line, the index tag with the byte length and hash of the index, a newline, the
// index, then the manifest. Offsets count from the start of the payload, not of the file, so the
// header can grow without changing them. The index has to be complete before the header, which
// holds its size and hash.
std::string PackageWriter::container(const std::string& package, int width, const std::string& manifestText) {
    json index = {{"package", package},
                  {"width", width},
                  {"files", json::array({{{"name", std::string(platform::package::kManifestFile)},
                                          {"offset", 0},
                                          {"size", manifestText.size()},
                                          {"sha256", sha256Hex(manifestText)}}})}};
    const std::string indexText = index.dump();
    std::string out(platform::package::kMagicLine);
    out += std::string(platform::package::kIndexTag) + std::to_string(indexText.size()) + " " +
           sha256Hex(indexText) + "\n";
    out += indexText;
    out += manifestText;
    return out;
}

int PackageWriter::writeAll(const std::filesystem::path& outDir, const std::vector<int>& widths) const {
    namespace fs = std::filesystem;
    int written = 0;
    auto put = [&](const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        if (fs::exists(file)) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            if (ss.str() == bytes) return;  // unchanged: keep its date, so nothing downstream rebuilds
        }
        // The bytes go to a temporary file in the same folder and are then renamed, so an
        // interrupted write leaves no half package under the real name. The inner block closes the
        // stream before the rename.
        const fs::path tmp = file.string() + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) throw std::runtime_error(tmp.string() + ": cannot be written");
        }
        fs::rename(tmp, file);
        ++written;
    };
    // Holds the paths of this run, including those whose bytes were unchanged; the sweep below
    // spares exactly these. Paths are compared by their text, so both places must build them from
    // outDir in the same way.
    std::set<fs::path> produced;
    for (const auto& name : lib_.packageOrder) {
        const auto& info = lib_.packages.at(name);
        const std::string fileName = name + std::string(platform::package::kExtension);
        if (info.outsideVersionFolder) {
            // Packages outside the width folders are drawn at the reference width.
            const int w = platform::package::kReferenceWidth;
            put(outDir / fileName, container(name, w, manifest(name, w)));
            produced.insert(outDir / fileName);
        } else {
            for (int w : widths) {
                const fs::path file = outDir / ("version_" + std::to_string(w)) / fileName;
                put(file, container(name, w, manifest(name, w)));
                produced.insert(file);
            }
        }
    }
    // Packages whose sources are gone must not linger in the build tree.
    std::vector<fs::path> dirs = {outDir};
    // Only outDir itself and the folders of the given widths are swept. Package files that
    // something else wrote into them are deleted too, so another writer sharing a folder must run
    // after this one. A folder that does not exist just sets ec and is passed over.
    for (int w : widths) dirs.push_back(outDir / ("version_" + std::to_string(w)));
    for (const auto& d : dirs) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(d, ec))
            if (e.path().extension() == platform::package::kExtension && !produced.count(e.path()))
                fs::remove(e.path(), ec);
    }
    return written;
}

}  // namespace tools::assetgen
