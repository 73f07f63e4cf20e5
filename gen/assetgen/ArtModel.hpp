#pragma once
// The generator's in-memory model of the art: symbols with their timelines and placed children, as read
// from the source files and expanded from the family templates, in reference pixels of the 2048 layout.
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/PackageFormat.hpp"
#include "platform/assets/PackageNames.hpp"

namespace tools::assetgen {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // this ∘ other: first other, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static Matrix compose(double x, double y, double sx, double sy, double rotDeg) {
        const double r = rotDeg * M_PI / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        return {sx * cs, sx * sn, -sy * sn, sy * cs, x, y};
    }
    bool operator==(const Matrix&) const = default;
};

// One drawing command of a vector shape. Colours are 0xRRGGBB.
struct ShapeCmd {
    std::string op;  // fill nofill line noline rect rrect circle ellipse poly
    std::vector<double> args;
};

struct TextSpec {
    double x = 0, y = 0, w = 100, h = 30;
    double size = 24;
    std::uint32_t colour = 0xFFFFFF;
    bool bold = false, input = false, multiline = false, wrap = false;
    std::string align = "left";
    std::string font = "DejaVu Sans";
    std::string text;
};

struct Filter {
    std::string type;  // glow blur shadow
    std::uint32_t colour = 0;
    double alpha = 1, blurX = 4, blurY = 4, strength = 1, distance = 0, angle = 45;
    bool inner = false;
};

// A property animated over the frames of the timeline that holds the child: frame (1-based) -> value.
struct Anim {
    std::string prop;  // x y rot sx sy alpha
    std::vector<std::pair<int, double>> keys;
};

struct Placement {
    enum class Kind { Symbol, Shape, Text, Image };
    Kind kind = Kind::Symbol;
    std::string name;    // instance name, empty for unnamed children
    std::string symbol;  // Kind::Symbol: id of the placed symbol
    std::vector<ShapeCmd> shape;
    TextSpec text;
    std::string image;  // Kind::Image: file name inside the package
    double x = 0, y = 0, sx = 1, sy = 1, rot = 0, alpha = 1;
    std::optional<std::array<double, 8>> tint;  // colour transform: rm gm bm am ro go bo ao (offsets 0..255)
    std::vector<Filter> filters;
    bool visible = true;
    int first = 1, last = 0;  // frames on which the child is present; last 0 = to the end
    std::vector<Anim> anims;
    // Per-frame placement computed by a template (frame first..last); overrides x..rot and anims when set.
    std::vector<Matrix> frameMatrices;
    std::vector<double> frameAlpha;

    Matrix matrix() const { return Matrix::compose(x, y, sx, sy, rot); }
};

struct Symbol {
    std::string id;         // qualified name (dot form) for exported symbols, "#n" for internal ones
    bool exported = false;  // has a class of its own
    std::string base;       // base kind
    std::string package;
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<Placement> children;                       // bottom to top
    std::map<std::string, std::vector<Placement>> states;  // buttons: up over down hit
};

struct PackageInfo {
    std::string name;
    bool outsideVersionFolder = false;
};

struct Library {
    std::map<std::string, PackageInfo> packages;
    std::vector<std::string> packageOrder;
    std::map<std::string, std::shared_ptr<Symbol>> symbols;  // by id
    std::vector<std::string> order;                          // ids in the order of creation
    int nextInternal = 0;

    // Adds a symbol after checking its names against the loader's rules; a name the game would refuse,
    // or an id already taken, is a std::runtime_error (the source reader adds the file and line).
    std::shared_ptr<Symbol> add(Symbol s) {
        check(s);
        if (symbols.count(s.id)) throw std::runtime_error("symbol " + s.id + " is defined twice");
        auto p = std::make_shared<Symbol>(std::move(s));
        symbols[p->id] = p;
        order.push_back(p->id);
        return p;
    }
    std::string internalId() { return "#" + std::to_string(++nextInternal); }

    // The names of a symbol as the package reader checks them: its id (a dotted full name, or "#n"), its
    // frame labels, the instance names of its children and states, the symbols and images they name and
    // the texts they show.
    static void check(const Symbol& s) {
        namespace pk = platform::package;
        auto isId = [](const std::string& id) { return pk::isInternalId(id) || pk::isDottedName(id); };
        if (!isId(s.id)) throw std::runtime_error("bad symbol name '" + s.id + "'");
        const std::string in = "symbol " + s.id + ": ";
        if (!pk::isQualifiedName(s.base)) throw std::runtime_error(in + "bad base kind '" + s.base + "'");
        for (const auto& [label, frame] : s.labels)
            if (!pk::isLabel(label) || !pk::isUtf8(label))
                throw std::runtime_error(in + "bad label '" + label + "'");
        auto checkList = [&](const std::vector<Placement>& list) {
            // Two children of one name present on the same frame: code reaching the name would get
            // either.
            std::map<std::string, std::vector<std::pair<int, int>>> spans;
            for (const auto& c : list) {
                if (c.name.empty()) continue;
                const int first = c.first, last = c.last > 0 ? c.last : s.frames;
                for (const auto& [f, l] : spans[c.name])
                    if (first <= l && f <= last)
                        throw std::runtime_error(in + "two children are named '" + c.name + "'");
                spans[c.name].emplace_back(first, last);
            }
            for (const auto& c : list) {
                if (!c.name.empty() && !pk::isIdentifier(c.name))
                    throw std::runtime_error(in + "bad instance name '" + c.name + "'");
                if (c.kind == Placement::Kind::Symbol && !isId(c.symbol))
                    throw std::runtime_error(in + "places a symbol with a bad name '" + c.symbol + "'");
                if (c.kind == Placement::Kind::Image &&
                    (!pk::isSafeFileName(c.image) || c.image == pk::kManifestFile))
                    throw std::runtime_error(in + "bad image file name '" + c.image + "'");
                if (c.kind == Placement::Kind::Text) {
                    if (!pk::isTextAlign(c.text.align))
                        throw std::runtime_error(in + "unknown text alignment");
                    if (!pk::isUtf8(c.text.text) || !pk::isUtf8(c.text.font))
                        throw std::runtime_error(in + "text is not valid UTF-8");
                }
                for (const auto& f : c.filters)
                    if (f.type != "glow" && f.type != "blur" && f.type != "shadow")
                        throw std::runtime_error(in + "unknown filter '" + f.type + "'");
            }
        };
        checkList(s.children);
        for (const auto& [state, list] : s.states) {
            if (!pk::isButtonState(state))
                throw std::runtime_error(in + "unknown button state '" + state + "'");
            checkList(list);
        }
    }
};

}  // namespace tools::assetgen
