#pragma once
// What the code expects of one art symbol: where it lives, what it is and what it must hold.
#include <string>
#include <vector>

namespace brast::parseid {

// A clip reached inside a symbol ("" is the symbol itself, "mcContent" a child, "mcHp.mcMask" a grandchild)
// that must have at least this many frames.
struct FrameFact {
    std::string path;
    int minFrames = 1;
};

struct SymbolEntry {
    std::string name;     // full name, dotted form: "com.quorl.brast.parseid.monster.Archer1"
    std::string package;  // the asset package that holds it, without extension
    std::string base;     // base kind: container, clip, button, StateContainer, MCWithDirections ...
    std::vector<std::string> children;  // named children (paths with points) that the code reaches untested
    std::vector<std::string> states;    // for state containers: the state names, topmost child first
    std::vector<FrameFact> frames;      // frame counts that the code counts on
};

}  // namespace brast::parseid
