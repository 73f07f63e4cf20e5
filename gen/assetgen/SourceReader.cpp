/*
 * Turns the line-based source text of the assets into symbols in lib_, building templated ones
 * (units, shots, buttons, walls) through fam_. readText first splits a whole file into lines of
 * words, then parseStatement picks a reader by the first word. The readers share one index i: a
 * reader starts with i on its opening line and leaves it on the line after its block. package and
 * path hold until changed or until the file ends, whereas palette colours, figures and symbol
 * positions last across files, so a palette colour or figure must be read before its first use.
 * Run validate after the last file, since placements may name symbols that come later.
 */
#include "gen/assetgen/SourceReader.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/assets/PackageNames.hpp"

namespace tools::assetgen {

namespace {

// The base kinds that a symbol or unit line may name; another word is refused at that line. Of
// these, only "button" changes the reading here: it allows state blocks, and validate then asks
// for four of them.
const std::set<std::string> kBases = {"container",        "clip",
                                      "button",           "StateContainer",
                                      "MCWithDirections", "MCWithDirections_RepShoot",
                                      "MCWithStates",     "MCWithStates_RepShoot",
                                      "AIconItemEmpty",   "AStatLines"};

// Takes exactly # and six hex digits, so #fff is no colour. The tokeniser relies on this to tell a
// colour from a comment.
bool isHexColour(const std::string& t) {
    if (t.size() != 7 || t[0] != '#') return false;
    for (std::size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

bool isIdent(const std::string& s) {
    return platform::package::isIdentifier(s);
}

bool isQualified(const std::string& s) {
    return platform::package::isDottedName(s);
}

}  // namespace

// The whole word must be used up by strtod, so 12px is refused. strtod also accepts words such as
// inf and nan, which pass here and are refused later by numText.
bool SourceReader::isNum(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// Always throws, with a message such as "file:12: text". Callers count on it not returning: they
// go on to use the value they have just checked, and colour ends with this call.
void SourceReader::fail(const Line& l, const std::string& msg) const {
    throw Error(file_ + ":" + std::to_string(l.number) + ": " + msg);
}

// An index past the end is allowed and reported as a number missing at the end. Option readers
// therefore pass k + 1 or ++k without checking the length first. A quoted "12" is text and is
// refused.
double SourceReader::num(const Line& l, std::size_t i) const {
    if (i >= l.tok.size() || !isNum(l.tok[i]) || l.quoted[i])
        fail(l, "expected a number" +
                    (i < l.tok.size() ? " instead of '" + l.tok[i] + "'" : std::string(" at the end")));
    return numText(l, l.tok[i]);
}

double SourceReader::numText(const Line& l, const std::string& text) const {
    if (!isNum(text)) fail(l, "expected a number instead of '" + text + "'");
    const double v = std::strtod(text.c_str(), nullptr);
    // Catches inf and nan as well as overflow: 1e999 reads as infinity and stops here, before it
    // can reach coordinates or casts.
    if (!std::isfinite(v)) fail(l, "number out of range: " + text);
    return v;
}

// The fraction is cut towards zero: 2.7 gives 2, and 0.5 gives 0, which the checks for at least 1
// then refuse.
int SourceReader::wholeNum(const Line& l, std::size_t i) const {
    // Held to a range every check below can compare safely; the checks give the message.
    return static_cast<int>(std::clamp(num(l, i), -1e9, 1e9));
}

// A colour is one number with red in the high byte: #ff8000 gives 0xff8000. Palette names are
// looked up at once, so a later change to the palette leaves colours already read as they are.
std::uint32_t SourceReader::colour(const Line& l, const std::string& tok) const {
    if (isHexColour(tok)) return static_cast<std::uint32_t>(std::stoul(tok.substr(1), nullptr, 16));
    if (auto it = palette_.find(tok); it != palette_.end()) return it->second;
    fail(l, "unknown colour '" + tok + "' (write #rrggbb or a palette name)");
}

// A name without a dot belongs to the current path; a name with a dot is taken as complete and can
// point into another path.
std::string SourceReader::qualify(const std::string& name) const {
    return name.find('.') == std::string::npos ? path_ + "." + name : name;
}

void SourceReader::readFile(const std::filesystem::path& file) {
    // Binary mode keeps the carriage returns of Windows line ends; the tokeniser skips them like
    // blanks.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    readText(ss.str(), file.string());
}

// The first pass splits the text into words, the second runs the statements. Because lines_ is
// complete before the second pass and is not changed during it, the readers can hold references to
// its lines while i moves on.
void SourceReader::readText(const std::string& text, const std::string& fileName) {
    // Set before any reading because fail puts it in front of its messages.
    file_ = fileName;
    // Only the state of one file is reset. A new file must name its package again and starts at
    // the default path, but it still sees the palette and figures of earlier files.
    lines_.clear();
    package_.clear();
    path_ = "com.quorl.brast.parseid";
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        Line l;
        l.number = number;
        std::size_t i = 0;
        while (i < raw.size()) {
            const char c = raw[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            if (c == '"') {
                std::string s;
                ++i;
                bool closed = false;
                while (i < raw.size()) {
                    if (raw[i] == '\\' && i + 1 < raw.size()) {
                        const char e = raw[i + 1];
                        s += e == 'n' ? '\n' : e;
                        i += 2;
                    } else if (raw[i] == '"') {
                        closed = true;
                        ++i;
                        break;
                    } else {
                        s += raw[i++];
                    }
                }
                if (!closed) fail(l, "unclosed text");
                if (!platform::package::isUtf8(s)) fail(l, "text is not valid UTF-8");
                l.tok.push_back(s);
                // quoted runs parallel to tok, so the two must always grow together. It lets a
                // text reading size or 12 be told from the option or number written the same way.
                l.quoted.push_back(true);
                continue;
            }
            std::size_t j = i;
            while (j < raw.size() && raw[j] != ' ' && raw[j] != '\t' && raw[j] != '\r') ++j;
            std::string t = raw.substr(i, j - i);
            // Words already read on the line are kept. A # inside a word starts no comment, and a
            // # word of the form #rrggbb counts as a colour, even where a remark was meant.
            if (t[0] == '#' && !isHexColour(t)) break;  // a comment runs to the end of the line
            if (!platform::package::isUtf8(t)) fail(l, "a word that is not valid UTF-8");
            l.tok.push_back(t);
            l.quoted.push_back(false);
            i = j;
        }
        // Blank and comment lines are dropped here, so a stored line has at least one word and the
        // readers can use tok[0] unchecked. The line keeps its number from the file for messages.
        if (!l.tok.empty()) lines_.push_back(std::move(l));
    }

    // There is no step in the loop head: parseStatement moves i past what it has read, which may
    // be one line or a whole block.
    for (std::size_t i = 0; i < lines_.size();) {
        // The count before the statement marks where its new symbols begin in lib_.order,
        // including those that templates make under names not written in the source.
        const std::size_t made = lib_.order.size();
        const int start = lines_[i].number;
        try {
            parseStatement(i);
        } catch (const Error&) {
            // An Error already names its file and line, so it passes through unchanged.
            throw;
        } catch (const std::exception& e) {
            // Whatever a template or a check below refuses is reported at the line being read.
            fail(lines_[std::min(i, lines_.size() - 1)], e.what());
        }
        // emplace leaves an existing entry alone, so a position noted earlier by parseSymbol
        // stays. The others get the first line of their statement.
        for (std::size_t k = made; k < lib_.order.size(); ++k)
            where_.emplace(lib_.order[k], file_ + ":" + std::to_string(start));
    }
}

// One-line statements move i by one themselves; symbol, figure and unit hand i to their own
// readers, which move it past the matching end.
void SourceReader::parseStatement(std::size_t& i) {
    const Line& l = lines_[i];
    const std::string& kw = l.tok[0];
    auto needPackage = [&] {
        if (package_.empty()) fail(l, "'" + kw + "' before any 'package' line");
    };
    if (kw == "palette") {
        if (l.tok.size() != 3 || !isIdent(l.tok[1])) fail(l, "palette NAME #rrggbb");
        // The value may itself be an earlier palette name, which makes a second name for that
        // colour. Defining a name again replaces it for the lines that follow.
        palette_[l.tok[1]] = colour(l, l.tok[2]);
        ++i;
    } else if (kw == "package") {
        if (l.tok.size() < 2 || !isIdent(l.tok[1])) fail(l, "package NAME [outside]");
        package_ = l.tok[1];
        auto& info = lib_.packages[package_];
        // An empty name means the entry was made just now by the lookup. Coming back to a package
        // later therefore adds it to packageOrder only once.
        if (info.name.empty()) lib_.packageOrder.push_back(package_);
        info.name = package_;
        // This is only ever switched on: a later package line without the word outside leaves the
        // flag set.
        if (l.tok.size() > 2 && l.tok[2] == "outside") info.outsideVersionFolder = true;
        ++i;
    } else if (kw == "path") {
        if (l.tok.size() != 2 || !isQualified(l.tok[1])) fail(l, "path com.example.package");
        path_ = l.tok[1];
        ++i;
    } else if (kw == "symbol") {
        needPackage();
        parseSymbol(i);
    } else if (kw == "figure") {
        parseFigure(i);
    } else if (kw == "unit") {
        needPackage();
        parseUnit(i);
    } else if (kw == "walls") {
        needPackage();
        // walls SYMBOL CONTENT COLOUR TRIM [style S] [strike]
        if (l.tok.size() < 5) fail(l, "walls SYMBOL CONTENT COLOUR TRIM [style S] [strike]");
        WallDef w;
        w.symbol = l.tok[1];
        w.content = l.tok[2];
        w.colour = colour(l, l.tok[3]);
        w.trim = colour(l, l.tok[4]);
        w.package = package_;
        w.path = path_;
        // style as the last word fails the length test and ends in the unknown option message, so
        // l.tok[++k] stays inside the line.
        for (std::size_t k = 5; k < l.tok.size(); ++k) {
            if (l.tok[k] == "strike")
                w.strike = true;
            else if (l.tok[k] == "style" && k + 1 < l.tok.size())
                w.style = l.tok[++k];
            else
                fail(l, "unknown walls option '" + l.tok[k] + "'");
        }
        fam_.walls(w);
        ++i;
    } else if (kw == "cell") {
        needPackage();
        if (l.tok.size() < 3 || !isIdent(l.tok[1])) fail(l, "cell KIND COLOUR [\"LABEL\"]");
        fam_.cell(package_, path_, l.tok[1], colour(l, l.tok[2]), l.tok.size() > 3 ? l.tok[3] : "");
        ++i;
    } else if (kw == "button") {
        needPackage();
        // button NAME W H COLOUR ["LABEL"] [size S]
        if (l.tok.size() < 5) fail(l, "button NAME W H COLOUR [\"LABEL\"] [size S]");
        std::string label;
        double size = 26;
        for (std::size_t k = 5; k < l.tok.size(); ++k) {
            // Quoted words are tested first, so a button can carry the label "size". If there are
            // several labels, the last one wins.
            if (l.quoted[k])
                label = l.tok[k];
            else if (l.tok[k] == "size")
                size = num(l, ++k);
            else
                fail(l, "unknown button option '" + l.tok[k] + "'");
        }
        fam_.button(package_, qualify(l.tok[1]), num(l, 2), num(l, 3), colour(l, l.tok[4]), label, size);
        ++i;
    } else if (kw == "textholder") {
        needPackage();
        // textholder NAME X Y W H [text options] ["TEXT"] [bg]
        if (l.tok.size() < 6) fail(l, "textholder NAME X Y W H [options] [\"TEXT\"]");
        bool bg = false;
        for (auto& t : l.tok)
            if (t == "bg") bg = true;
        fam_.textHolder(package_, qualify(l.tok[1]), parseText(l, 2), bg);
        ++i;
    } else if (kw == "newenemy") {
        needPackage();
        // newenemy NAME SYMBOL [scale S]: a new-enemy picture, the drawing of SYMBOL in the frame mcMask
        if (l.tok.size() != 3 && !(l.tok.size() == 5 && l.tok[3] == "scale"))
            fail(l, "newenemy NAME SYMBOL [scale S]");
        const double scale = l.tok.size() == 5 ? num(l, 4) : 1.0;
        Symbol pic;
        pic.id = qualify(l.tok[1]);
        pic.exported = true;
        pic.base = "container";
        pic.package = package_;
        Placement frame =
            Families::shapeChild({ShapeCmd{"line", {4, 0xfca311, 1}}, ShapeCmd{"fill", {0x14213d, 0.85}},
                                  ShapeCmd{"rrect", {-70, -90, 140, 140, 18}}});
        Placement mask = Families::placed("mcMask", fam_.internalGroup(package_, {frame}));
        pic.children.push_back(std::move(mask));
        // The drawing's symbol need not exist yet; validate checks it once everything is read.
        Placement art = Families::placed("", qualify(l.tok[2]));
        art.sx = art.sy = scale;
        pic.children.push_back(std::move(art));
        if (lib_.symbols.count(pic.id)) fail(l, "symbol " + pic.id + " is defined twice");
        lib_.add(std::move(pic));
        ++i;
    } else if (kw == "shot") {
        needPackage();
        // shot NAME STYLE COLOUR FRAMES [hit F] [thumb] [states] [norun] [end] [bare]
        if (l.tok.size() < 5 || !isIdent(l.tok[1]))
            fail(l, "shot NAME STYLE COLOUR FRAMES [hit F] [thumb] [states] [end]");
        Families::ShotDef sh;
        sh.name = l.tok[1];
        sh.style = l.tok[2];
        sh.colour = colour(l, l.tok[3]);
        sh.frames = wholeNum(l, 4);
        // Checked before the options, because the hit frame is measured against this length: with
        // 20 frames, hit may be 1 to 20.
        if (sh.frames < 1 || sh.frames > 1000) fail(l, "frames must lie between 1 and 1000");
        sh.package = package_;
        sh.path = path_;
        for (std::size_t k = 5; k < l.tok.size(); ++k) {
            const std::string& o = l.tok[k];
            if (o == "hit") {
                sh.hit = wholeNum(l, ++k);
                if (sh.hit < 1 || sh.hit > sh.frames) fail(l, "the hit frame lies outside the clip");
            } else if (o == "thumb")
                sh.thumb = true;
            else if (o == "states")
                sh.states = true;
            else if (o == "norun")
                sh.runState = false;
            else if (o == "end")
                sh.end = true;
            else if (o == "bare")
                sh.bare = true;
            else
                fail(l, "unknown shot option '" + o + "'");
        }
        try {
            fam_.shot(sh);
        } catch (const std::runtime_error& e) {
            fail(l, e.what());
        }
        ++i;
    } else if (kw == "hpbar") {
        needPackage();
        if (l.tok.size() != 3) fail(l, "hpbar NAME COLOUR");
        fam_.hpBar(package_, qualify(l.tok[1]), colour(l, l.tok[2]));
        ++i;
    } else {
        fail(l, "unknown statement '" + kw + "'");
    }
}

// Reads the head line, then labels, button states and children until end. The symbol enters the
// library only when its block is complete, so a symbol that places itself is found by validate and
// not here.
void SourceReader::parseSymbol(std::size_t& i) {
    const Line& l = lines_[i];
    if (l.tok.size() < 3) fail(l, "symbol NAME BASE [frames N]");
    Symbol s;
    s.id = qualify(l.tok[1]);
    if (!isQualified(s.id)) fail(l, "bad symbol name '" + l.tok[1] + "'");
    s.base = l.tok[2];
    if (!kBases.count(s.base)) fail(l, "unknown base kind '" + s.base + "'");
    s.exported = true;
    s.package = package_;
    for (std::size_t k = 3; k < l.tok.size(); ++k) {
        if (l.tok[k] == "frames") {
            s.frames = wholeNum(l, ++k);
            if (s.frames < 1 || s.frames > 10000) fail(l, "frames must lie between 1 and 10000");
        } else {
            fail(l, "unknown symbol option '" + l.tok[k] + "'");
        }
    }
    // Tested before the body is read, so that the message can point at both the second and the
    // first definition.
    if (lib_.symbols.count(s.id))
        fail(l, "symbol " + s.id + " is defined twice" +
                    (where_.count(s.id) ? " (first at " + where_.at(s.id) + ")" : std::string()));
    ++i;
    while (true) {
        if (i >= lines_.size()) fail(l, "symbol " + s.id + " has no 'end'");
        const Line& b = lines_[i];
        if (b.tok[0] == "end") {
            ++i;
            break;
        }
        if (b.tok[0] == "label") {
            if (b.tok.size() != 3) fail(b, "label NAME FRAME");
            if (!platform::package::isLabel(b.tok[1]))
                fail(b, "bad label (1 to " + std::to_string(platform::package::kMaxLabelBytes) + " bytes)");
            const int f = wholeNum(b, 2);
            // Frames count from 1, and the last one is included: in a symbol of 10 frames a label
            // may stand on 1 to 10.
            if (f < 1 || f > s.frames) fail(b, "label frame outside the timeline");
            s.labels[b.tok[1]] = f;
            ++i;
        } else if (b.tok[0] == "state") {
            if (s.base != "button") fail(b, "'state' is only for buttons");
            if (b.tok.size() != 2 ||
                (b.tok[1] != "up" && b.tok[1] != "over" && b.tok[1] != "down" && b.tok[1] != "hit"))
                fail(b, "state up|over|down|hit");
            const std::string st = b.tok[1];
            ++i;
            // A state is its own block and needs its own end before the symbol's end. It is read
            // as a single frame. Naming a state twice adds to the same list, and an empty block
            // still creates the state, which is enough for validate.
            parseBody(i, s.states[st], 1);
        } else if (!parseChild(i, s.children, s.frames)) {
            fail(b, "unknown statement '" + b.tok[0] + "' in a symbol");
        }
    }
    // Noted before the move below, which may leave s.id empty.
    where_[s.id] = file_ + ":" + std::to_string(l.number);
    try {
        lib_.add(std::move(s));
    } catch (const std::runtime_error& e) {
        // i already stands after the block here, so the general handler in readText would name the
        // following statement instead.
        fail(l, e.what());  // at the symbol's own line
    }
}

// Reads children into out up to the terminator. frames is the length of the timeline they live on:
// it limits their frames option and is the base for their keys. Blocks nest through parseChild,
// which calls back here for group and clip.
void SourceReader::parseBody(std::size_t& i, std::vector<Placement>& out, int frames,
                             const std::string& terminator) {
    // Callers step past the opening line first, so the line before i is the one that opened the
    // block. An unclosed block is reported there and not at the end of the file.
    const Line& start = lines_[i > 0 ? i - 1 : 0];
    while (true) {
        if (i >= lines_.size()) fail(start, "block has no '" + terminator + "'");
        const Line& b = lines_[i];
        if (b.tok[0] == terminator) {
            ++i;
            return;
        }
        if (!parseChild(i, out, frames)) fail(b, "unknown statement '" + b.tok[0] + "'");
    }
}

// Adds the placements of one child statement to out and moves i past it. An unknown first word
// returns false with i and out untouched, so the caller can report it in its own terms.
bool SourceReader::parseChild(std::size_t& i, std::vector<Placement>& out, int frames) {
    const Line& l = lines_[i];
    const std::string& kw = l.tok[0];
    auto nameOf = [&](std::size_t k) -> std::string {
        if (k >= l.tok.size()) fail(l, kw + " needs an instance name (or - for none)");
        // A dash gives an empty name, which is why the name can be left out without shifting the
        // words after it.
        if (l.tok[k] == "-") return "";
        if (!isIdent(l.tok[k])) fail(l, "bad instance name '" + l.tok[k] + "'");
        return l.tok[k];
    };
    if (kw == "shape") {
        Placement p;
        p.kind = Placement::Kind::Shape;
        p.name = nameOf(1);
        // Options stand on the shape line itself, so they are read before i moves on to the
        // drawing commands.
        parseOpts(l, 2, p, frames);
        ++i;
        parseShapeCmds(i, p.shape);
        out.push_back(std::move(p));
        return true;
    }
    if (kw == "place") {
        if (l.tok.size() < 3) fail(l, "place NAME SYMBOL [options]");
        Placement p;
        p.name = nameOf(1);
        p.symbol = qualify(l.tok[2]);
        parseOpts(l, 3, p, frames);
        out.push_back(std::move(p));
        ++i;
        return true;
    }
    if (kw == "text") {
        if (l.tok.size() < 6) fail(l, "text NAME X Y W H [options] [\"TEXT\"]");
        Placement p;
        p.kind = Placement::Kind::Text;
        p.name = nameOf(1);
        // parseText stops at the first word it does not know, and parseOpts goes on from there.
        // Text options must therefore come before placement options: size 12 at 5 5 works, while
        // at 5 5 size 12 is refused.
        std::size_t stop = 0;
        p.text = parseText(l, 2, &stop);
        parseOpts(l, stop, p, frames);
        out.push_back(std::move(p));
        ++i;
        return true;
    }
    if (kw == "group" || kw == "clip") {
        Placement p;
        p.name = nameOf(1);
        // Two timelines meet here. The options of the placement count on the outer one, the
        // children on the inner one: in a symbol of 30 frames, "clip a 10 frames 5 20" is valid,
        // but its children may use frames 1 to 10 only.
        int inner = 1;
        std::size_t k = 2;
        if (kw == "clip") {
            inner = wholeNum(l, 2);
            if (inner < 1 || inner > 10000) fail(l, "frames must lie between 1 and 10000");
            k = 3;
        }
        parseOpts(l, k, p, frames);
        ++i;
        std::vector<Placement> children;
        parseBody(i, children, inner);
        // The children become a symbol of their own, and the placement just refers to it. Inner
        // blocks are finished first, so nested groups already have their names when the outer one
        // is made.
        p.symbol =
            fam_.internalGroup(package_, std::move(children), inner, kw == "clip" ? "clip" : "container");
        out.push_back(std::move(p));
        return true;
    }
    if (kw == "marker") {
        Placement p = fam_.marker(package_, nameOf(1), 0, 0);
        // The options go into a separate placement because parseOpts would write over the one the
        // template made. Only position and rotation are carried over.
        Placement opts;
        parseOpts(l, 2, opts, frames);
        p.x = opts.x;
        p.y = opts.y;
        p.rot = opts.rot;
        out.push_back(std::move(p));
        ++i;
        return true;
    }
    if (kw == "slots") {
        // slots PREFIX FROM TO SYMBOL [step DX DY] [cols N] [options]
        if (l.tok.size() < 5 || !isIdent(l.tok[1]))
            fail(l, "slots PREFIX FROM TO SYMBOL [step DX DY] [cols N]");
        const int from = wholeNum(l, 2), to = wholeNum(l, 3);
        // Both ends count, so at most 501 slots are made. Earlier clamping to a thousand million
        // either way keeps the difference within an int.
        if (from < 0 || to < from || to - from > 500) fail(l, "bad slot range");
        double dx = 0, dy = 40;
        int cols = 1;
        // A copy keeps the line number for messages while its words are replaced by those that
        // step and cols do not use. The first word stands in for the keyword, so options start at
        // index 1 as below.
        Line restLine = l;
        restLine.tok.clear();
        restLine.quoted.clear();
        restLine.tok.push_back("slots");
        restLine.quoted.push_back(false);
        for (std::size_t k = 5; k < l.tok.size(); ++k) {
            if (l.tok[k] == "step") {
                dx = num(l, k + 1);
                dy = num(l, k + 2);
                k += 2;
            } else if (l.tok[k] == "cols") {
                // At least one column, since the value is used as a divisor below.
                cols = std::max(1, wholeNum(l, ++k));
            } else {
                restLine.tok.push_back(l.tok[k]);
                restLine.quoted.push_back(l.quoted[k]);
            }
        }
        Placement base;
        parseOpts(restLine, 1, base, frames);
        // Slots fill row by row. With FROM 1, step 50 40 and cols 3, slot 5 has idx 4, so it
        // stands in column 1 of row 1, at 50, 40 from the base.
        for (int n = from; n <= to; ++n) {
            Placement p = base;
            p.name = l.tok[1] + std::to_string(n);
            p.symbol = qualify(l.tok[4]);
            const int idx = n - from;
            p.x = base.x + dx * (idx % cols);
            p.y = base.y + dy * (idx / cols);
            // With one column the grid formula would never move x, as idx % 1 is 0. Here both
            // steps grow with idx, so a step of 10 40 puts the third slot at 20, 80 and a slanted
            // row is possible. The default step gives an upright column.
            if (cols == 1) {
                p.x = base.x + dx * idx;
                p.y = base.y + dy * idx;
            }
            out.push_back(std::move(p));
        }
        ++i;
        return true;
    }
    return false;
}

void SourceReader::parseShapeCmds(std::size_t& i, std::vector<ShapeCmd>& out) {
    // The shape line, which the caller has just stepped past, so a missing end is reported where
    // the shape begins.
    const Line& start = lines_[i - 1];
    while (true) {
        if (i >= lines_.size()) fail(start, "shape has no 'end'");
        const Line& l = lines_[i];
        const std::string& op = l.tok[0];
        if (op == "end") {
            ++i;
            return;
        }
        ShapeCmd c{op, {}};
        // The count must match exactly, so an extra word is an error too; nums(1, 0) thus checks
        // that a command stands alone.
        auto nums = [&](std::size_t from, std::size_t count) {
            if (l.tok.size() != from + count) fail(l, op + " takes " + std::to_string(count) + " numbers");
            for (std::size_t k = from; k < from + count; ++k) c.args.push_back(num(l, k));
        };
        if (op == "fill") {
            if (l.tok.size() < 2 || l.tok.size() > 3) fail(l, "fill COLOUR [ALPHA]");
            // args holds doubles only, so the colour is stored as one. A 24-bit value fits
            // exactly: #ff0000 with alpha 0.5 gives 16711680 and 0.5. Alpha is 1 when left out.
            c.args = {static_cast<double>(colour(l, l.tok[1])), l.tok.size() == 3 ? num(l, 2) : 1.0};
        } else if (op == "line") {
            if (l.tok.size() < 3 || l.tok.size() > 4) fail(l, "line WIDTH COLOUR [ALPHA]");
            c.args = {num(l, 1), static_cast<double>(colour(l, l.tok[2])),
                      l.tok.size() == 4 ? num(l, 3) : 1.0};
        } else if (op == "nofill" || op == "noline") {
            nums(1, 0);
        } else if (op == "rect" || op == "ellipse") {
            nums(1, 4);
        } else if (op == "rrect") {
            nums(1, 5);
        } else if (op == "circle") {
            nums(1, 3);
        } else if (op == "poly") {
            // The command word plus pairs: five words are two points, six would leave an x without
            // its y.
            if (l.tok.size() < 5 || (l.tok.size() - 1) % 2 != 0)
                fail(l, "poly X Y X Y ... (two points at least)");
            for (std::size_t k = 1; k < l.tok.size(); ++k) c.args.push_back(num(l, k));
        } else if (op == "star") {
            // star X Y OUTER INNER POINTS
            nums(1, 5);
            // Copied out first, because c.args is cleared and refilled with the corners below.
            const double cx = c.args[0], cy = c.args[1], r1 = c.args[2], r2 = c.args[3];
            const int n = static_cast<int>(c.args[4]);
            if (n < 2 || n > 64) fail(l, "a star has 2 to 64 points");
            c.op = "poly";
            c.args.clear();
            // A star is stored as a poly of outer and inner corners in turn. With 5 points there
            // are 10 corners, 36 degrees apart, the first at -90 degrees, that is at cx, cy - r1,
            // and the next at -54 degrees on the inner radius.
            for (int k = 0; k < 2 * n; ++k) {
                const double r = k % 2 == 0 ? r1 : r2;
                const double a = (-90 + k * 180.0 / n) * M_PI / 180.0;
                c.args.push_back(cx + r * std::cos(a));
                c.args.push_back(cy + r * std::sin(a));
            }
        } else if (op == "curve") {
            // curve X Y then (CX CY X Y)...: quadratic segments from the first point
            if (l.tok.size() < 7 || (l.tok.size() - 3) % 4 != 0)
                fail(l, "curve X Y CX CY X Y [CX CY X Y]...");
            for (std::size_t k = 1; k < l.tok.size(); ++k) c.args.push_back(num(l, k));
        } else {
            fail(l, "unknown shape command '" + op + "'");
        }
        out.push_back(std::move(c));
        ++i;
    }
}

// k is the index of X. With stop given, the first unknown word ends the text options and its index
// is returned through stop; without it, such a word is an error.
TextSpec SourceReader::parseText(const Line& l, std::size_t k, std::size_t* stop) {
    TextSpec t;
    // Starts at the end of the line, so if no placement options follow, parseOpts finds nothing to
    // read.
    if (stop) *stop = l.tok.size();
    t.x = num(l, k);
    t.y = num(l, k + 1);
    t.w = num(l, k + 2);
    t.h = num(l, k + 3);
    for (std::size_t j = k + 4; j < l.tok.size(); ++j) {
        const std::string& o = l.tok[j];
        // Must come before the option names, so that a text such as "bold" is shown and not
        // obeyed. A later quoted word replaces an earlier one, and the font family is taken by its
        // own branch.
        if (l.quoted[j])
            t.text = o;
        else if (o == "size")
            t.size = num(l, ++j);
        else if (o == "colour") {
            if (j + 1 >= l.tok.size()) fail(l, "colour COLOUR");
            t.colour = colour(l, l.tok[++j]);
        } else if (o == "bold")
            t.bold = true;
        else if (o == "input")
            t.input = true;
        else if (o == "multiline")
            t.multiline = true;
        else if (o == "wrap")
            t.wrap = t.multiline = true;
        else if (o == "bg")
            continue;
        else if (o == "align") {
            // A missing word becomes an empty one, which the test below refuses with the same
            // message as a wrong word.
            t.align = j + 1 < l.tok.size() ? l.tok[++j] : "";
            if (t.align != "left" && t.align != "center" && t.align != "right")
                fail(l, "align left|center|right");
        } else if (o == "font") {
            if (j + 1 >= l.tok.size() || !l.quoted[j + 1]) fail(l, "font \"FAMILY\"");
            t.font = l.tok[++j];
        } else if (stop) {
            *stop = j;  // placement options follow
            break;
        } else
            fail(l, "unknown text option '" + o + "'");
    }
    // Tested after the options, because size may be changed by any of them.
    if (t.w <= 0 || t.h <= 0 || t.size <= 0) fail(l, "a text field needs a positive size");
    return t;
}

// Reads options from k to the end of the line into p, leaving what is not named as it was. Each
// branch moves k past its own values, and an unknown word fails, so the result is always the
// number of words. frames is the length of the timeline that p stands on.
std::size_t SourceReader::parseOpts(const Line& l, std::size_t k, Placement& p, int frames) {
    while (k < l.tok.size()) {
        const std::string& o = l.tok[k];
        if (o == "at") {
            p.x = num(l, k + 1);
            p.y = num(l, k + 2);
            k += 3;
        } else if (o == "scale") {
            p.sx = p.sy = num(l, k + 1);
            k += 2;
            // The second factor is optional: scale 2 sets both axes to 2, scale 2 3 gives sx 2 and
            // sy 3.
            if (k < l.tok.size() && isNum(l.tok[k])) p.sy = num(l, k++);
        } else if (o == "mirror") {
            // Turns the sign of the present sx, so the order counts: scale 2 mirror gives -2,
            // while mirror scale 2 ends at 2.
            p.sx = -p.sx;
            ++k;
        } else if (o == "rot") {
            p.rot = num(l, k + 1);
            k += 2;
        } else if (o == "alpha") {
            p.alpha = num(l, k + 1);
            k += 2;
        } else if (o == "hidden") {
            p.visible = false;
            ++k;
        } else if (o == "tint") {
            std::array<double, 8> t{};
            for (int j = 0; j < 8; ++j) t[j] = num(l, k + 1 + j);
            p.tint = t;
            k += 9;
        } else if (o == "glow") {
            // glow COLOUR BLUR STRENGTH
            if (k + 3 >= l.tok.size()) fail(l, "glow COLOUR BLUR STRENGTH");
            Filter f{"glow", colour(l, l.tok[k + 1]), 1, num(l, k + 2), num(l, k + 2), num(l, k + 3), 0, 45,
                     false};
            p.filters.push_back(f);
            k += 4;
        } else if (o == "blur") {
            Filter f;
            f.type = "blur";
            f.blurX = num(l, k + 1);
            f.blurY = num(l, k + 2);
            p.filters.push_back(f);
            k += 3;
        } else if (o == "shadow") {
            // shadow COLOUR DISTANCE ANGLE BLUR
            if (k + 4 >= l.tok.size()) fail(l, "shadow COLOUR DISTANCE ANGLE BLUR");
            // The filter's fields come in another order than the words: "shadow #000000 4 45 6"
            // stores blur 6 twice, then distance 4 and angle 45 after the fixed 1.
            Filter f{"shadow", colour(l, l.tok[k + 1]), 0.6,           num(l, k + 4), num(l, k + 4),
                     1,        num(l, k + 2),           num(l, k + 3), false};
            p.filters.push_back(f);
            k += 5;
        } else if (o == "frames") {
            p.first = wholeNum(l, k + 1);
            p.last = wholeNum(l, k + 2);
            // Both ends count, and the last frame may not pass the timeline, so a part of a
            // figure, read with one frame, can only have frames 1 1.
            if (p.first < 1 || p.last < p.first || p.last > frames)
                fail(l, "frames A B must lie inside the timeline");
            k += 3;
        } else if (o == "key") {
            // key PROP F:V F:V ...  (F: frame, share "50%" or "hit+N")
            if (k + 1 >= l.tok.size()) fail(l, "key PROP F:V ...");
            Anim a{l.tok[k + 1], {}};
            static const std::set<std::string> props = {"x", "y", "rot", "sx", "sy", "scale", "alpha"};
            if (!props.count(a.prop)) fail(l, "unknown animated property '" + a.prop + "'");
            k += 2;
            // Pairs run on while the words hold a colon; the first word without one is the next
            // option. In "key x 1:0 50%:20 alpha 0.5" the last two words are thus a plain option.
            while (k < l.tok.size() && l.tok[k].find(':') != std::string::npos) {
                // The split is at the first colon, so 10:5:3 leaves 5:3 as the value, which is no
                // number and is refused.
                const auto pos = l.tok[k].find(':');
                const std::string at = l.tok[k].substr(0, pos), val = l.tok[k].substr(pos + 1);
                if (!isNum(val)) fail(l, "bad key value '" + l.tok[k] + "'");
                const double v = numText(l, val);
                try {
                    a.keys.emplace_back(Families::resolveKey(at, frames, frames), v);
                } catch (const std::runtime_error& e) {
                    fail(l, e.what());
                }
                ++k;
            }
            if (a.keys.empty()) fail(l, "key needs at least one F:V pair");
            p.anims.push_back(std::move(a));
        } else {
            fail(l, "unknown option '" + o + "'");
        }
    }
    return k;
}

// Collects parts and motions under a name for later units. Nothing is placed from the figure here,
// though the content of its parts is turned into groups right away.
void SourceReader::parseFigure(std::size_t& i) {
    const Line& l = lines_[i];
    if (l.tok.size() != 2 || !isIdent(l.tok[1])) fail(l, "figure NAME");
    if (package_.empty()) fail(l, "'figure' before any 'package' line");
    Figure fig;
    fig.name = l.tok[1];
    ++i;
    while (true) {
        if (i >= lines_.size()) fail(l, "figure has no 'end'");
        const Line& b = lines_[i];
        if (b.tok[0] == "end") {
            ++i;
            break;
        }
        if (b.tok[0] == "part") {
            if (b.tok.size() < 2 || !isIdent(b.tok[1]))
                fail(b, "part NAME [aim] [front] [back] [look D] [options]");
            FigurePart part;
            part.placement.name = b.tok[1];
            // The words that belong to the part are taken out, wherever they stand among the
            // others, and the rest goes to parseOpts. The copy keeps the line number for its
            // messages.
            Line rest = b;
            rest.tok.clear();
            rest.quoted.clear();
            for (std::size_t k = 2; k < b.tok.size(); ++k) {
                if (b.tok[k] == "aim")
                    part.aim = true;
                else if (b.tok[k] == "front")
                    part.front = true;
                else if (b.tok[k] == "back")
                    part.back = true;
                else if (b.tok[k] == "look")
                    part.look = num(b, ++k);
                else {
                    rest.tok.push_back(b.tok[k]);
                    rest.quoted.push_back(b.quoted[k]);
                }
            }
            parseOpts(rest, 0, part.placement, 1);
            ++i;
            std::vector<Placement> children;
            parseBody(i, children, 1);
            part.placement.symbol = fam_.internalGroup(package_, std::move(children));
            fig.parts.push_back(std::move(part));
        } else if (b.tok[0] == "motion") {
            // motion ACTION PART|* PROP POS:V ...
            if (b.tok.size() < 5) fail(b, "motion ACTION PART PROP POS:V ...");
            // Positions stay as text, unlike in the key option, because a figure does not know the
            // length or hit frame of the actions that will use it.
            RawAnim a{b.tok[3], {}};
            for (std::size_t k = 4; k < b.tok.size(); ++k) {
                const auto pos = b.tok[k].find(':');
                if (pos == std::string::npos || !isNum(b.tok[k].substr(pos + 1)))
                    fail(b, "bad key '" + b.tok[k] + "'");
                a.keys.emplace_back(b.tok[k].substr(0, pos), numText(b, b.tok[k].substr(pos + 1)));
            }
            // Only parts read so far are known, so a motion must come after the part it names. *
            // needs no part.
            bool known = b.tok[2] == "*";
            for (const auto& part : fig.parts) known = known || part.placement.name == b.tok[2];
            if (!known) fail(b, "motion names an unknown part '" + b.tok[2] + "'");
            // Several motion lines for one action add up, in the order they are written.
            fig.motions[b.tok[1]].emplace_back(b.tok[2], std::move(a));
            ++i;
        } else {
            fail(b, "unknown statement '" + b.tok[0] + "' in a figure");
        }
    }
    // A figure of the same name replaces the earlier one for units that follow. fig.name is still
    // whole when it is used as the key, since std::move alone moves nothing.
    figures_[fig.name] = std::move(fig);
}

// Gathers the head line, recolour pairs and actions into a UnitDef, then lets fam_.unit build the
// symbols. The figure is looked up at that moment, so it must have been read already.
void SourceReader::parseUnit(std::size_t& i) {
    const Line& l = lines_[i];
    // unit NAME BASE [figure F] [monster] [tower] [single] [content OTHER] [repshoot X Y] [reach R] [tint
    // ...]
    if (l.tok.size() < 3 || !isIdent(l.tok[1])) fail(l, "unit NAME BASE [options]");
    UnitDef u;
    u.name = l.tok[1];
    u.base = l.tok[2];
    if (!kBases.count(u.base)) fail(l, "unknown base kind '" + u.base + "'");
    u.package = package_;
    u.path = path_;
    u.line = l.number;
    for (std::size_t k = 3; k < l.tok.size(); ++k) {
        const std::string& o = l.tok[k];
        // These two take the next word directly, so its presence is checked here; the number
        // options leave that to num.
        if ((o == "figure" || o == "content") && k + 1 >= l.tok.size())
            fail(l, o + (o == "figure" ? " NAME" : " OTHER"));
        if (o == "figure")
            u.figure = l.tok[++k];
        else if (o == "monster")
            u.monster = true;
        else if (o == "tower")
            u.tower = true;
        else if (o == "single")
            u.single = true;
        else if (o == "content")
            u.content = l.tok[++k];
        else if (o == "repshoot") {
            u.repX = num(l, k + 1);
            u.repY = num(l, k + 2);
            k += 2;
        } else if (o == "reach")
            u.reach = num(l, ++k);
        else if (o == "states") {
            if (k + 1 >= l.tok.size() || !isIdent(l.tok[k + 1])) fail(l, "states NAME");
            u.statesName = l.tok[++k];
        } else if (o == "size") {
            u.size = num(l, ++k);
            if (u.size <= 0 || u.size > 10) fail(l, "size must lie between 0 and 10");
        } else if (o == "tint") {
            std::array<double, 8> t{};
            for (int j = 0; j < 8; ++j) t[j] = num(l, k + 1 + j);
            u.tint = t;
            k += 8;
        } else
            fail(l, "unknown unit option '" + o + "'");
    }
    ++i;
    while (true) {
        if (i >= lines_.size()) fail(l, "unit has no 'end'");
        const Line& b = lines_[i];
        if (b.tok[0] == "end") {
            ++i;
            break;
        }
        if (b.tok[0] == "recolour") {
            if (b.tok.size() != 3) fail(b, "recolour FROM TO");
            // Kept as ordered pairs, with palette names already resolved to numbers.
            u.recolour.emplace_back(colour(b, b.tok[1]), colour(b, b.tok[2]));
            ++i;
            continue;
        }
        if (b.tok[0] != "action") fail(b, "unknown statement '" + b.tok[0] + "' in a unit");
        // action NAME FRAMES [hit H] [dirs D,D] [shoot] [clipOnly]
        if (b.tok.size() < 3 || !isIdent(b.tok[1]))
            fail(b, "action NAME FRAMES [hit H] [dirs D,D] [shoot] [clipOnly]");
        UnitAction a;
        a.name = b.tok[1];
        a.frames = wholeNum(b, 2);
        if (a.frames < 1 || a.frames > 1000) fail(b, "frames must lie between 1 and 1000");
        for (std::size_t k = 3; k < b.tok.size(); ++k) {
            const std::string& o = b.tok[k];
            if (o == "hit") {
                a.hit = wholeNum(b, ++k);
                // frames is fixed by now, so the hit must fall on one of its frames: 1 to 12 in an
                // action of 12.
                if (a.hit < 1 || a.hit > a.frames) fail(b, "the hit frame lies outside the clip");
            } else if (o == "shoot")
                a.shoot = true;
            else if (o == "clipOnly")
                a.clipOnly = true;
            else if (o == "dirs") {
                if (k + 1 >= b.tok.size()) fail(b, "dirs D,D");
                // Splits at the commas: "a,b" gives two entries, and an empty piece between two
                // commas is kept as an empty name.
                std::stringstream ss(b.tok[++k]);
                std::string d;
                while (std::getline(ss, d, ',')) a.dirs.push_back(d);
            } else
                fail(b, "unknown action option '" + o + "'");
        }
        u.actions.push_back(std::move(a));
        ++i;
    }
    // With content OTHER the unit needs no figure or actions of its own, and this empty figure is
    // passed instead. Without it, both a known figure and at least one action are required.
    Figure none;
    const Figure* fig = &none;
    if (u.content.empty()) {
        auto it = figures_.find(u.figure);
        if (it == figures_.end()) fail(l, "unit " + u.name + " names no known figure ('" + u.figure + "')");
        fig = &it->second;
        if (u.actions.empty()) fail(l, "unit " + u.name + " has no action");
    }
    try {
        // Errors are caught here because i is already past the unit's end; readText would
        // otherwise report them at the next statement.
        fam_.unit(u, *fig);
    } catch (const std::runtime_error& e) {
        fail(l, e.what());
    }
}

// Checks what cannot be known while reading, as a placement may name a symbol from further down or
// from a later file. The first problem ends the check with an exception.
void SourceReader::validate() const {
    for (const auto& entry : lib_.symbols) {
        // Named references rather than a structured binding: clang 14 refuses a lambda capturing one.
        const std::string& id = entry.first;
        const auto& s = entry.second;
        try {
            Library::check(*s);  // again, as templates may add to a symbol after making it
        } catch (const std::runtime_error& e) {
            // Positions are found by symbol id; a symbol without one is reported without a place.
            auto at = where_.find(id);
            throw std::runtime_error((at == where_.end() ? std::string() : at->second + ": ") + e.what());
        }
        auto check = [&](const std::vector<Placement>& list) {
            for (const auto& p : list) {
                // Shapes and texts carry their content themselves, so only placements of the
                // Symbol kind are looked up.
                if (p.kind == Placement::Kind::Symbol && !lib_.symbols.count(p.symbol))
                    throw std::runtime_error("symbol " + id + " places " + p.symbol +
                                             ", which no source defines");
                if (p.kind == Placement::Kind::Symbol && p.symbol == id)
                    throw std::runtime_error("symbol " + id + " places itself");
            }
        };
        check(s->children);
        for (const auto& [st, list] : s->states) check(list);
        // This covers buttons made by templates as well as written ones, since the loop runs over
        // the whole library.
        if (s->base == "button")
            for (const char* st : {"up", "over", "down", "hit"})
                if (!s->states.count(st))
                    throw std::runtime_error("button " + id + " has no '" + st + "' state");
    }
}

}  // namespace tools::assetgen
