#pragma once
// Templates for the repeating families of symbols: unit clips by action and direction, walls with their
// neighbour states, map cells, buttons, text holders and hit-point bars. Each one expands a few lines of
// source into the plain symbols of the art model.
#include <string>
#include <utility>
#include <vector>

#include "gen/assetgen/ArtModel.hpp"

namespace tools::assetgen {

// A key of a figure motion: the position is a frame number, a share of the clip ("50%"), or the hit
// frame with an offset ("hit", "hit-3").
struct RawAnim {
    std::string prop;
    std::vector<std::pair<std::string, double>> keys;
};

struct FigurePart {
    Placement placement;  // a placed internal group holding the part's drawing
    bool aim = false;     // turned toward the facing (weapons)
    bool front = false;   // hidden when the unit faces away (faces)
    bool back = false;    // shown only when the unit faces away (quivers, capes)
    double look = 0;      // moved this far along the facing (eyes, noses)
};

struct Figure {
    std::string name;
    std::vector<FigurePart> parts;
    // action -> (part name or "*" for the whole figure, animation)
    std::map<std::string, std::vector<std::pair<std::string, RawAnim>>> motions;
};

struct UnitAction {
    std::string name;
    int frames = 12;
    int hit = 0;
    std::vector<std::string> dirs;  // empty: all five
    bool shoot = false;             // attack states carry mcRepShoot
    bool clipOnly = false;          // clips that sit in no container
};

struct UnitDef {
    std::string name, base, figure, package, path;
    std::string content;  // reuse the content container of another unit (tower levels 2 and 4)
    bool monster = false, tower = false, single = false;
    double repX = 0, repY = 0, reach = 40;  // shot origin: pivot and distance along the facing
    std::optional<std::array<double, 8>> tint;
    std::string statesName;  // the name of the content and clip symbols when it differs ("fantassin3a")
    double size = 1;         // the drawing's scale (bosses)
    std::vector<std::pair<std::uint32_t, std::uint32_t>> recolour;  // figure colours replaced for this unit
    std::vector<UnitAction> actions;
    int line = 0;
};

struct WallDef {
    std::string symbol, content, package, path, style;
    std::uint32_t colour = 0x999999, trim = 0x666666;
    bool strike = false;
};

class Families {
  public:
    explicit Families(Library& lib) : lib_(lib) {}

    static int resolveKey(const std::string& pos, int frames, int hit);

    void unit(const UnitDef& def, const Figure& fig);
    void walls(const WallDef& def);
    void cell(const std::string& package, const std::string& path, const std::string& kind,
              std::uint32_t colour, const std::string& label);
    void button(const std::string& package, const std::string& id, double w, double h, std::uint32_t colour,
                const std::string& label, double size);
    void textHolder(const std::string& package, const std::string& id, const TextSpec& text, bool withBg);
    void hpBar(const std::string& package, const std::string& id, std::uint32_t colour);
    // A shot, spell or effect: NAME (a clip whose mcContent is NAME_content), NAME_content holding the
    // animation "run" (NAME_content_run) and, for spells, the still picture "thumb". With `states` the
    // content is a StateContainer whose states are symbols of their own; `hit` is the frame the damage
    // falls on, drawn as the peak of the animation.
    struct ShotDef {
        std::string name, package, path, style;
        std::uint32_t colour = 0xFFFFFF;
        int frames = 12, hit = 0;
        bool thumb = false, states = false, runState = true, end = false, bare = false;
    };
    void shot(const ShotDef& def);

    // Building blocks, also used by the source reader.
    std::string internalGroup(const std::string& package, std::vector<Placement> children, int frames = 1,
                              const std::string& base = "container");
    Placement marker(const std::string& package, const std::string& name, double x, double y, double rot = 0);
    static Placement shapeChild(std::vector<ShapeCmd> cmds, const std::string& name = "");
    static Placement placed(const std::string& name, const std::string& symbol, double x = 0, double y = 0);

  private:
    Placement stunClip(const std::string& package, double x, double y);
    Placement upgradeClip(const std::string& package, double x, double y);
    std::string wallDrawing(const WallDef& def, const std::string& key);

    Library& lib_;
};

}  // namespace tools::assetgen
