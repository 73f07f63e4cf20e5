/*
 * Turns short definitions of units, walls, cells, buttons, text holders, life bars and shots into
 * symbols and adds them to the library lib_. Inner drawings go through internalGroup, which adds
 * them under a fresh id before the symbol that places them. Parents refer to children by id only,
 * so the ids put together from path, name and suffix must agree wherever they are written. The
 * unit builder works motion out into one matrix per frame, while the other builders leave their
 * animations as keys. Children run from bottom to top, which decides the first state of a state
 * container.
 */
#include "gen/assetgen/Families.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools::assetgen {

namespace {

// A unit's figure is drawn around its centre with its feet at this height, in reference pixels.
constexpr double kFeetY = 30;

// dx and dy form a vector of length 1 with y growing downward, and angle is the same direction in
// degrees: Up is (0, -1) and -90. Because diagonals have length 1 too, an offset along any facing
// covers the same distance.
struct Facing {
    const char* name;
    double dx, dy, angle;
    bool away;  // seen from behind
};

// The order matters: an action that names no directions takes them all in this order, and the
// first one ends up topmost among its states. There are no left facings, since unit mirrors the
// right ones.
constexpr Facing kFacings[] = {
    {"Right", 1, 0, 0, false},
    {"RightUp", 0.7071067811865476, -0.7071067811865476, -45, false},
    {"RightDown", 0.7071067811865476, 0.7071067811865476, 45, false},
    {"Up", 0, -1, -90, true},
    {"Down", 0, 1, 90, false},
};

// The returned reference points into the constant table, so it stays valid.
const Facing& facing(const std::string& name) {
    for (const auto& f : kFacings)
        if (name == f.name) return f;
    throw std::runtime_error("unknown direction '" + name + "' (Right, RightUp, RightDown, Up, Down)");
}

// Below 1, k darkens by multiplying each channel; from 1 on it moves the channel toward white by
// the share k - 1. A channel of 100 becomes 50 with k = 0.5 and 178 with k = 1.5, where half of
// the remaining 155 is added. The clamp holds results within one byte for larger k.
std::uint32_t shade(std::uint32_t rgb, double k) {
    auto ch = [&](int shift) {
        double v = ((rgb >> shift) & 0xFF);
        v = k >= 1 ? v + (255 - v) * (k - 1) : v * k;
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// Takes a computed point list such as that of starPoints. For a vector this overload wins over the
// template below, whose cast to double would not compile.
ShapeCmd cmd(std::string op, std::vector<double> args) {
    return ShapeCmd{std::move(op), std::move(args)};
}
// Converts numbers of mixed types to double. A 24-bit colour survives this exactly, so recolour in
// unit can cast it back and compare it.
template <class... T>
ShapeCmd cmd(std::string op, T... args) {
    return ShapeCmd{std::move(op), std::vector<double>{static_cast<double>(args)...}};
}

// Gives 2n points as x, y pairs, alternating between the outer radius r1 and the inner radius r2.
// With n = 5 the points lie 36 degrees apart, and the default turn puts the first tip straight up.
std::vector<double> starPoints(double cx, double cy, double r1, double r2, int n, double turn = -90) {
    std::vector<double> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const double r = (i % 2 == 0) ? r1 : r2;
        const double a = (turn + i * 180.0 / n) * M_PI / 180.0;
        pts.push_back(cx + r * std::cos(a));
        pts.push_back(cy + r * std::sin(a));
    }
    return pts;
}

// Value of an animated property at a frame: linear between keys, held before the first and after the last.
double sample(const std::vector<std::pair<int, double>>& keys, int frame, double dflt) {
    // Without keys the caller's neutral value holds: 0 for offsets, 1 for factors.
    if (keys.empty()) return dflt;
    if (frame <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Takes the first key at or after the frame, so the keys must be sorted. When two keys
        // share a frame, that frame gets the value of the earlier one and the later one starts the
        // next stretch, which makes a jump.
        if (frame <= keys[i].first) {
            const auto& [f0, v0] = keys[i - 1];
            const auto& [f1, v1] = keys[i];
            if (f1 == f0) return v1;
            // Keys 1 -> 0 and 12 -> 330 give 330 * 3 / 11 = 90 on frame 4.
            return v0 + (v1 - v0) * (frame - f0) / static_cast<double>(f1 - f0);
        }
    }
    return keys.back().second;
}

struct PropSet {
    double x, y, sx, sy, rot, alpha;
};

// Keys of x, y and rot are offsets added to the base; keys of sx, sy, scale and alpha are factors
// on it. Each animation starts from base and not from p, so two for one property do not add up:
// the later one wins, and a scale replaces an earlier sx or sy. Unknown property names change
// nothing.
PropSet evaluate(const PropSet& base, const std::vector<Anim>& anims, int frame) {
    PropSet p = base;
    for (const auto& a : anims) {
        if (a.prop == "x")
            p.x = base.x + sample(a.keys, frame, 0);
        else if (a.prop == "y")
            p.y = base.y + sample(a.keys, frame, 0);
        else if (a.prop == "rot")
            p.rot = base.rot + sample(a.keys, frame, 0);
        else if (a.prop == "sx")
            p.sx = base.sx * sample(a.keys, frame, 1);
        else if (a.prop == "sy")
            p.sy = base.sy * sample(a.keys, frame, 1);
        else if (a.prop == "scale") {
            const double s = sample(a.keys, frame, 1);
            p.sx = base.sx * s;
            p.sy = base.sy * s;
        } else if (a.prop == "alpha")
            p.alpha = base.alpha * sample(a.keys, frame, 1);
    }
    return p;
}

// Turns key positions written as frames, shares or hit offsets into frame numbers for one action,
// whose length and hit frame decide them.
std::vector<Anim> resolve(const std::vector<RawAnim>& raw, int frames, int hit) {
    std::vector<Anim> out;
    for (const auto& r : raw) {
        Anim a{r.prop, {}};
        for (const auto& [pos, v] : r.keys) a.keys.emplace_back(Families::resolveKey(pos, frames, hit), v);
        // Mixed kinds of position can come out of order once resolved, and sample needs ascending
        // frames. The stable sort keeps keys that fall on one frame in their written order, which
        // decides the value there.
        std::stable_sort(a.keys.begin(), a.keys.end(), [](auto& l, auto& rr) { return l.first < rr.first; });
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace

// Gives a frame within 1..frames for three spellings. With 11 frames and hit 8, hit-2 gives 6, 50%
// gives 1 + 0.5 * 10 = 6, and a plain 20 is held at 11. Without a hit frame, hit means the last
// frame.
int Families::resolveKey(const std::string& pos, int frames, int hit) {
    int f = 1;
    try {
        if (pos.rfind("hit", 0) == 0) {
            // Added in a wider type: a huge offset is clamped below, never an overflow.
            const long long at =
                (hit > 0 ? hit : frames) + (pos.size() > 3 ? std::stoll(pos.substr(3)) : 0LL);
            f = static_cast<int>(std::clamp<long long>(at, 1, std::max(frames, 1)));
        } else if (!pos.empty() && pos.back() == '%') {
            // Shares past 0..100 % give the first or the last frame.
            const double share = std::stod(pos.substr(0, pos.size() - 1)) / 100.0;
            f = 1 + static_cast<int>(std::lround((share > 0 ? std::min(share, 1.0) : 0.0) * (frames - 1)));
        } else {
            f = std::stoi(pos);
        }
    } catch (const std::logic_error&) {
        // The number parsers throw invalid_argument for text that is no number and out_of_range
        // for one too large; both are logic_errors and end in this one message.
        throw std::runtime_error("bad key position '" + pos + "' (a frame, a share such as 50%, or hit+N)");
    }
    return std::clamp(f, 1, std::max(frames, 1));
}

Placement Families::shapeChild(std::vector<ShapeCmd> cmds, const std::string& name) {
    Placement p;
    p.kind = Placement::Kind::Shape;
    p.shape = std::move(cmds);
    p.name = name;
    return p;
}

// Stores the id without looking it up. Library::add checks only the form of such an id, so a
// symbol may be placed before it is added.
Placement Families::placed(const std::string& name, const std::string& symbol, double x, double y) {
    Placement p;
    p.kind = Placement::Kind::Symbol;
    p.name = name;
    p.symbol = symbol;
    p.x = x;
    p.y = y;
    return p;
}

// Adds the children as a symbol of their own under the next "#n" id and returns that id for
// placed. The group is in the library at once, before the symbol that will hold it.
std::string Families::internalGroup(const std::string& package, std::vector<Placement> children, int frames,
                                    const std::string& base) {
    Symbol s;
    s.id = lib_.internalId();
    s.base = base;
    s.package = package;
    s.frames = frames;
    s.children = std::move(children);
    return lib_.add(std::move(s))->id;
}

Placement Families::marker(const std::string& package, const std::string& name, double x, double y,
                           double rot) {
    // A small cross, hidden: markers give positions and angles to the code and are never seen.
    (void)package;
    // The last stroke runs from the centre to x = 10, longer than the other arms, so the cross
    // also shows which way rot turns it.
    Placement p = shapeChild({cmd("line", 2, 0xFF00FF, 1), cmd("poly", -6, 0, 6, 0), cmd("poly", 0, -6, 0, 6),
                              cmd("poly", 0, 0, 10, 0)},
                             name);
    p.x = x;
    p.y = y;
    p.rot = rot;
    p.visible = false;
    return p;
}

// Three stars stand 120 degrees apart on a flat ellipse of 18 by 7. They are grouped first, so
// that a single rotation turns the whole ring.
Placement Families::stunClip(const std::string& package, double x, double y) {
    std::vector<Placement> stars;
    for (int i = 0; i < 3; ++i) {
        const double a = i * 120 * M_PI / 180;
        stars.push_back(shapeChild({cmd("fill", 0xFFE14D, 1), cmd("line", 1.5, 0x8A6D00, 1),
                                    cmd("poly", starPoints(18 * std::cos(a), 7 * std::sin(a), 7, 3, 5))}));
    }
    auto ring = internalGroup(package, std::move(stars));
    Placement spin = placed("", ring);
    // The rotation sits on the ring's placement, because keys count the frames of the timeline
    // that holds the child, here the 12-frame clip. It moves 30 degrees a frame and ends at 330,
    // one step short of a full turn, so a return to frame 1 keeps the pace.
    spin.anims.push_back({"rot", {{1, 0}, {12, 330}}});
    auto clip = internalGroup(package, {spin}, 12, "clip");
    return placed("mcStun", clip, x, y);
}

Placement Families::upgradeClip(const std::string& package, double x, double y) {
    // Frame n + 1 shows n chevrons: the badge is held at the tower's upgrade level + 1.
    std::vector<Placement> chevrons;
    for (int i = 1; i <= 4; ++i) {
        Placement c = shapeChild({cmd("fill", 0xFFD54F, 1), cmd("line", 2, 0x6D4C00, 1),
                                  cmd("poly", -10, 0, 0, -7, 10, 0, 10, 5, 0, -2, -10, 5)});
        c.y = -(i - 1) * 9.0;
        // With last left at 0 a chevron stays to the end, so they pile up: frame 1 is empty and
        // frame 3 shows the chevrons i = 1 and 2, the second 9 pixels higher.
        c.first = i + 1;
        chevrons.push_back(std::move(c));
    }
    auto clip = internalGroup(package, std::move(chevrons), 5, "clip");
    return placed("mcUpgrade", clip, x, y);
}

// The dark back reaches 2 pixels beyond the 60 by 7 fill on every side. The fill is drawn from x =
// 0, so a horizontal scale of mcMask keeps its left edge in place; unit places the bar at x = -30
// to centre it.
void Families::hpBar(const std::string& package, const std::string& id, std::uint32_t colour) {
    Symbol s;
    s.id = id;
    s.exported = true;
    s.base = "container";
    s.package = package;
    s.children.push_back(shapeChild({cmd("fill", 0x1A1A1A, 0.85), cmd("rrect", -2, -2, 64, 11, 3)}));
    auto fill =
        internalGroup(package, {shapeChild({cmd("fill", colour, 1), cmd("rect", 0, 0, 60, 7),
                                            cmd("fill", shade(colour, 1.5), 1), cmd("rect", 0, 0, 60, 2)})});
    s.children.push_back(placed("mcMask", fill));
    lib_.add(std::move(s));
}

// Builds a unit from the inside out. Every action and direction gives a clip and a state symbol
// around it, the states go into one or two state containers, and the unit's own symbol places that
// content with its markers and badges. For the name Orc and the action walk the ids end in
// _Orc_walk_Right, Orc_content_right, Orc_content and Orc.
void Families::unit(const UnitDef& def, const Figure& fig) {
    const std::string p = def.path + ".";
    const std::string& pkg = def.package;
    const std::string sn = def.statesName.empty() ? def.name : def.statesName;
    std::string contentId;
    auto recolour = [&](std::vector<ShapeCmd>& cmds) {
        for (auto& c : cmds) {
            // A fill has its colour first, a line has its width first and its colour second. Other
            // commands carry no colour and are skipped.
            const std::size_t at = c.op == "fill" ? 0 : c.op == "line" ? 1 : SIZE_MAX;
            if (at == SIZE_MAX || at >= c.args.size()) continue;
            for (const auto& [from, to] : def.recolour)
                if (static_cast<std::uint32_t>(c.args[at]) == from) {
                    // Stopping at the first match keeps pairs from chaining: with A -> B and B ->
                    // C, an A becomes B and not C.
                    c.args[at] = to;
                    break;
                }
        }
    };

    // A definition that names another content builds no states and only refers to that content's
    // id.
    if (def.content.empty()) {
        std::vector<std::pair<std::string, std::string>>
            states;  // state name -> state symbol id, topmost first
        for (const auto& act : def.actions) {
            std::vector<std::string> dirs = act.dirs;
            if (dirs.empty())
                for (const auto& f : kFacings) dirs.push_back(f.name);
            // Motions of the part "*" move the whole figure; the others are collected by part
            // name. An action without motions still gets all its frames, with the figure at rest.
            std::vector<RawAnim> rootRaw;
            std::map<std::string, std::vector<RawAnim>> partRaw;
            if (auto it = fig.motions.find(act.name); it != fig.motions.end())
                for (const auto& [part, anim] : it->second)
                    (part == "*" ? rootRaw : partRaw[part]).push_back(anim);
            const auto rootAnims = resolve(rootRaw, act.frames, act.hit);

            for (const auto& dname : dirs) {
                const Facing& fc = facing(dname);
                std::vector<Placement> parts;
                for (const auto& part : fig.parts) {
                    // Front parts are left out when the figure is seen from behind, back parts in
                    // all other facings. Of the facings in the table only Up counts as behind.
                    if ((part.front && fc.away) || (part.back && !fc.away)) continue;
                    // A copy for each direction, because its position, name and frame lists are
                    // changed below for this facing.
                    Placement pl = part.placement;
                    // A part drawn with plain shapes only becomes one shape: fewer objects in every clip.
                    if (auto g = lib_.symbols.find(pl.symbol); g != lib_.symbols.end()) {
                        // Merging keeps nothing of a child but its drawing commands. A single
                        // child with a name, filter, tint, animation or placement of its own
                        // therefore keeps the whole part a placed symbol, as does a group without
                        // children.
                        bool plain = !g->second->children.empty();
                        for (const auto& c : g->second->children)
                            plain = plain && c.kind == Placement::Kind::Shape && c.name.empty() &&
                                    c.filters.empty() && !c.tint && c.visible && c.anims.empty() &&
                                    c.x == 0 && c.y == 0 && c.sx == 1 && c.sy == 1 && c.rot == 0 &&
                                    c.alpha == 1;
                        if (plain) {
                            std::vector<ShapeCmd> merged;
                            for (const auto& c : g->second->children) {
                                // Fill and line settings carry over from command to command, so
                                // each child starts with both switched off, as it would in a shape
                                // of its own.
                                merged.push_back(cmd("nofill"));
                                merged.push_back(cmd("noline"));
                                merged.insert(merged.end(), c.shape.begin(), c.shape.end());
                            }
                            recolour(merged);
                            pl.kind = Placement::Kind::Shape;
                            pl.shape = std::move(merged);
                            pl.symbol.clear();
                        }
                    }
                    // Must come before pl.name is cleared, since the name is the key to the part's
                    // motions. A part without motions gets an empty list and keeps its base
                    // placement.
                    const auto anims = resolve(partRaw[pl.name], act.frames, act.hit);
                    // look shifts a part along the facing and aim turns it that way: a look of 4
                    // facing RightUp moves it by about (2.8, -2.8).
                    const PropSet base{pl.x + part.look * fc.dx,
                                       pl.y + part.look * fc.dy,
                                       pl.sx,
                                       pl.sy,
                                       pl.rot + (part.aim ? fc.angle : 0),
                                       pl.alpha};
                    for (int f = 1; f <= act.frames; ++f) {
                        const PropSet r = evaluate({0, 0, 1, 1, 0, 1}, rootAnims, f);
                        const PropSet q = evaluate(base, anims, f);
                        // The part's own matrix applies first and the root's second, so the "*"
                        // motion carries every part about the figure's origin. Opacity multiplies
                        // in the same way.
                        pl.frameMatrices.push_back(Matrix::compose(r.x, r.y, r.sx, r.sy, r.rot) *
                                                   Matrix::compose(q.x, q.y, q.sx, q.sy, q.rot));
                        pl.frameAlpha.push_back(r.alpha * q.alpha);
                    }
                    pl.anims.clear();
                    // The name has served its purpose in finding the motions, and the clip's
                    // children stay unnamed.
                    pl.name.clear();
                    parts.push_back(std::move(pl));
                }
                auto clip = internalGroup(pkg, std::move(parts), act.frames, "clip");
                const std::string stateName = act.name + "_" + dname;
                Symbol st;
                st.id = p + "_" + sn + "_" + stateName;
                st.exported = true;
                st.base = "container";
                st.package = pkg;
                st.children.push_back(placed("mcContent", clip));
                // The marker stands beside the clip and not inside it, so the figure's motion does
                // not move it. With repY -10 and reach 20, facing Up puts it at y = -30, turned by
                // -90.
                if (act.shoot)
                    st.children.push_back(marker(pkg, "mcRepShoot", def.repX + def.reach * fc.dx,
                                                 def.repY + def.reach * fc.dy, fc.angle));
                lib_.add(std::move(st));
                // A clipOnly action still has its state symbol in the library, but no state
                // container places it.
                if (!act.clipOnly) states.emplace_back(stateName, p + "_" + sn + "_" + stateName);
            }
        }
        auto stateContainer = [&](const std::string& id) {
            Symbol sc;
            sc.id = id;
            sc.exported = true;
            sc.base = "StateContainer";
            sc.package = pkg;
            // Walked backwards because children lie bottom to top: the first direction of the
            // first listed action becomes the topmost child.
            for (auto it = states.rbegin(); it != states.rend(); ++it)
                sc.children.push_back(placed(it->first, it->second));
            lib_.add(std::move(sc));
        };
        contentId = p + sn + "_content";
        if (def.single) {
            stateContainer(contentId);
        } else {
            // The states are built once, facing right, and placed twice; the side called left is
            // the same container mirrored by a horizontal scale of -1.
            stateContainer(contentId + "_right");
            Symbol content;
            content.id = contentId;
            content.exported = true;
            content.base = "StateContainer";
            content.package = pkg;
            Placement left = placed("left", contentId + "_right");
            left.sx = -1;
            content.children.push_back(std::move(left));
            content.children.push_back(placed("right", contentId + "_right"));
            lib_.add(std::move(content));
        }
    } else {
        contentId = p + def.content + "_content";
    }

    Symbol u;
    u.id = p + def.name;
    u.exported = true;
    u.base = def.base;
    u.package = pkg;
    // A larger or smaller unit is scaled about its feet (y = 30), so that it still stands on its cell and
    // grows upward, where its life bar and stun mark are placed.
    Placement content = placed("mcContent", contentId, 0, kFeetY * (1 - def.size));
    content.tint = def.tint;
    // For size 1.5 the offset above is 30 * (1 - 1.5) = -15, and feet drawn at y = 30 land at 45 -
    // 15 = 30 again.
    content.sx = content.sy = def.size;
    u.children.push_back(std::move(content));
    u.children.push_back(marker(pkg, "mcCenter", 0, 0));
    if (def.monster) {
        // The height is measured from the feet and grows with the size: y is -92 for size 1 and
        // -153 for size 1.5. The bar itself is not scaled, and the stun mark follows the same rule
        // slightly lower.
        Placement hp = placed("mcHp", "com.quorl.brast.parseid.Monster_HpBar", -30, kFeetY - 122 * def.size);
        u.children.push_back(std::move(hp));
        u.children.push_back(stunClip(pkg, 0, kFeetY - 114 * def.size));
    }
    if (def.tower) u.children.push_back(upgradeClip(pkg, 34, -40));
    lib_.add(std::move(u));
}

// The key holds four characters for the top, right, bottom and left side, '1' where a neighbour
// joins; all four are read, so it must not be shorter. The arms end at 53 to the sides and 48 up
// and down, half a cell of 106 by 96, so the arms of neighbouring walls meet at the cell edge.
std::string Families::wallDrawing(const WallDef& def, const std::string& key) {
    const std::uint32_t face = def.colour, top = shade(def.colour, 1.35), dark = def.trim;
    std::vector<ShapeCmd> c;
    c.push_back(cmd("line", 2, dark, 1));
    c.push_back(cmd("fill", face, 1));
    // Joined sides first, so that the pillar is drawn over them.
    if (key[0] == '1') c.push_back(cmd("rect", -22, -48, 44, 20));
    if (key[1] == '1') c.push_back(cmd("rect", 24, -24, 29, 44));
    if (key[2] == '1') c.push_back(cmd("rect", -22, 20, 44, 28));
    if (key[3] == '1') c.push_back(cmd("rect", -53, -24, 29, 44));
    c.push_back(cmd("rrect", -28, -32, 56, 56, 6));
    c.push_back(cmd("fill", top, 1));
    c.push_back(cmd("rrect", -28, -40, 56, 14, 5));
    // Carries the light top edge on over the side arms, so that a row of joined walls shows a
    // continuous top.
    if (key[1] == '1') c.push_back(cmd("rect", 24, -32, 29, 10));
    if (key[3] == '1') c.push_back(cmd("rect", -53, -32, 29, 10));
    // Masonry lines.
    c.push_back(cmd("nofill"));
    c.push_back(cmd("line", 1.5, dark, 0.6));
    c.push_back(cmd("poly", -28, -8, 28, -8));
    c.push_back(cmd("poly", 0, -26, 0, -8));
    c.push_back(cmd("poly", -12, -8, -12, 24));
    c.push_back(cmd("poly", 14, -8, 14, 24));
    // These three styles share the teeth on top; plate then adds rivets and spike adds points. Any
    // other style name gives the plain wall without an error.
    if (def.style == "battlement" || def.style == "plate" || def.style == "spike") {
        c.push_back(cmd("line", 2, dark, 1));
        c.push_back(cmd("fill", top, 1));
        for (double x : {-26.0, -6.0, 14.0}) c.push_back(cmd("rect", x, -50, 12, 10));
    }
    if (def.style == "plate") {
        c.push_back(cmd("fill", 0xCFD8DC, 1));
        c.push_back(cmd("line", 1, 0x37474F, 1));
        for (double x : {-18.0, 18.0})
            for (double y : {-20.0, 12.0}) c.push_back(cmd("circle", x, y, 3.5));
    }
    if (def.style == "spike") {
        c.push_back(cmd("fill", 0xECEFF1, 1));
        c.push_back(cmd("line", 1, 0x263238, 1));
        c.push_back(cmd("poly", -28, 0, -40, 6, -28, 12));
        c.push_back(cmd("poly", 28, 0, 40, 6, 28, 12));
        c.push_back(cmd("poly", -8, 24, 0, 36, 8, 24));
    }
    return internalGroup(def.package, {shapeChild(std::move(c))});
}

// Builds 17 states, the destroyed wall and one for every combination of joined sides, and then the
// wall symbol that places their container in its cell.
void Families::walls(const WallDef& def) {
    const std::string p = def.path + ".";
    const std::string contentId = p + def.content + "_content";
    Symbol container;
    container.id = contentId;
    container.exported = true;
    container.base = "StateContainer";
    container.package = def.package;

    // The destroyed state lies at the bottom, the lone wall n0000 on top (the first state).
    {
        Symbol d;
        d.id = contentId + "_destroyed";
        d.exported = true;
        d.base = "container";
        d.package = def.package;
        const std::uint32_t rubble = shade(def.colour, 0.75);
        d.children.push_back(shapeChild({cmd("fill", 0x000000, 0.25), cmd("ellipse", -40, 4, 80, 26)}));
        d.children.push_back(
            shapeChild({cmd("line", 2, def.trim, 1), cmd("fill", rubble, 1),
                        cmd("poly", -34, 20, -22, 0, -8, 6, -2, 22), cmd("poly", 0, 24, 8, 2, 22, -4, 30, 22),
                        cmd("poly", -16, 10, -6, -12, 6, -6, 4, 12), cmd("fill", shade(def.colour, 1.2), 1),
                        cmd("rect", 12, 10, 10, 8), cmd("rect", -28, 14, 9, 7)}));
        lib_.add(std::move(d));
        container.children.push_back(placed("destroyed", contentId + "_destroyed"));
    }
    // Counts down so that n0000 is added last and lies on top. The highest bit is written first: k
    // = 10 gives 1010, a wall joined at the top and the bottom.
    for (int k = 15; k >= 0; --k) {
        std::string key;
        for (int bit = 3; bit >= 0; --bit) key += ((k >> bit) & 1) ? '1' : '0';
        Symbol s;
        s.id = contentId + "_n" + key;
        s.exported = true;
        s.base = "container";
        s.package = def.package;
        s.children.push_back(placed("mcContent", wallDrawing(def, key)));
        lib_.add(std::move(s));
        container.children.push_back(placed("n" + key, contentId + "_n" + key));
    }
    lib_.add(std::move(container));

    // A wall is placed by the top-left corner of its cell (as the battle places buildings): the drawing,
    // the strike and the centre marker sit half a cell right and down, in the middle of the cell. The
    // game centres the life bar across the cell itself.
    constexpr double kHalfCellX = 53, kHalfCellY = 48;
    Symbol w;
    w.id = p + def.symbol;
    w.exported = true;
    w.base = "MCWithStates";
    w.package = def.package;
    w.children.push_back(placed("mcContent", contentId, kHalfCellX, kHalfCellY));
    w.children.push_back(
        placed("mcHp", "com.quorl.brast.parseid.Tower_HpBar", kHalfCellX - 30, kHalfCellY - 62));
    if (def.strike) {
        // The strike: a ring that bursts out around the wall; the blow lands on frame 11.
        Placement ring = shapeChild({cmd("nofill"), cmd("line", 6, 0xFF7043, 1), cmd("circle", 0, 0, 40)});
        // The circle of radius 40 grows from 8 on frame 1 to 64 on frame 11, then fades out while
        // it still spreads a little.
        ring.anims.push_back({"scale", {{1, 0.2}, {11, 1.6}, {14, 1.8}}});
        ring.anims.push_back({"alpha", {{1, 0.2}, {10, 1}, {14, 0}}});
        Placement flash = shapeChild({cmd("fill", 0xFFF59D, 0.8), cmd("poly", starPoints(0, 0, 46, 18, 8))});
        // The flash shows on frames 10 to 12 only, one frame either side of the blow.
        flash.first = 10;
        flash.last = 12;
        auto clip = internalGroup(def.package, {ring, flash}, 14, "clip");
        w.children.push_back(placed("mcStrike", clip, kHalfCellX, kHalfCellY));
    }
    w.children.push_back(marker(def.package, "mcCenter", kHalfCellX, kHalfCellY));
    lib_.add(std::move(w));
}

void Families::cell(const std::string& package, const std::string& path, const std::string& kind,
                    std::uint32_t colour, const std::string& label) {
    // A cell is 106 by 96: its origin is its left edge at mid height. Its outline lies inside that box, so
    // that a layer of cells measures whole cells.
    Symbol s;
    s.id = path + ".CaseMap_" + kind;
    s.exported = true;
    s.base = "container";
    s.package = package;
    // The outline is 1 pixel wide and drawn half on each side of its path, so the inset of 0.5
    // makes the cell measure 0..106 by -48..48 exactly.
    auto content =
        internalGroup(package, {shapeChild({cmd("line", 1, shade(colour, 0.7), 1), cmd("fill", colour, 1),
                                            cmd("rect", 0.5, -47.5, 105, 95)})});
    s.children.push_back(placed("mcContent", content));
    // Decoration and label form a group apart from the ground, so mcCellDecor can be handled
    // without touching mcContent.
    std::vector<Placement> decor;
    decor.push_back(shapeChild({cmd("line", 2, shade(colour, 0.6), 0.8), cmd("poly", 20, 30, 24, 22),
                                cmd("poly", 26, 30, 27, 20), cmd("poly", 80, -20, 84, -28)}));
    if (!label.empty()) {
        Placement t;
        t.kind = Placement::Kind::Text;
        t.text.x = 4;
        t.text.y = -16;
        t.text.w = 98;
        t.text.h = 32;
        t.text.size = 22;
        t.text.bold = true;
        t.text.align = "center";
        t.text.colour = shade(colour, 0.35);
        t.text.text = label;
        decor.push_back(std::move(t));
    }
    s.children.push_back(placed("mcCellDecor", internalGroup(package, std::move(decor))));
    lib_.add(std::move(s));
}

// Draws the same face for the states up, over and down in different shades, centred on the origin.
// An empty label leaves out the text field altogether.
void Families::button(const std::string& package, const std::string& id, double w, double h,
                      std::uint32_t colour, const std::string& label, double size) {
    Symbol s;
    s.id = id;
    s.exported = true;
    s.base = "button";
    s.package = package;
    // dy moves the face and its label but not the shadow, so a pressed button with dy = 3 seems to
    // sink toward it.
    auto face = [&](std::uint32_t fill, double dy) {
        std::vector<Placement> v;
        v.push_back(
            shapeChild({cmd("fill", 0x000000, 0.35), cmd("rrect", -w / 2 + 3, -h / 2 + 5, w, h, h / 4)}));
        Placement bg =
            shapeChild({cmd("line", 3, shade(fill, 0.55), 1), cmd("fill", fill, 1),
                        cmd("rrect", -w / 2, -h / 2, w, h, h / 4), cmd("fill", shade(fill, 1.3), 1),
                        cmd("rrect", -w / 2 + 6, -h / 2 + 4, w - 12, h / 3, h / 8)});
        bg.y = dy;
        v.push_back(std::move(bg));
        if (!label.empty()) {
            Placement t;
            t.kind = Placement::Kind::Text;
            t.name = "txt";
            // The label keeps clear of the button's rounded edges when it is fitted to the field.
            const double inset = std::min(20.0, w / 6);
            // The inset is a sixth of the width but at most 20: a button 60 wide keeps 10 free on
            // each side, one of 120 or more keeps 20.
            t.text = TextSpec{-w / 2 + inset, -size * 0.7 + dy,
                              w - 2 * inset,  size * 1.4,
                              size,           0xFFFFFF,
                              true,           false,
                              false,          false,
                              "center",       "DejaVu Sans",
                              label};
            t.filters.push_back(Filter{"glow", 0x000000, 0.8, 3, 3, 3, 0, 45, false});
            v.push_back(std::move(t));
        }
        return v;
    };
    s.states["up"] = face(colour, 0);
    s.states["over"] = face(shade(colour, 1.25), 0);
    s.states["down"] = face(shade(colour, 0.8), 3);
    // A filled rectangle over the full w by h, without rounded corners, shift or label, so it does
    // not depend on the look of the other states.
    s.states["hit"] = {shapeChild({cmd("fill", 0x000000, 1), cmd("rect", -w / 2, -h / 2, w, h)})};
    lib_.add(std::move(s));
}

void Families::textHolder(const std::string& package, const std::string& id, const TextSpec& text,
                          bool withBg) {
    Symbol s;
    s.id = id;
    s.exported = true;
    s.base = "container";
    s.package = package;
    // The background is added first, to lie under the text, and reaches 4 pixels beyond the field
    // at the sides and 2 above and below.
    if (withBg)
        s.children.push_back(shapeChild(
            {cmd("fill", 0x000000, 0.3), cmd("rrect", text.x - 4, text.y - 2, text.w + 8, text.h + 4, 6)}));
    Placement t;
    t.kind = Placement::Kind::Text;
    t.name = "txt";
    t.text = text;
    s.children.push_back(std::move(t));
    lib_.add(std::move(s));
}

// Builds a shot in layers: the run clip drawn by style, the optional thumb and end pictures, a
// content symbol that places the chosen ones, and the outer clip around it. The ids extend the
// shot's own id with _content and _content_run, _content_thumb or _content_end.
void Families::shot(const ShotDef& def) {
    const std::string p = def.path + "." + def.name;
    const std::uint32_t c = def.colour, light = shade(def.colour, 1.6), dark = shade(def.colour, 0.5);
    // Without a hit frame of its own the shot strikes after two thirds of its frames: 12 frames
    // give 8. A one-frame shot would give 0 and is raised to 1.
    const int n = def.frames, hit = def.hit > 0 ? def.hit : std::max(1, n * 2 / 3);
    auto clipSymbol = [&](const std::string& id, std::vector<Placement> children, int frames) {
        Symbol s;
        s.id = id;
        s.exported = true;
        s.base = "clip";
        s.package = def.package;
        s.frames = frames;
        s.children = std::move(children);
        lib_.add(std::move(s));
    };
    // Scales a drawing from its start size to its peak on the hit frame and on to its final size,
    // while it brightens up to the hit and then nearly fades out. The placement is passed by
    // value, so the caller's drawing stays unchanged.
    auto grow = [&](Placement pl, double from, double peak, double to) {
        pl.anims.push_back({"scale", {{1, from}, {hit, peak}, {n, to}}});
        pl.anims.push_back({"alpha", {{1, 0.6}, {hit, 1}, {n, 0.15}}});
        return pl;
    };
    // The animation "run", drawn by style. Moving shots point along +x.
    std::vector<Placement> run;
    if (def.style == "arrow") {
        Placement a = shapeChild({cmd("line", 3, 0x6d4c41, 1), cmd("poly", -22, 0, 14, 0), cmd("fill", c, 1),
                                  cmd("line", 1, dark, 1), cmd("poly", 14, -5, 26, 0, 14, 5),
                                  cmd("fill", light, 1), cmd("poly", -22, 0, -28, -5, -18, 0, -28, 5)});
        // A slight wobble of one pixel. The lower limit of 2 keeps the middle key after the first
        // one in short clips: 3 / 2 gives 1 and is raised.
        a.anims.push_back({"y", {{1, 0}, {std::max(2, n / 2), -1}, {n, 0}}});
        run.push_back(std::move(a));
    } else if (def.style == "bolt") {
        run.push_back(shapeChild({cmd("line", 4, 0x4e342e, 1), cmd("poly", -30, 0, 20, 0), cmd("fill", c, 1),
                                  cmd("line", 1.5, dark, 1), cmd("poly", 20, -7, 36, 0, 20, 7)}));
    } else if (def.style == "bullet") {
        Placement b = shapeChild({cmd("fill", light, 0.6), cmd("ellipse", -18, -4, 26, 8), cmd("fill", c, 1),
                                  cmd("circle", 6, 0, 5)});
        b.filters.push_back(Filter{"glow", c, 1, 6, 6, 2, 0, 45, false});
        run.push_back(std::move(b));
    } else if (def.style == "chain") {
        // A wide coloured stroke lies under a thin white one. Scaling sy from 1 to -1 and back
        // flips the zigzag, while its ends at (0, 0) and (64, 0) lie on the axis and stay in
        // place.
        for (int k = 0; k < 2; ++k) {
            Placement z = shapeChild({cmd("nofill"),
                                      cmd("line", k == 0 ? 6 : 2.5, k == 0 ? c : 0xffffff, k == 0 ? 0.6 : 1),
                                      cmd("poly", 0, 0, 14, -8, 26, 6, 40, -6, 52, 4, 64, 0)});
            z.anims.push_back({"sy", {{1, 1}, {std::max(2, n / 2), -1}, {n, 1}}});
            run.push_back(std::move(z));
        }
    } else if (def.style == "lightning") {
        // A bolt from the sky that strikes on the hit frame, then a flash.
        Placement z = shapeChild(
            {cmd("nofill"), cmd("line", 5, c, 1), cmd("poly", -6, -160, 10, -110, -8, -70, 12, -30, 0, 0),
             cmd("line", 2, 0xffffff, 1), cmd("poly", -6, -160, 10, -110, -8, -70, 12, -30, 0, 0)});
        z.filters.push_back(Filter{"glow", c, 1, 8, 8, 2, 0, 45, false});
        // The bolt shows from three frames before the hit to two after it, held within the clip:
        // hit 8 of 12 frames gives 5 to 10.
        z.first = std::max(1, hit - 3);
        z.last = std::min(n, hit + 2);
        run.push_back(std::move(z));
        Placement flash = grow(
            shapeChild({cmd("fill", light, 0.8), cmd("poly", starPoints(0, 0, 34, 12, 8))}), 0.2, 1.2, 0.4);
        // Keys count the frames of the clip and not those since the child appeared, so the flash
        // starts at its peak of 1.2 on the hit frame and only shrinks and fades from there.
        flash.first = hit;
        run.push_back(std::move(flash));
    } else if (def.style == "burst") {
        run.push_back(grow(shapeChild({cmd("fill", c, 0.55), cmd("circle", 0, 0, 60), cmd("fill", light, 0.9),
                                       cmd("poly", starPoints(0, 0, 50, 20, 10))}),
                           0.1, 1.3, 1.6));
    } else if (def.style == "fireball") {
        Placement ball = shapeChild({cmd("fill", 0xff6f00, 1), cmd("circle", 0, 0, 22),
                                     cmd("fill", 0xffd54f, 1), cmd("circle", 4, -4, 11)});
        ball.filters.push_back(Filter{"glow", 0xff3d00, 1, 10, 10, 2, 0, 45, false});
        // Both offsets run between the same two keys, so the ball falls in a straight line from
        // (-120, -260) and reaches the origin on the hit frame.
        ball.anims.push_back({"y", {{1, -260}, {hit, 0}}});
        ball.anims.push_back({"x", {{1, -120}, {hit, 0}}});
        ball.last = hit;
        run.push_back(std::move(ball));
        Placement boom =
            grow(shapeChild({cmd("fill", 0xff3d00, 0.6), cmd("circle", 0, 0, 90), cmd("fill", 0xffca28, 0.9),
                             cmd("poly", starPoints(0, 0, 80, 34, 12))}),
                 0.2, 1.2, 1.4);
        // Ball and explosion share the hit frame, which leaves no empty frame between them.
        boom.first = hit;
        run.push_back(std::move(boom));
    } else if (def.style == "freeze") {
        for (int k = 0; k < 6; ++k) {
            Placement crystal = shapeChild({cmd("line", 2, 0x0277bd, 1), cmd("fill", 0xb3e5fc, 0.85),
                                            cmd("poly", 0, -40, 12, 0, 0, 40, -12, 0)});
            // The six crystals stand 60 degrees apart on an ellipse of 260 by 200 around the
            // origin.
            crystal.x = 260 * std::cos(k * M_PI / 3);
            crystal.y = 200 * std::sin(k * M_PI / 3);
            crystal.anims.push_back({"scale", {{1, 0.1}, {hit, 1.4}, {n, 1}}});
            crystal.anims.push_back({"alpha", {{1, 0.2}, {hit, 1}, {n, 0.2}}});
            run.push_back(std::move(crystal));
        }
        Placement frost = shapeChild({cmd("fill", 0xe1f5fe, 0.35), cmd("rect", -1024, -768, 2048, 1536)});
        frost.anims.push_back({"alpha", {{1, 0}, {hit, 1}, {n, 0}}});
        // Inserted at the front so that the frost, which covers 2048 by 1536 around the origin,
        // lies under the crystals.
        run.insert(run.begin(), std::move(frost));
    } else if (def.style == "lava") {
        run.push_back(shapeChild({cmd("fill", 0x3e2723, 0.8), cmd("ellipse", -46, -20, 92, 40),
                                  cmd("fill", c, 0.9), cmd("ellipse", -36, -14, 72, 28)}));
        for (int k = 0; k < 3; ++k) {
            Placement bubble =
                shapeChild({cmd("fill", light, 1), cmd("circle", -20 + 20 * k, -2 + 4 * (k % 2), 5)});
            // The bubbles start a quarter of the clip apart. With 20 frames they begin on 1, 6 and
            // 11, peak on 7, 12 and 17, and are all small again on 20; std::min holds the peak
            // within the clip.
            bubble.anims.push_back(
                {"scale", {{1 + k * n / 4, 0.2}, {std::min(n, 1 + k * n / 4 + n / 3), 1.3}, {n, 0.2}}});
            run.push_back(std::move(bubble));
        }
    } else {
        // Thrown before this shot has added anything to the library, so an unknown style leaves no
        // partial shot behind.
        throw std::runtime_error("unknown shot style '" + def.style +
                                 "' (arrow bolt bullet chain lightning burst fireball freeze lava)");
    }
    // The run clip is added for every shot; def.runState only decides whether the content places
    // it.
    clipSymbol(p + "_content_run", std::move(run), n);

    Symbol content;
    content.id = p + "_content";
    content.exported = true;
    content.base = def.states ? "StateContainer" : "container";
    content.package = def.package;
    if (def.thumb) {
        // The still picture: the spell's icon while it is dragged.
        Placement icon = shapeChild({cmd("line", 4, dark, 1), cmd("fill", c, 0.9), cmd("circle", 0, 0, 36),
                                     cmd("fill", light, 1), cmd("poly", starPoints(0, 0, 26, 10, 6))});
        Symbol t;
        t.id = p + "_content_thumb";
        t.exported = true;
        t.base = "container";
        t.package = def.package;
        t.children.push_back(std::move(icon));
        lib_.add(std::move(t));
    }
    if (def.end) {
        clipSymbol(p + "_content_end",
                   {grow(shapeChild({cmd("fill", light, 0.7), cmd("circle", 0, 0, 40)}), 0.3, 1, 1.5)}, 8);
    }
    // Children from the bottom: the topmost is the first state (the one a dragged spell keeps).
    if (def.end) content.children.push_back(placed("end", p + "_content_end"));
    if (def.runState) content.children.push_back(placed("run", p + "_content_run"));
    if (def.thumb) content.children.push_back(placed("thumb", p + "_content_thumb"));
    lib_.add(std::move(content));

    Symbol s;
    s.id = p;
    s.exported = true;
    s.base = "clip";
    s.package = def.package;
    // A bare shot is an empty one-frame clip. Its content symbols are still in the library under
    // their own ids.
    if (!def.bare) s.children.push_back(placed("mcContent", p + "_content"));
    lib_.add(std::move(s));
}

}  // namespace tools::assetgen
