/*
 * Turns the bytes of a package into checked symbols, images and sounds, or throws a PackageError
 * that names the place at fault. fromFile reads the file for fromBytes, where readContainer checks
 * header, index and digests and maps file names to views into those bytes. parseManifest then
 * registers all symbol names, reads children and images, walks the nesting and takes the sounds,
 * in that order. The helpers above it share a Ctx, which carries the position for errors. The
 * views die with the bytes, so what the package keeps is copied or decoded before loading ends.
 */
#include "platform/assets/AssetPackage.hpp"

#include "utils/Sha256.hpp"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/assets/PackageError.hpp"
#include "platform/assets/PackageFormat.hpp"
#include "platform/assets/PackageNames.hpp"
#include "platform/display/ClassName.hpp"
#include "utils/BoundedJson.hpp"

namespace platform {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxSymbols = 200000;
using package::kMaxChildren;
using package::kMaxInstanceObjects;
using package::kMaxShapeCommands;
// Also bounds the per-frame lists of a child: with 10000 frames, a matrix for each frame comes to
// 60000 numbers.
constexpr int kMaxFrames = 10000;
// The limit for width and height alike. Its square, 67108864 pixels, is the budget below, so one
// image of the largest size uses up the whole package's share.
constexpr int kMaxImageSide = 8192;
// All the decoded images of one package together, in pixels: small PNG files can unpack to a lot.
constexpr std::uint64_t kMaxImagePixels = std::uint64_t{kMaxImageSide} * kMaxImageSide;
// How deep symbols may be placed inside symbols (how many objects one instance may make: see
// PackageFormat): a few lines of manifest must not make millions of display objects or nest without end.
constexpr int kMaxNesting = 64;

// The runtime's own base kinds. Any other base is a name (checked below) that the loading library must
// know: a base kind that code registered, or a code class.
const std::set<std::string, std::less<>> kBuiltinBases = {"container", "clip", "button", "text", "bitmap"};

using package::firstBadUtf8;
using package::isIdentifier;
using package::isQualifiedName;
using package::isSafeFileName;

// Digests are compared as text with what sha256Hex returns, so just one spelling is accepted: 64
// characters, lower case. A digest in upper case is refused here as malformed.
bool isHex64(std::string_view s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// True when a text anywhere in the value (key or string) holds the replacement character. Walks with a
// list of its own: the value may nest as deep as the file likes.
bool holdsReplacement(const nlohmann::json& value) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    // Holds pointers into the value, which stays unchanged during the walk. Taking from the back
    // makes this a depth-first search whose memory is on the heap, so deep nesting cannot exhaust
    // the call stack.
    std::vector<const nlohmann::json*> todo{&value};
    while (!todo.empty()) {
        const nlohmann::json* v = todo.back();
        todo.pop_back();
        if (v->is_string()) {
            if (v->get_ref<const std::string&>().find(kReplacement) != std::string::npos) return true;
        } else if (v->is_object()) {
            for (auto it = v->begin(); it != v->end(); ++it) {
                if (it.key().find(kReplacement) != std::string::npos) return true;
                todo.push_back(&it.value());
            }
        } else if (v->is_array()) {
            for (const auto& e : *v) todo.push_back(&e);
        }
    }
    return false;
}

// The symbol whose record holds the damaged bytes: the text is read again with the bad bytes replaced, and
// the symbol that then holds a replacement character is the one at fault.
std::string symbolWithBadText(std::string_view text) {
    std::string clean;
    std::size_t i = 0;
    while (i < text.size()) {
        // The offset found is relative to the rest of the text, not to its start. With a bad byte
        // at offset 2 of a five-byte text, the first two bytes are kept, the replacement is added,
        // i becomes 3 and the last two bytes follow.
        const auto bad = firstBadUtf8(text.substr(i));
        if (bad == std::string_view::npos) {
            clean.append(text.substr(i));
            break;
        }
        clean.append(text.substr(i, bad));
        clean += "\xEF\xBF\xBD";
        i += bad + 1;
    }
    try {
        // Read only to name the symbol, and walked without recursion; its nesting is not capped, so that
        // even a damaged record nested without end is named.
        const auto m = nlohmann::json::parse(clean);
        // at() throws when there is no "symbols" member, and value() throws when an id is not a
        // text. Both are json exceptions, so they end in the empty result below and the error is
        // then reported without a symbol.
        for (const auto& s : m.at("symbols")) {
            if (!s.is_object() || !holdsReplacement(s)) continue;
            std::string id = s.value("id", std::string("?"));
            for (auto& ch : id)
                if (static_cast<unsigned char>(ch) >= 0x80) ch = '?';
            return id;
        }
    } catch (const nlohmann::json::exception&) {
    }
    return "";
}

// Where a value is read: the package, its file, the symbol and the field (a path such as
// "children[2].filters[0].inner"), all named by the error when the value is refused. A field is a link to
// the context it lies in, so reading costs nothing; the path is only spelt out for an error. A context
// lives no longer than the one it lies in.
class Ctx {
  public:
    // Starts a chain at the top of a document or symbol. The three strings are kept by reference,
    // so callers must pass named strings that outlive the context; this is why an empty symbol is
    // passed as a local such as `none` and not as a literal.
    Ctx(const std::string& package, const std::string& file, const std::string& symbol)
        : package_(package), file_(file), symbol_(symbol) {}

    [[noreturn]] void fail(const std::string& msg) const {
        throw PackageError(package_, file_, symbol_, msg, field());
    }
    Ctx at(std::string_view key) const { return Ctx(*this, key, 0, false); }
    Ctx at(std::size_t index) const { return Ctx(*this, {}, index, true); }

    // Spells out the path by following the parents up to the starting context, which has no key of
    // its own and adds nothing. An error raised directly on a starting context therefore has an
    // empty field.
    std::string field() const {
        std::vector<const Ctx*> chain;
        for (const Ctx* c = this; c->parent_; c = c->parent_) chain.push_back(c);
        std::string path;
        // The links were collected from the innermost outwards, so they are read backwards. For
        // the links "children", 2, "matrix" the path grows from "children" to "children[2]" to
        // "children[2].matrix"; an index takes no point before it.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if ((*it)->isIndex_) {
                path += "[" + std::to_string((*it)->index_) + "]";
            } else {
                if (!path.empty()) path += '.';
                path += (*it)->key_;
            }
        }
        return path;
    }

  private:
    Ctx(const Ctx& parent, std::string_view key, std::size_t index, bool isIndex)
        : package_(parent.package_),
          file_(parent.file_),
          symbol_(parent.symbol_),
          parent_(&parent),
          key_(key),
          index_(index),
          isIndex_(isIndex) {}

    const std::string& package_;
    const std::string& file_;
    const std::string& symbol_;
    // Null marks the starting context. Otherwise it points at the context that at() was called on,
    // so a derived context must not be kept after that one is gone; a chained temporary such as
    // ctx.at(key).fail(...) lives long enough.
    const Ctx* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
};

// `what` is the wording for the message, while the place comes from the context. Callers can rely
// on a finite result, so matrices, sizes and filter values built from it start without infinities
// or NaN.
double number(const Ctx& ctx, const json& v, const char* what) {
    if (!v.is_number()) ctx.fail(std::string(what) + " is not a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) ctx.fail(std::string(what) + " is not a finite number");
    return d;
}

int integer(const Ctx& ctx, const json& v, const char* what, int lo, int hi) {
    if (!v.is_number_integer()) ctx.fail(std::string(what) + " is not a whole number");
    // Large unsigned values are refused before the conversion to a signed type. Without this,
    // 18446744073709551615 would turn into -1 and could pass a range that allows it. The cast of
    // hi relies on hi not being negative, which holds for the callers here.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
        ctx.fail(std::string(what) + " lies outside " + std::to_string(lo) + ".." + std::to_string(hi));
    const auto i = v.get<long long>();
    if (i < lo || i > hi)
        ctx.fail(std::string(what) + " lies outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(i);
}

std::uint32_t colour(const Ctx& ctx, const json& v) {
    // The parser stores a whole number from 0 as unsigned and a negative one as signed. The signed
    // case is looked at first, because -1 read as unsigned would be a huge number and would be
    // reported as out of range, not as negative.
    if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<long long>() < 0))
        ctx.fail("a colour is not a whole number from 0");
    const auto c = v.get<std::uint64_t>();
    if (c > 0xFFFFFFu) ctx.fail("a colour lies outside 0..0xFFFFFF");
    return static_cast<std::uint32_t>(c);
}

// For members that must be there. The error is raised on the object's own context, since a missing
// member has no place of its own, and the result is a reference into the parsed document, valid as
// long as that document.
const json& field(const Ctx& ctx, const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) ctx.fail(std::string("has no \"") + key + "\"");
    return *it;
}

// Optional members of an object, each checked for its kind; an absent member gives the default.
const json* member(const json& obj, const char* key) {
    // Null stands for an absent member and nothing else. A member written as JSON null is present,
    // so it goes on to the caller's kind check and is refused instead of taking the default.
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

double numberOf(const Ctx& ctx, const json& obj, const char* key, double dflt) {
    // The default is returned unchecked; the number check applies to a value that the manifest
    // gives.
    const json* v = member(obj, key);
    return v ? number(ctx.at(key), *v, key) : dflt;
}

bool flagOf(const Ctx& ctx, const json& obj, const char* key, bool dflt) {
    const json* v = member(obj, key);
    if (!v) return dflt;
    if (!v->is_boolean()) ctx.at(key).fail(std::string(key) + " is not true or false");
    return v->get<bool>();
}

std::string textOf(const Ctx& ctx, const json& obj, const char* key, const std::string& dflt) {
    const json* v = member(obj, key);
    if (!v) return dflt;
    if (!v->is_string()) ctx.at(key).fail(std::string(key) + " is not a text");
    return v->get<std::string>();
}

std::uint32_t colourOf(const Ctx& ctx, const json& obj, const char* key, std::uint32_t dflt) {
    const json* v = member(obj, key);
    return v ? colour(ctx.at(key), *v) : dflt;
}

// A text of exactly `count` finite numbers separated by spaces.
std::vector<double> numbersOf(const Ctx& ctx, const std::string& text, std::size_t count, const char* what) {
    std::vector<double> out;
    out.reserve(count);
    const char* p = text.data();
    const char* end = p + text.size();
    // Runs of spaces, also at the start and end, are skipped, so "1  2 " gives two numbers. An
    // empty text gives none and fails the count below unless `count` is 0.
    while (p < end) {
        while (p < end && *p == ' ') ++p;
        if (p == end) break;
        double v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        // from_chars stops at the first character it cannot use, so what follows a number must be
        // a space or the end: "1.5x" is refused, not read as 1.5. It also accepts words such as
        // "inf" and "nan", which the finite check turns away.
        if (ec != std::errc() || !std::isfinite(v) || (next < end && *next != ' '))
            ctx.fail(std::string("has ") + what + " that are not numbers");
        // Checked before the number is stored, so a text with far too many numbers stops at the
        // first one too many and the vector stays within its reserved size.
        if (out.size() == count) ctx.fail(std::string("has ") + what + " that do not match its frames");
        out.push_back(v);
        p = next;
    }
    if (out.size() != count) ctx.fail(std::string("has ") + what + " that do not match its frames");
    return out;
}

// Six numbers in the order a, b, c, d, tx, ty. The context gets the index of the element as well,
// so a bad tx in a child's "matrix" is reported at "matrix[4]".
Matrix matrixOf(const Ctx& ctx, const json& v) {
    if (!v.is_array() || v.size() != 6) ctx.fail("a matrix is not six numbers");
    return Matrix(number(ctx.at(0), v[0], "matrix a"), number(ctx.at(1), v[1], "matrix b"),
                  number(ctx.at(2), v[2], "matrix c"), number(ctx.at(3), v[3], "matrix d"),
                  number(ctx.at(4), v[4], "matrix tx"), number(ctx.at(5), v[5], "matrix ty"));
}

// One drawing command in the common form that both notations are brought to: the word and its
// numbers. The number of arguments is not checked until graphicsOf runs the command.
struct DrawCmd {
    std::string op;
    std::vector<double> args;
};

// Drawing commands come as a list of lists (["rect", 0, 0, 10, 10]) or, as the generator writes them, as
// one text: commands separated by ';', words by spaces ("fill 255 1;rect 0 0 10 10").
std::vector<DrawCmd> drawCommandsOf(const Ctx& ctx, const json& cmds) {
    std::vector<DrawCmd> out;
    if (cmds.is_string()) {
        const std::string& text = cmds.get_ref<const std::string&>();
        // The text form is limited by its length in bytes, the list form by its number of commands
        // further down.
        if (text.size() > 4'000'000) ctx.fail("has a shape that is too large");
        std::size_t pos = 0;
        while (pos < text.size()) {
            // In "fill 255 1;rect 0 0 10 10" the first ';' is at 10, so the first round reads
            // "fill" with 255 and 1 and the next starts at 11. After the last command pos passes
            // the end of the text. One ';' at the very end is allowed, since no round follows it;
            // two in a row make an empty command and are refused.
            std::size_t end = text.find(';', pos);
            if (end == std::string::npos) end = text.size();
            const char* p = text.data() + pos;
            const char* e = text.data() + end;
            const char* w = p;
            while (w < e && *w != ' ') ++w;
            DrawCmd c{std::string(p, w), {}};
            p = w;
            while (p < e) {
                // Here p stands on the space that ended the previous word. Just one space is
                // stepped over and from_chars skips none itself, so two spaces in a row, or a
                // space before ';', are refused. This is stricter than numbersOf.
                ++p;  // the space
                double v = 0;
                auto [next, ec] = std::from_chars(p, e, v);
                if (ec != std::errc() || !std::isfinite(v) || (next < e && *next != ' '))
                    ctx.fail("has a drawing command with an argument that is not a number");
                c.args.push_back(v);
                p = next;
            }
            if (c.op.empty()) ctx.fail("has an empty drawing command");
            out.push_back(std::move(c));
            // Text commands are returned without a look at their words; an unknown one is caught
            // by the last branch of graphicsOf.
            pos = end + 1;
        }
        return out;
    }
    if (!cmds.is_array() || cmds.size() > kMaxShapeCommands)
        ctx.fail("a shape is not a list of drawing commands");
    for (std::size_t r = 0; r < cmds.size(); ++r) {
        const json& row = cmds[r];
        const Ctx rctx = ctx.at(r);
        if (!row.is_array() || row.empty() || !row[0].is_string())
            rctx.fail("a drawing command is malformed");
        DrawCmd c{row[0].get<std::string>(), {}};
        // The words that graphicsOf understands. A new command has to be added in both places, or
        // the list form refuses it here; in return the error names the row at fault. The set is
        // static, so it is built once.
        static const std::set<std::string, std::less<>> known = {
            "fill", "nofill", "line", "noline", "rect", "rrect", "circle", "ellipse", "poly", "curve"};
        if (!known.count(c.op)) rctx.fail("unknown drawing command '" + c.op + "'");
        for (std::size_t i = 1; i < row.size(); ++i)
            c.args.push_back(number(rctx.at(i), row[i], "a drawing argument"));
        out.push_back(std::move(c));
    }
    return out;
}

std::uint32_t colourArg(const Ctx& ctx, double v) {
    // Drawing arguments are held as doubles, so a whole number is recognised by being equal to its
    // floor: 255 passes and 255.5 does not. The range is checked before the cast, because casting
    // a double that does not fit would be undefined.
    if (v < 0 || v > 0xFFFFFF || v != std::floor(v)) ctx.fail("a colour lies outside 0..0xFFFFFF");
    return static_cast<std::uint32_t>(v);
}

std::shared_ptr<const Graphics> graphicsOf(const Ctx& ctx, const json& cmds) {
    auto g = std::make_shared<Graphics>();
    // The current fill is remembered here and not given to the Graphics at once. Each drawn figure
    // then opens and closes a fill of its own, so "fill" applies to the figures after it until
    // "nofill" or another "fill", and separate figures do not run together into one filled path.
    bool filling = false;
    std::uint32_t fillColour = 0;
    double fillAlpha = 1;
    auto open = [&] {
        if (filling) g->beginFill(fillColour, fillAlpha);
    };
    auto close = [&] {
        if (filling) g->endFill();
    };
    for (const auto& cmd : drawCommandsOf(ctx, cmds)) {
        const std::string& op = cmd.op;
        const auto& a = cmd.args;
        const std::size_t n = a.size();
        auto need = [&](std::size_t k) {
            if (n != k) ctx.fail("drawing command '" + op + "' takes " + std::to_string(k) + " arguments");
        };
        if (op == "fill") {
            need(2);
            filling = true;
            fillColour = colourArg(ctx, a[0]);
            // An opacity outside 0..1 is pulled to the nearer end rather than refused, so 1.2
            // becomes 1. Colours are treated more strictly: a bad one fails the package.
            fillAlpha = std::clamp(a[1], 0.0, 1.0);
        } else if (op == "nofill") {
            need(0);
            filling = false;
        } else if (op == "line") {
            need(3);
            // Takes width, colour and opacity. A negative width becomes 0. Unlike the fill, the
            // line style goes straight to the Graphics and stays set until the next "line" or
            // "noline".
            g->lineStyle(std::max(0.0, a[0]), colourArg(ctx, a[1]), std::clamp(a[2], 0.0, 1.0));
        } else if (op == "noline") {
            need(0);
            g->lineStyle();
        } else if (op == "rect") {
            need(4);
            open();
            g->drawRect(a[0], a[1], a[2], a[3]);
            close();
        } else if (op == "rrect") {
            need(5);
            open();
            // The command gives one corner value, which is doubled and passed for both directions:
            // a 5 in the manifest arrives as 10 and 10.
            g->drawRoundRect(a[0], a[1], a[2], a[3], 2 * a[4], 2 * a[4]);
            close();
        } else if (op == "circle") {
            need(3);
            open();
            // A negative radius is taken as its size without the sign, so -8 draws the same circle
            // as 8.
            g->drawCircle(a[0], a[1], std::abs(a[2]));
            close();
        } else if (op == "ellipse") {
            need(4);
            open();
            g->drawEllipse(a[0], a[1], a[2], a[3]);
            close();
        } else if (op == "poly") {
            // At least two points, and a y for each x. The first pair is the starting point and
            // the loop draws a line to each of the others.
            if (n < 4 || n % 2 != 0) ctx.fail("drawing command 'poly' takes pairs of coordinates");
            open();
            g->moveTo(a[0], a[1]);
            for (std::size_t i = 2; i + 1 < n; i += 2) g->lineTo(a[i], a[i + 1]);
            // A filled polygon is led back to its first point, so its outline closes as well.
            // Without a fill the path stays open, which lets "poly" draw plain lines of several
            // segments.
            if (filling) g->lineTo(a[0], a[1]);
            close();
        } else if (op == "curve") {
            // The starting point takes 2 numbers and each curve 4 more, control point first and
            // end point second. So 6 and 10 arguments are accepted, while 8 leaves half a curve,
            // since (8 - 2) % 4 is 2, and is refused.
            if (n < 6 || (n - 2) % 4 != 0)
                ctx.fail("drawing command 'curve' takes a point and control/end pairs");
            open();
            g->moveTo(a[0], a[1]);
            for (std::size_t i = 2; i + 3 < n; i += 4) g->curveTo(a[i], a[i + 1], a[i + 2], a[i + 3]);
            close();
        } else {
            ctx.fail("unknown drawing command '" + op + "'");
        }
    }
    return g;
}

FilterList filtersOf(const Ctx& ctx, const json& v) {
    // The order of the list is kept in the result. More than 16 filters on one child is an error.
    if (!v.is_array() || v.size() > 16) ctx.fail("filters are not a short list");
    FilterList out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const json& f = v[i];
        const Ctx fctx = ctx.at(i);
        if (!f.is_object()) fctx.fail("a filter is not an object");
        // An absent type and an empty one both give the empty text, so one check covers the two. A
        // type that is not a text has already failed inside textOf.
        const std::string type = textOf(fctx, f, "type", "");
        if (type.empty()) fctx.at("type").fail("a filter has no type");
        // The second argument is the value used when the manifest leaves the member out. The
        // defaults differ between the kinds: blurX is 4 for a blur or a shadow and 6 for a glow.
        auto num = [&](const char* k, double d) { return numberOf(fctx, f, k, d); };
        if (type == "blur") {
            out.push_back(BlurFilter{num("blurX", 4), num("blurY", 4)});
        } else if (type == "glow") {
            GlowFilter g;
            g.color = colourOf(fctx, f, "color", 0xFF0000);
            g.alpha = num("alpha", 1);
            g.blurX = num("blurX", 6);
            g.blurY = num("blurY", 6);
            g.strength = num("strength", 2);
            g.inner = flagOf(fctx, f, "inner", false);
            out.push_back(g);
        } else if (type == "shadow") {
            DropShadowFilter d;
            d.color = colourOf(fctx, f, "color", 0);
            d.alpha = num("alpha", 1);
            d.blurX = num("blurX", 4);
            d.blurY = num("blurY", 4);
            d.strength = num("strength", 1);
            d.distance = num("distance", 4);
            d.angle = num("angle", 45);
            d.inner = flagOf(fctx, f, "inner", false);
            out.push_back(d);
        } else {
            fctx.at("type").fail("unknown filter '" + type + "'");
        }
    }
    return out;
}

// `pixelsLeft`: what the package's images may still unpack to; the image's pixels are taken from it.
std::shared_ptr<BitmapData> decodePng(const Ctx& ctx, std::string_view bytes, const std::string& name,
                                      std::uint64_t& pixelsLeft) {
    // The eight bytes are the signature that starts a PNG file. The length is tested first so that
    // memcmp does not read past a shorter input.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) != 0)
        ctx.fail("image " + name + " is not a PNG file");
    struct Reader {
        std::string_view data;
        std::size_t pos = 0;
    } reader{bytes};
    auto read = [](void* closure, unsigned char* out, unsigned int length) -> cairo_status_t {
        auto* r = static_cast<Reader*>(closure);
        // cairo asks for the file in pieces. Once a piece reaches past the end, the read error
        // goes into the status of the surface, so a PNG cut short ends in the "cannot be decoded"
        // error below.
        if (r->pos + length > r->data.size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, r->data.data() + r->pos, length);
        r->pos += length;
        return CAIRO_STATUS_SUCCESS;
    };
    // The header gives the size before anything is decoded: refuse huge images before cairo allocates.
    if (bytes.size() >= 24) {
        auto be32 = [&](std::size_t at) {
            return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
                   (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
                   (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
        };
        // A PNG starts with 8 bytes of signature, then 4 of length and 4 of type for its first
        // chunk, so the width is at byte 16 and the height at 20, both with the highest byte
        // first. Reading them takes the first 24 bytes.
        const std::uint32_t w = be32(16), h = be32(20);
        if (w > kMaxImageSide || h > kMaxImageSide) ctx.fail("image " + name + " is too large");
        if (std::uint64_t{w} * h > pixelsLeft)
            ctx.fail("image " + name + " makes the package's images too large");
        // Taken off before decoding. From the full budget of 67108864 pixels, an image of 1024 by
        // 1024 takes 1048576, so 64 of that size fit and the next one is refused.
        pixelsLeft -= std::uint64_t{w} * h;
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // cairo hands back a surface object even on failure, and it has to be released too. This
        // comes before fail(), which throws and would skip it.
        cairo_surface_destroy(s);
        ctx.fail("image " + name + " cannot be decoded");
    }
    // Pending drawing must be finished before the pixels are read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // The stride is the distance between rows in bytes and may be more than 4 * w, so each row is
    // located with it and not by counting pixels.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* px = cairo_image_surface_get_data(s);
    auto bmp = BitmapData::create(std::max(w, 1), std::max(h, 1), true, 0);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(px + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // cairo keeps premultiplied ARGB; BitmapData keeps it straight.
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Undoes the multiplication by alpha, rounding to the nearest: with a = 128 and c = 64
            // it computes (16320 + 64) / 128 = 128. A fully transparent pixel has no colour to
            // recover and would divide by zero, so it gives 0. The upper bound keeps a channel
            // larger than its alpha from spilling into the neighbouring bits.
            auto un = [&](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
            bmp->setPixel32(
                x, y, (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255));
        }
    }
    cairo_surface_destroy(s);
    return bmp;
}

}  // namespace

std::string AssetPackage::sha256Hex(std::string_view bytes) {
    return utils::sha256Hex(bytes);
}

// AssetLibrary::add asks this too: a base that is not built in must be a registered kind or a
// class registered by code before the package is accepted.
bool AssetPackage::isBuiltinBase(std::string_view base) {
    return kBuiltinBases.count(base) > 0;
}

std::shared_ptr<AssetPackage> AssetPackage::fromFile(const std::filesystem::path& file) {
    const std::string label = file.string();
    // The file name without its extension is the package name the index has to give, so a renamed
    // file is refused by readContainer. Until that name has been read, it also stands for the
    // package in errors.
    std::string expected = file.stem().string();
    std::error_code ec;
    // The form with an error code does not throw, so a missing file becomes a PackageError like
    // the other failures here.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw PackageError(expected, label, "", "cannot be read (" + ec.message() + ")");
    // Tested before the buffer is made, since the buffer takes the whole size at once.
    if (size > package::kMaxPackageBytes) throw PackageError(expected, label, "", "is too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PackageError(expected, label, "", "cannot be opened");
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // The file may have become shorter since its size was asked, or reading may have failed. The
    // rest of the buffer would then be zero bytes, so a short read is refused here.
    if (static_cast<std::size_t>(in.gcount()) != size)
        throw PackageError(expected, label, "", "cannot be read to its end");
    // `bytes` belongs to this call, and the views made from it are used up before fromBytes
    // returns.
    return fromBytes(bytes, label, expected);
}

// Reads, in this order, the fixed header line, a line with the length and digest of the index, the
// index as JSON, and the payload that holds the files. Returns the package name and fills `files`
// with views into `bytes`, which the caller must keep alive while using them. An empty
// expectedName skips the comparison with the file name.
std::string AssetPackage::readContainer(std::string_view bytes, const std::string& fileLabel,
                                        const std::string& expectedName,
                                        std::map<std::string, std::string_view>& files) {
    const std::string who = expectedName.empty() ? std::string("?") : expectedName;
    const std::string none;
    const Ctx ctx(who, fileLabel, none);
    if (bytes.size() > package::kMaxPackageBytes) ctx.fail("is too large");
    if (bytes.substr(0, package::kMagicLine.size()) != package::kMagicLine)
        ctx.fail("is not an asset package (bad header)");
    std::size_t pos = package::kMagicLine.size();
    const auto eol = bytes.find('\n', pos);
    // A line end far away means that this is no index line, so more than 100 characters count as
    // none at all.
    if (eol == std::string_view::npos || eol - pos > 100) ctx.fail("is truncated (no index line)");
    const std::string_view line = bytes.substr(pos, eol - pos);
    if (line.substr(0, package::kIndexTag.size()) != package::kIndexTag)
        ctx.fail("has a malformed index line");
    const std::string_view rest = line.substr(package::kIndexTag.size());
    const auto space = rest.find(' ');
    // At most nine digits are let through, so the length stays below 1000000000 and the sum in the
    // loop cannot overflow. A space at the very start would mean an empty number.
    if (space == std::string_view::npos || space == 0 || space > 9) ctx.fail("has a malformed index line");
    std::size_t indexLen = 0;
    for (char c : rest.substr(0, space)) {
        if (c < '0' || c > '9') ctx.fail("has a malformed index line");
        indexLen = indexLen * 10 + static_cast<std::size_t>(c - '0');
    }
    const std::string_view indexSha = rest.substr(space + 1);
    if (!isHex64(indexSha)) ctx.fail("has a malformed index digest");
    if (indexLen > package::kMaxIndexBytes) ctx.fail("has an index that is too large");
    pos = eol + 1;
    // pos is at most the size of the input, because the line end was found inside it, so the
    // subtraction cannot wrap below zero.
    if (bytes.size() - pos < indexLen) ctx.fail("is truncated (the index ends past the end of the file)");
    const std::string_view indexText = bytes.substr(pos, indexLen);
    // The digest is checked before the JSON is parsed, so damage inside the index is reported as a
    // failed check rather than as a syntax error somewhere in it.
    if (sha256Hex(indexText) != indexSha) ctx.fail("index fails its SHA-256 check");
    const std::string_view payload = bytes.substr(pos + indexLen);

    std::string indexError;
    auto parsedIndex = utils::BoundedJson::parse(indexText, indexError);
    if (!parsedIndex) ctx.fail("index " + indexError);
    const json& index = *parsedIndex;
    if (!index.is_object() || !index.contains("package") || !index["package"].is_string() ||
        !index.contains("files") || !index["files"].is_array())
        ctx.fail("index lacks its package name or file list");
    const std::string name = index["package"].get<std::string>();
    if (!isIdentifier(name)) ctx.fail("index gives a bad package name");
    if (!expectedName.empty() && name != expectedName)
        ctx.fail("holds the package '" + name + "', not the one its file name gives");
    // From here on errors carry the name read from the index. The earlier context had the expected
    // name, or "?" when there was none.
    const Ctx pctx(name, fileLabel, none);
    if (index["files"].size() > package::kMaxFiles) pctx.fail("lists too many files");

    for (const auto& f : index["files"]) {
        if (!f.is_object() || !f.contains("name") || !f["name"].is_string())
            pctx.fail("index lists a file without a name");
        const std::string fname = f["name"].get<std::string>();
        if (!isSafeFileName(fname)) pctx.fail("index lists a bad file name");
        // Errors about one file name it after the package file, separated by a colon. The text is
        // a local of the loop because the context refers to it.
        const std::string fileOf = fileLabel + ":" + fname;
        const Ctx fctx(name, fileOf, none);
        if (files.count(fname)) fctx.fail("is listed twice");
        if (!f.contains("offset") || !f["offset"].is_number_unsigned() || !f.contains("size") ||
            !f["size"].is_number_unsigned() || !f.contains("sha256") || !f["sha256"].is_string())
            fctx.fail("has no offset, size or SHA-256 in the index");
        const auto off = f["offset"].get<std::uint64_t>(), size = f["size"].get<std::uint64_t>();
        // Offsets count from the end of the index. The size is compared with what remains after
        // the offset, as adding the two could overflow: in a payload of 100 bytes, a file at 90
        // with size 20 is refused because 20 is more than the 10 left.
        if (off > payload.size() || size > payload.size() - off)
            fctx.fail("is truncated (it ends past the end of the package)");
        const std::string_view content = payload.substr(off, size);
        // The digest in the index is compared as it stands; one that is not 64 lower-case hex
        // digits cannot match and fails here as well.
        if (sha256Hex(content) != f["sha256"].get<std::string>()) fctx.fail("fails its SHA-256 check");
        files[fname] = content;
    }
    if (!files.count(std::string(package::kManifestFile))) pctx.fail("has no manifest.json");
    return name;
}

// Checks header, index and the digests of the listed files, and returns the package name, without
// reading the manifest. A package that passes can still be refused by fromBytes.
std::string AssetPackage::checkContainer(std::string_view bytes, const std::string& fileLabel,
                                         const std::string& expectedName) {
    std::map<std::string, std::string_view> files;
    return readContainer(bytes, fileLabel, expectedName, files);
}

std::shared_ptr<AssetPackage> AssetPackage::fromBytes(std::string_view bytes, const std::string& fileLabel,
                                                      const std::string& expectedName) {
    std::map<std::string, std::string_view> files;
    auto pkg = std::shared_ptr<AssetPackage>(new AssetPackage());
    // The name and file label are set before the manifest is read, since parseManifest compares
    // the one with the manifest and puts both into its errors. If anything throws, the half-filled
    // package is released with this pointer and does not reach the caller.
    pkg->name_ = readContainer(bytes, fileLabel, expectedName, files);
    pkg->file_ = fileLabel;
    pkg->readManifest(files.at(std::string(package::kManifestFile)), files);
    return pkg;
}

std::shared_ptr<AssetPackage> AssetPackage::fromManifest(std::string_view manifest,
                                                         const std::string& packageName) {
    auto pkg = std::shared_ptr<AssetPackage>(new AssetPackage());
    pkg->name_ = packageName;
    pkg->file_ = packageName + std::string(package::kExtension);
    // There are no files beside the manifest here, so one that places an image or lists a sound is
    // refused; shapes, texts and nested symbols work as usual.
    pkg->readManifest(manifest, {});
    return pkg;
}

void AssetPackage::readManifest(std::string_view text, const std::map<std::string, std::string_view>& files) {
    try {
        // A PackageError thrown inside passes through unchanged, keeping its symbol and field. The
        // handler below translates just the exceptions of the JSON library.
        parseManifest(text, files);
    } catch (const json::exception& e) {
        // Every value is read with its kind checked; should one still slip through, it is this package's
        // error all the same, never the game's.
        throw PackageError(name_, file_ + ":" + std::string(package::kManifestFile), "",
                           std::string("holds a value that cannot be read: ") + e.what());
    }
}

const AssetSymbol* AssetPackage::find(std::string_view name) const {
    // The index holds ids as written and class names in dotted form. The name is tried as given
    // first, which spares the conversion for dotted names, and then once more in dotted form. The
    // result belongs to the package.
    auto it = byId_.find(name);
    if (it != byId_.end()) return it->second;
    it = byId_.find(ClassName::toDotted(name));
    return it == byId_.end() ? nullptr : it->second;
}

void AssetPackage::parseManifest(std::string_view text,
                                 const std::map<std::string, std::string_view>& files) {
    const std::string file = file_ + ":" + std::string(package::kManifestFile);
    const std::string none;
    const Ctx ctx(name_, file, none);
    // Runs before the parser so that damaged text can be reported with the symbol that holds it,
    // and with the position of its first bad byte.
    if (auto bad = firstBadUtf8(text); bad != std::string_view::npos) {
        const std::string symbol = symbolWithBadText(text);
        Ctx(name_, file, symbol)
            .fail("holds text that is not valid UTF-8 (byte " + std::to_string(bad) + ")");
    }
    std::string parseError;
    // Must stay alive to the end of this function: `pending` and the references taken below point
    // into it.
    const auto parsed = utils::BoundedJson::parse(text, parseError);
    if (!parsed) ctx.fail(parseError);
    const json& m = *parsed;
    if (!m.is_object()) ctx.fail("is not a JSON object");
    // The range here just keeps the number sensible. Whether the format can be read is decided by
    // the comparison, which asks for one exact value.
    if (integer(ctx.at("format"), field(ctx, m, "format"), "format", 0, 1000) != package::kManifestFormat)
        ctx.at("format").fail("has a format this game does not read");
    const auto& pname = field(ctx, m, "package");
    if (!pname.is_string() || pname.get<std::string>() != name_)
        ctx.at("package").fail("names another package than its index");
    width_ = integer(ctx.at("width"), field(ctx, m, "width"), "width", 1, 100000);
    scale_ = number(ctx.at("scale"), field(ctx, m, "scale"), "scale");
    const auto& syms = field(ctx, m, "symbols");
    if (!syms.is_array()) ctx.at("symbols").fail("\"symbols\" is not a list");
    if (syms.size() > kMaxSymbols) ctx.at("symbols").fail("has too many symbols");

    // First pass: names, so that children can refer to symbols defined after them.
    const Ctx symbolsCtx = ctx.at("symbols");
    // Pairs each symbol with its JSON for the second pass. The pointers stay valid while symbols_
    // grows, because the vector moves its owning pointers and not the symbols themselves.
    std::vector<std::pair<AssetSymbol*, const json*>> pending;
    for (std::size_t n = 0; n < syms.size(); ++n) {
        const json& js = syms[n];
        const Ctx listed = symbolsCtx.at(n);
        if (!js.is_object()) listed.fail("lists a symbol that is not an object");
        const json* idv = member(js, "id");
        if (!idv || !idv->is_string()) listed.at("id").fail("lists a symbol without an id");
        auto sym = std::make_unique<AssetSymbol>();
        sym->id = idv->get<std::string>();
        // Refers to the id inside the symbol, not to a temporary. The symbol is allocated on its
        // own, so the reference also survives the move into symbols_ at the end of the loop.
        const Ctx sctx(name_, file, sym->id);
        if (!package::isInternalId(sym->id) && !isQualifiedName(sym->id))
            sctx.at("id").fail("has a bad name");
        if (const json* cls = member(js, "class")) {
            if (!cls->is_string() || !isQualifiedName(cls->get<std::string>()))
                sctx.at("class").fail("has a bad class name");
            sym->className = ClassName::toDotted(cls->get<std::string>());
        }
        // Ids and class names share one index, so an id may not equal the class of an earlier
        // symbol either. Both tests come before the entries are made, which lets a symbol have a
        // class equal to its own id.
        if (byId_.count(sym->id) || (!sym->className.empty() && byId_.count(sym->className)))
            sctx.fail("is defined twice");
        const auto& base = field(sctx, js, "base");
        if (!base.is_string()) sctx.at("base").fail("has no base kind");
        sym->base = base.get<std::string>();
        if (!isBuiltinBase(sym->base) && !isQualifiedName(sym->base))
            sctx.at("base").fail("has an unknown base kind '" + sym->base + "'");
        sym->shared = flagOf(sctx, js, "shared", false);
        const json* frames = member(js, "frames");
        // Read in the first pass because labels and children are checked against it in the second.
        // Without the member a symbol has one frame.
        sym->frames = frames ? integer(sctx.at("frames"), *frames, "frames", 1, kMaxFrames) : 1;
        // Lets AssetLibrary find the package again from the symbol alone, as its create and
        // populate do.
        sym->package = name_;
        byId_[sym->id] = sym.get();
        if (!sym->className.empty()) byId_[sym->className] = sym.get();
        pending.emplace_back(sym.get(), &js);
        symbols_.push_back(std::move(sym));
    }

    // Images decoded so far, by file name. Children that place the same file share one bitmap, and
    // its pixels are taken from the budget once.
    std::map<std::string, std::shared_ptr<BitmapData>> images;
    std::uint64_t pixelsLeft = kMaxImagePixels;
    for (auto& [sym, jsp] : pending) {
        const json& js = *jsp;
        const Ctx sctx(name_, file, sym->id);
        if (const json* labels = member(js, "labels")) {
            const Ctx lctx = sctx.at("labels");
            if (!labels->is_object()) lctx.fail("has malformed labels");
            for (const auto& [label, frame] : labels->items()) {
                if (!package::isLabel(label)) lctx.fail("has a bad label");
                // Frames count from 1, so a label in a symbol of 10 frames may stand on 1 to 10.
                sym->labels.emplace_back(label,
                                         integer(lctx.at(label), frame, "a label's frame", 1, sym->frames));
            }
        }
        // Used for the children of a symbol with its own frame count, and for the list of a button
        // state with a count of 1. The order of the list is kept, and AssetLibrary places the
        // children in that order.
        auto readChildren = [&](const Ctx& listCtx, const json& list, int frames,
                                std::vector<AssetChild>& out) {
            if (!list.is_array()) listCtx.fail("has a child list that is not a list");
            if (list.size() > kMaxChildren) listCtx.fail("has too many children");
            for (std::size_t n = 0; n < list.size(); ++n) {
                const json& jc = list[n];
                const Ctx cctx = listCtx.at(n);
                if (!jc.is_object()) cctx.fail("has a malformed child");
                AssetChild c;
                const auto& kind = field(cctx, jc, "kind");
                if (!kind.is_string()) cctx.at("kind").fail("has a child whose kind is not a text");
                const std::string k = kind.get<std::string>();
                if (const json* name = member(jc, "name")) {
                    if (!name->is_string() || !isIdentifier(name->get<std::string>()))
                        cctx.at("name").fail("has a child with a bad instance name");
                    c.name = name->get<std::string>();
                }
                if (k == "symbol") {
                    c.kind = AssetChild::Kind::Symbol;
                    const auto& ref = field(cctx, jc, "symbol");
                    if (!ref.is_string()) cctx.at("symbol").fail("places a symbol without a name");
                    // Works for symbols listed further down as well, because the first pass has
                    // entered all names. A symbol that leads back to itself is accepted at this
                    // point and found by the walk below.
                    c.symbol = find(ref.get<std::string>());
                    if (!c.symbol)
                        cctx.at("symbol").fail("places " + ref.get<std::string>() +
                                               ", which the package does not hold");
                } else if (k == "shape") {
                    c.kind = AssetChild::Kind::Shape;
                    c.graphics = graphicsOf(cctx.at("shape"), field(cctx, jc, "shape"));
                } else if (k == "text") {
                    c.kind = AssetChild::Kind::Text;
                    const auto& t = field(cctx, jc, "text");
                    const Ctx tctx = cctx.at("text");
                    if (!t.is_object()) tctx.fail("has a malformed text field");
                    c.text.x = numberOf(tctx, t, "x", 0);
                    c.text.y = numberOf(tctx, t, "y", 0);
                    c.text.width = numberOf(tctx, t, "width", 100);
                    c.text.height = numberOf(tctx, t, "height", 30);
                    c.text.size = numberOf(tctx, t, "size", 24);
                    // Tested after the defaults are filled in, so it covers the final values:
                    // width and height must be above 0, and the letter size above 0 and at most
                    // 2000.
                    if (c.text.width <= 0 || c.text.height <= 0 || c.text.size <= 0 || c.text.size > 2000)
                        tctx.fail("has a text field of a bad size");
                    // The default passed in is the value the field already has, so leaving the
                    // colour out changes nothing.
                    c.text.color = colourOf(tctx, t, "color", c.text.color);
                    c.text.bold = flagOf(tctx, t, "bold", false);
                    c.text.input = flagOf(tctx, t, "input", false);
                    c.text.multiline = flagOf(tctx, t, "multiline", false);
                    c.text.wordWrap = flagOf(tctx, t, "wordWrap", false);
                    c.text.align = textOf(tctx, t, "align", "left");
                    if (!package::isTextAlign(c.text.align))
                        tctx.at("align").fail("has a text field with an unknown alignment");
                    c.text.font = textOf(tctx, t, "font", "");
                    c.text.text = textOf(tctx, t, "text", "");
                } else if (k == "image") {
                    c.kind = AssetChild::Kind::Image;
                    const auto& ref = field(cctx, jc, "image");
                    if (!ref.is_string()) cctx.at("image").fail("places an image without a file name");
                    const std::string img = ref.get<std::string>();
                    auto it = images.find(img);
                    if (it == images.end()) {
                        auto f = files.find(img);
                        // The manifest is in the file map like the others, but it does not count
                        // as a picture.
                        if (f == files.end() || img == package::kManifestFile)
                            cctx.at("image").fail("places the image " + img +
                                                  ", which the package does not hold");
                        it = images.emplace(img, decodePng(cctx.at("image"), f->second, img, pixelsLeft))
                                 .first;
                    }
                    c.image = it->second;
                } else {
                    cctx.at("kind").fail("has a child of unknown kind '" + k + "'");
                }
                const json* first = member(jc, "first");
                const json* last = member(jc, "last");
                // Both ends are included and default to the whole length. The last frame may not
                // come before the first, so the span is at least 1: with 10 frames, first = 3 and
                // no last, the child covers 3 to 10, a span of 8.
                c.first = first ? integer(cctx.at("first"), *first, "a child's first frame", 1, frames) : 1;
                c.last =
                    last ? integer(cctx.at("last"), *last, "a child's last frame", c.first, frames) : frames;
                const std::size_t span = static_cast<std::size_t>(c.last - c.first + 1);
                if (const json* mj = member(jc, "matrices")) {
                    const Ctx mctx = cctx.at("matrices");
                    // The per-frame matrices come as one text or as a list of lists, and both must
                    // match the span exactly. A span of 8 needs 48 numbers in the text form, and
                    // frame f of the span starts at number f * 6.
                    if (mj->is_string()) {
                        const auto v =
                            numbersOf(mctx, mj->get_ref<const std::string&>(), span * 6, "matrices");
                        for (std::size_t f = 0; f < span; ++f)
                            c.matrices.emplace_back(v[f * 6], v[f * 6 + 1], v[f * 6 + 2], v[f * 6 + 3],
                                                    v[f * 6 + 4], v[f * 6 + 5]);
                    } else {
                        if (!mj->is_array() || mj->size() != span)
                            mctx.fail("has a child whose matrices do not match its frames");
                        for (std::size_t f = 0; f < span; ++f)
                            c.matrices.push_back(matrixOf(mctx.at(f), (*mj)[f]));
                    }
                } else {
                    const json* one = member(jc, "matrix");
                    // Without per-frame matrices the list gets a single entry, the given matrix or
                    // the identity. It therefore has either one entry or one per frame of the
                    // span, and is not empty.
                    c.matrices.push_back(one ? matrixOf(cctx.at("matrix"), *one) : Matrix());
                }
                if (const json* aj = member(jc, "alphas")) {
                    const Ctx actx = cctx.at("alphas");
                    if (aj->is_string()) {
                        // Like the matrices, opacities come as text or list with one entry per
                        // frame of the span. Values outside 0..1 are clamped, while a wrong count
                        // is an error.
                        for (double a : numbersOf(actx, aj->get_ref<const std::string&>(), span, "alphas"))
                            c.alphas.push_back(std::clamp(a, 0.0, 1.0));
                    } else {
                        if (!aj->is_array() || aj->size() != span)
                            actx.fail("has a child whose alphas do not match its frames");
                        for (std::size_t f = 0; f < span; ++f)
                            c.alphas.push_back(std::clamp(number(actx.at(f), (*aj)[f], "alpha"), 0.0, 1.0));
                    }
                } else {
                    // One entry stands for the whole span, fully opaque when nothing is given, so
                    // this list is not empty either.
                    c.alphas.push_back(std::clamp(numberOf(cctx, jc, "alpha", 1.0), 0.0, 1.0));
                }
                if (const json* cj = member(jc, "color")) {
                    const Ctx colCtx = cctx.at("color");
                    if (!cj->is_array() || cj->size() != 8)
                        colCtx.fail("has a colour transform that is not eight numbers");
                    double v[8];
                    for (std::size_t i = 0; i < 8; ++i)
                        v[i] = number(colCtx.at(i), (*cj)[i], "colour transform");
                    c.color = ColorTransform(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
                }
                if (const json* fj = member(jc, "filters")) c.filters = filtersOf(cctx.at("filters"), *fj);
                c.visible = flagOf(cctx, jc, "visible", true);
                out.push_back(std::move(c));
            }
        };
        if (const json* children = member(js, "children"))
            readChildren(sctx.at("children"), *children, sym->frames, sym->children);
        if (const json* states = member(js, "states")) {
            const Ctx stctx = sctx.at("states");
            if (sym->base != "button") stctx.fail("has button states but is not a button");
            if (!states->is_object()) stctx.fail("has malformed button states");
            for (const auto& [st, list] : states->items()) {
                if (!package::isButtonState(st)) stctx.fail("has an unknown button state '" + st + "'");
                // A state has a single frame, so its children may name no frame but 1. A state
                // given as an empty list still gets its entry, which AssetLibrary turns into an
                // empty sprite; a state left out has none.
                readChildren(stctx.at(st), list, 1, sym->states[st]);
            }
        }
    }

    // A symbol may not contain itself, directly or further down: instances would never end. Nor may it
    // nest symbols too deep or make too many objects in one instance.
    struct Walk {
        int state = 0;  // 1: on the path, 2: done
        int depth = 1;  // levels of symbols, itself included
        std::size_t objects = 1;
    };
    // The recursion below keeps references to entries while it adds others. A std::map allows
    // this, because inserting does not move its entries; a container that moves them would leave
    // those references dangling.
    std::map<const AssetSymbol*, Walk> walks;
    std::function<void(const AssetSymbol*, int)> visit = [&](const AssetSymbol* s, int level) {
        // Bounds the recursion itself, by the number of symbols on the path from where the walk
        // began.
        if (level > kMaxNesting)
            throw PackageError(name_, file, s->id,
                               "nests symbols more than " + std::to_string(kMaxNesting) + " deep");
        // Each symbol's totals are worked out once and reused wherever it is placed, so the walk
        // stays short even when the placements multiply. If B holds three shapes it counts 4
        // objects; an A that places B twice counts 1 + 4 + 4 = 9 and has depth 2.
        Walk& w = walks[s];
        w.state = 1;
        auto walk = [&](const std::vector<AssetChild>& list) {
            for (const auto& c : list) {
                if (!c.symbol) {
                    ++w.objects;
                } else {
                    const Walk& cw = walks[c.symbol];
                    // A symbol still on the path is one that contains the current symbol, or is
                    // that symbol, so placing it closes a loop. One that is done may be placed
                    // again freely.
                    if (cw.state == 1)
                        throw PackageError(name_, file, s->id, "contains itself through " + c.symbol->id);
                    if (cw.state == 0) visit(c.symbol, level + 1);
                    w.depth = std::max(w.depth, cw.depth + 1);
                    w.objects += cw.objects;
                }
                // The level test sees just the path walked now. A symbol that is already done is
                // not entered again, so its stored depth is added here: placing one of depth 64
                // gives 65 and is refused, though the level may be no more than 1.
                if (w.depth > kMaxNesting)
                    throw PackageError(name_, file, s->id,
                                       "nests symbols more than " + std::to_string(kMaxNesting) + " deep");
                // Tested after each child rather than at the end, so the sum is stopped soon after
                // it passes the limit and cannot grow until it overflows.
                if (w.objects > kMaxInstanceObjects)
                    throw PackageError(name_, file, s->id,
                                       "makes more than " + std::to_string(kMaxInstanceObjects) +
                                           " objects in one instance");
            }
        };
        walk(s->children);
        // The states of a button count together, since AssetLibrary makes all of them when it
        // fills one button.
        for (const auto& [k, list] : s->states) walk(list);
        w.state = 2;
    };
    // Starts from each symbol not reached yet, as some are placed by no other. Looking up a new
    // symbol creates an entry with state 0, which means not visited.
    for (const auto& s : symbols_)
        if (walks[s.get()].state == 0) visit(s.get(), 1);

    // Sound assets: a name each and the package file that holds its encoded samples (decoded by the sound
    // layer when it makes the sound).
    if (const json* list = member(m, "sounds")) {
        const Ctx sctx = ctx.at("sounds");
        if (!list->is_array()) sctx.fail("\"sounds\" is not a list");
        if (list->size() > package::kMaxFiles) sctx.fail("lists too many sounds");
        for (std::size_t n = 0; n < list->size(); ++n) {
            const json& e = (*list)[n];
            const Ctx ectx = sctx.at(n);
            if (!e.is_object()) ectx.fail("lists a sound that is not an object");
            const json& nm = field(ectx, e, "name");
            const json& fl = field(ectx, e, "file");
            if (!nm.is_string() || !isIdentifier(nm.get<std::string>()))
                ectx.at("name").fail("has a bad name");
            if (!fl.is_string()) ectx.at("file").fail("is not a file name");
            const auto f = files.find(fl.get<std::string>());
            if (f == files.end() || f->first == package::kManifestFile)
                ectx.at("file").fail("names a file the package does not hold");
            // The bytes are copied into the package because the views point into the input, which
            // may be gone after loading. emplace leaves an existing entry alone and reports false,
            // which is how a repeated name is noticed.
            if (!sounds_.emplace(nm.get<std::string>(), std::string(f->second)).second)
                ectx.at("name").fail("is listed twice");
        }
    }
}

// Returns the encoded bytes, still owned by the package, so the pointer is good as long as the
// package is. Null means that the name is not listed.
const std::string* AssetPackage::findSound(std::string_view soundName) const {
    auto it = sounds_.find(soundName);
    return it == sounds_.end() ? nullptr : &it->second;
}

}  // namespace platform
