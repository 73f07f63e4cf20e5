// ctest-label: core
// The layers of the game may only use the layers below them:
//   platform < utils < tools < templates < sound = i18n = launcher < db = net < brast < app
// and inside brast:
//   parseid < rules = skills = equip < lvld < game = multiplayer < gui
// (the symbol catalogue; what the battle reads; the battle; the flow and the map being played; the
// screens). This test reads every source file of those folders and names each #include "..." that
// reaches a higher layer, or the tests and benchmarks, and each circle of headers that include each
// other.
//
// The asset generator (gen/) is built before the game and shares only the package format with it: it
// may include its own files, the package format headers (platform/assets/PackageFormat.hpp and the
// naming rules of PackageNames.hpp, both header-only and dependency-free) and the leaf headers of
// utils/ (those that include no header of ours).
//
// One exception, on purpose: utils/Sha256.hpp and utils/Strings.hpp are dependency-free leaf headers
// that platform/ may include. They live in utils/ because the package format, and so the generator,
// shares them with the runtime. utils/BoundedJson.hpp (the nesting cap on outside JSON, header-only)
// is shared the same way by the asset loader and the save slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = GALDRUN_SOURCE_DIR;

// The rank of each layer folder; equal ranks may use each other.
const std::map<std::string, int> kRanks = {
    {"platform", 0}, {"utils", 1}, {"tools", 2}, {"templates", 3}, {"sound", 4}, {"i18n", 4},
    {"launcher", 4}, {"db", 5},    {"net", 5},   {"brast", 6},     {"app", 7},
};

// The ranks inside brast/, by its first sub-folder (or its first two, where those are listed: the
// screens of a lower folder stand with the screens); equal ranks may use each other.
const std::map<std::string, int> kBrastRanks = {
    {"parseid", 0}, {"rules", 1},       {"skills", 1}, {"equip", 1},      {"lvld", 2},
    {"game", 3},    {"multiplayer", 3}, {"gui", 4},    {"skills/gui", 4},
};

// Headers of a higher layer that platform/ may include all the same (see the top of this file).
const std::set<std::string> kPlatformMayInclude = {"utils/Sha256.hpp", "utils/Strings.hpp",
                                                   "utils/BoundedJson.hpp"};

// The package format headers that the generator shares with the runtime.
const std::set<std::string> kPackageFormat = {"platform/assets/PackageFormat.hpp",
                                              "platform/assets/PackageNames.hpp"};

std::string topFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

std::optional<int> rankOf(const std::string& path) {
    auto it = kRanks.find(topFolder(path));
    if (it == kRanks.end()) return std::nullopt;
    return it->second;
}

// "brast/lvld/sprites/ASprite.hpp" -> "lvld"; empty outside brast/.
std::string brastFolder(const std::string& path) {
    if (topFolder(path) != "brast") return {};
    const std::string rest = path.substr(path.find('/') + 1);
    const auto slash = rest.find('/');
    if (slash == std::string::npos) return {};
    const auto second = rest.find('/', slash + 1);
    if (second != std::string::npos && kBrastRanks.count(rest.substr(0, second)))
        return rest.substr(0, second);
    return rest.substr(0, slash);
}

std::optional<int> brastRankOf(const std::string& path) {
    auto it = kBrastRanks.find(brastFolder(path));
    if (it == kBrastRanks.end()) return std::nullopt;
    return it->second;
}

struct Include {
    int line;
    std::string target;  // as written between the quotes
};

std::vector<Include> quotedIncludes(const fs::path& file) {
    static const std::regex re(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (std::regex_search(text, m, re)) found.push_back({line, m[1].str()});
    }
    return found;
}

// A utils/ header that includes no header of ours.
bool isUtilsLeaf(const std::string& target) {
    if (topFolder(target) != "utils") return false;
    const fs::path file = kRoot / target;
    return fs::is_regular_file(file) && quotedIncludes(file).empty();
}

// Why `from` (a path relative to the source root) may not include `target`; empty when it may.
// `target` is the path as written, resolved against the root (includes are written from the root).
std::string offence(const std::string& from, const std::string& target) {
    const std::string fromTop = topFolder(from);
    const std::string toTop = topFolder(target);
    if (fromTop == "gen") {
        if (toTop == "gen" || kPackageFormat.count(target) || isUtilsLeaf(target)) return {};
        return "the generator may include only the package format and utils/ leaf headers";
    }
    if (toTop == "tests" || toTop == "bench" || toTop == "gen") return "game code may not use " + toTop + "/";
    const auto fromRank = rankOf(from);
    const auto toRank = rankOf(target);
    if (!fromRank || !toRank) return {};  // not a layer header (a third-party or generated one)
    if (fromTop == "brast" && toTop == "brast") {
        const auto fromInner = brastRankOf(from);
        const auto toInner = brastRankOf(target);
        if (!fromInner || !toInner)
            return "brast/" + (fromInner ? brastFolder(target) : brastFolder(from)) +
                   "/ has no rank among brast's folders";
        if (*toInner <= *fromInner) return {};
        return "brast/" + brastFolder(from) + "/ is below brast/" + brastFolder(target) + "/";
    }
    if (*toRank <= *fromRank) return {};
    if (fromTop == "platform" && kPlatformMayInclude.count(target)) return {};
    return fromTop + "/ is below " + toTop + "/";
}

// Every source file of the layer folders under root, relative to it.
std::vector<std::string> sourceFiles(const fs::path& root) {
    std::vector<std::string> files;
    std::vector<std::string> folders = {"gen"};
    for (const auto& [folder, rank] : kRanks) folders.push_back(folder);
    for (const std::string& folder : folders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
            files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> offendingIncludes(const fs::path& root = kRoot) {
    std::vector<std::string> found;
    {
        for (const std::string& from : sourceFiles(root)) {
            for (const Include& inc : quotedIncludes(root / from)) {
                // A name written relative to the including file's folder stays in that folder.
                if (inc.target.find('/') == std::string::npos) continue;
                const std::string why = offence(from, inc.target);
                if (!why.empty())
                    found.push_back(from + ":" + std::to_string(inc.line) + " includes \"" + inc.target +
                                    "\" (" + why + ")");
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Each circle of headers that include each other (written from the root), as "a -> b -> a".
std::vector<std::string> headerCycles(const fs::path& root = kRoot) {
    std::map<std::string, std::vector<std::string>> edges;
    for (const std::string& from : sourceFiles(root)) {
        if (fs::path(from).extension() != ".hpp") continue;
        for (const Include& inc : quotedIncludes(root / from))
            if (inc.target.find('/') != std::string::npos && fs::is_regular_file(root / inc.target))
                edges[from].push_back(inc.target);
    }
    std::vector<std::string> cycles;
    std::map<std::string, int> state;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        for (const std::string& next : edges[node]) {
            if (state[next] == 1) {
                std::string text;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    text += *it + " -> ";
                cycles.push_back(text + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, targets] : edges)
        if (state[node] == 0) visit(node);
    return cycles;
}

}  // namespace

TEST(LayerIncludes, RulesOfTheLayerOrder) {
    struct Case {
        const char* from;
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/display/Sprite.cpp", "platform/events/Event.hpp", true},
        {"platform/display/Sprite.cpp", "tools/ListenerMgr.hpp", false},
        {"platform/assets/AssetPackage.cpp", "utils/Sha256.hpp", true},
        {"platform/text/FontRegistry.cpp", "utils/Strings.hpp", true},
        {"platform/display/Sprite.cpp", "utils/ByteArray.hpp", false},
        {"utils/ArrayTools.hpp", "platform/runtime/Random.hpp", true},
        {"utils/Base64.hpp", "tools/Tools.hpp", false},
        {"templates/Widget.cpp", "tools/Tools.hpp", true},
        {"sound/Mixer.cpp", "launcher/ConfigLoader.hpp", true},
        {"launcher/ConfigLoader.cpp", "i18n/I18n.hpp", true},
        {"launcher/ConfigLoader.cpp", "db/SaveSlot.hpp", false},
        {"net/Gateway.cpp", "db/SaveSlot.hpp", true},
        {"db/SaveSlot.cpp", "brast/lvld/Grid2D.hpp", false},
        {"brast/lvld/PathFinder.cpp", "brast/rules/MathGdrValues.hpp", true},
        {"brast/lvld/PathFinder.cpp", "brast/parseid/SymbolCatalogue.hpp", true},
        {"brast/lvld/sprites/ASprite.cpp", "brast/lvld/ALvlD.hpp", true},
        {"brast/lvld/PathFinder.cpp", "brast/game/LvlMg.hpp", false},
        {"brast/lvld/PathFinder.cpp", "brast/gui/Hud.hpp", false},
        {"brast/rules/Cost.cpp", "brast/lvld/ALvlD.hpp", false},
        {"brast/rules/Cost.cpp", "brast/skills/Skill.hpp", true},
        {"brast/equip/Item.cpp", "brast/rules/Cost.hpp", true},
        {"brast/equip/Item.cpp", "brast/lvld/APlayer.hpp", false},
        {"brast/parseid/SymbolRules.cpp", "brast/rules/Cost.hpp", false},
        {"brast/game/LvlMg.cpp", "brast/lvld/Wave.hpp", true},
        {"brast/game/LvlMg.cpp", "brast/gui/GUIIngame.hpp", false},
        {"brast/gui/GUIIngame.cpp", "brast/game/LvlMg.hpp", true},
        {"brast/gui/GUIIngame.cpp", "brast/nowhere/Thing.hpp", false},
        {"brast/gui/Hud.cpp", "app/App.hpp", false},
        {"brast/skills/gui/Tree.cpp", "brast/gui/GUITools.hpp", true},
        {"brast/skills/Skill.cpp", "brast/skills/gui/Tree.hpp", false},
        {"app/App.cpp", "brast/game/Game.hpp", true},
        {"tools/Tools.cpp", "tests/support/TempDir.hpp", false},
        {"gen/assetgen/main.cpp", "gen/assetgen/SourceReader.hpp", true},
        {"gen/assetgen/main.cpp", "platform/assets/PackageFormat.hpp", true},
        {"gen/assetgen/main.cpp", "platform/assets/PackageNames.hpp", true},
        {"platform/assets/AssetPackage.cpp", "utils/BoundedJson.hpp", true},
        {"gen/assetgen/main.cpp", "utils/Sha256.hpp", true},
        {"gen/assetgen/main.cpp", "utils/ArrayTools.hpp", false},  // includes platform/: not a leaf
        {"gen/assetgen/main.cpp", "platform/assets/AssetPackage.hpp", false},
        {"gen/assetgen/main.cpp", "tools/Tools.hpp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offence(c.from, c.target).empty(), c.allowed) << c.from << " -> " << c.target;
}

// A small tree on disk: an include against brast's ranks and a circle of headers are both found.
TEST(LayerIncludes, AFixtureTreeWithABattleFileThatIncludesTheFlowIsRefused) {
    const fs::path root = fs::temp_directory_path() / ("galdrun_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("brast/lvld/Wave.cpp", "#include \"brast/lvld/Wave.hpp\"\n#include \"brast/game/LvlMg.hpp\"\n");
    write("brast/lvld/Wave.hpp", "#pragma once\n#include \"brast/rules/MathGdrValues.hpp\"\n");
    write("brast/game/LvlMg.hpp", "#pragma once\n#include \"brast/lvld/Wave.hpp\"\n");
    write("brast/rules/MathGdrValues.hpp", "#pragma once\n#include \"brast/rules/Cost.hpp\"\n");
    write("brast/rules/Cost.hpp", "#pragma once\n#include \"brast/rules/MathGdrValues.hpp\"\n");
    const auto found = offendingIncludes(root);
    const auto cycles = headerCycles(root);
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0],
              "brast/lvld/Wave.cpp:2 includes \"brast/game/LvlMg.hpp\" (brast/lvld/ is below brast/game/)");
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0],
              "brast/rules/MathGdrValues.hpp -> brast/rules/Cost.hpp -> brast/rules/MathGdrValues.hpp");
}

TEST(LayerIncludes, NoHeadersIncludeEachOtherInACircle) {
    const std::vector<std::string> cycles = headerCycles();
    std::string list;
    for (const std::string& c : cycles) list += "\n  " + c;
    EXPECT_TRUE(cycles.empty()) << cycles.size() << " circle(s):" << list;
}

TEST(LayerIncludes, NoSourceIncludesAHigherLayer) {
    ASSERT_TRUE(fs::is_directory(kRoot / "platform")) << kRoot;
    const std::vector<std::string> found = offendingIncludes();
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << found.size() << " include(s) reach a higher layer:" << list;
}
