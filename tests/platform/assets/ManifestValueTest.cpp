// ctest-label: assets
// Every value of a manifest is read with its type checked: a value of the wrong kind anywhere is a
// PackageError that names the package, the symbol and the field, never an escaped JSON exception, and
// the other packages load all the same.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <functional>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/assets/PackageError.hpp"
#include "tests/support/AssetTestSupport.hpp"

using namespace assets_test;
using nlohmann::json;
using platform::AssetLibrary;
using platform::AssetPackage;
using platform::PackageError;

namespace {

// A manifest that uses every field the reader knows: a clip with labels, per-frame placements, a tint,
// each kind of filter, a placed symbol and a text field; a button with its states; an internal symbol.
json fullManifest() {
    // The child runs from frame 1 to frame 2, so matrices and alphas hold two entries, one for
    // each frame. The cases below reach into these lists by index: /matrices/1/4 is the fifth
    // number of the second matrix. Shortening a list or reordering the filters would move those
    // targets.
    json shape = {
        {"kind", "shape"},
        {"shape", json::array({json::array({"fill", 255, 1}), json::array({"rect", 0, 0, 10, 10})})},
        {"first", 1},
        {"last", 2},
        {"matrices", json::array({json::array({1, 0, 0, 1, 0, 0}), json::array({1, 0, 0, 1, 2, 2})})},
        {"alphas", json::array({1, 0.5})},
        {"color", json::array({1, 1, 1, 1, 0, 0, 0, 0})},
        {"filters", json::array({{{"type", "glow"},
                                  {"color", 0},
                                  {"alpha", 1},
                                  {"blurX", 3},
                                  {"blurY", 3},
                                  {"strength", 2},
                                  {"inner", false}},
                                 {{"type", "shadow"},
                                  {"color", 0},
                                  {"alpha", 0.5},
                                  {"distance", 4},
                                  {"angle", 45},
                                  {"inner", true}},
                                 {{"type", "blur"}, {"blurX", 2}, {"blurY", 2}}})},
        {"visible", true}};
    // This child has a single matrix and alpha where the shape has per-frame lists, so both ways
    // of placing a child are read. The symbol it names is the internal one at the end of the
    // manifest, which must stay for the placement to resolve.
    json inner = {{"kind", "symbol"},
                  {"symbol", "#1"},
                  {"name", "mcInner"},
                  {"matrix", json::array({1, 0, 0, 1, 5, 5})},
                  {"alpha", 1}};
    json text = {{"kind", "text"},
                 {"name", "txt"},
                 {"text",
                  {{"x", 0},
                   {"y", 0},
                   {"width", 80},
                   {"height", 20},
                   {"size", 12},
                   {"color", 0xFFFFFF},
                   {"bold", true},
                   {"input", false},
                   {"multiline", false},
                   {"wordWrap", false},
                   {"align", "center"},
                   {"font", "_sans"},
                   {"text", "Hi"}}}};
    // The label points at frame 2, the last one there is, so frames cannot drop below 2 while the
    // label and the shape's range stay as they are. The order of the children fixes the indexes
    // the cases use: 0 is the shape, 1 the placed symbol and 2 the text field.
    json box = {{"id", "t.Box"},
                {"class", "t.Box"},
                {"base", "clip"},
                {"shared", false},
                {"frames", 2},
                {"labels", {{"go", 2}}},
                {"children", json::array({shape, inner, text})}};
    // A json value is copied when it is put into another, so the four states below hold separate
    // faces. Spoiling /states/up leaves over, down and hit sound.
    json face = json::array({{{"kind", "shape"}, {"shape", "fill 255 1;rect 0 0 4 4"}}});
    json button = {{"id", "t.Btn"},
                   {"class", "t.Btn"},
                   {"base", "button"},
                   {"states", {{"up", face}, {"over", face}, {"down", face}, {"hit", face}}}};
    // It has no class, so an error inside it can name it only by its id, "#1".
    json internal = {{"id", "#1"}, {"base", "container"}};
    // The pointers in the cases count on this order: /symbols/0 is the clip, /symbols/1 the button
    // and /symbols/2 the internal symbol.
    return manifestWith("pk", json::array({box, button, internal}));
}

// The pointer starts at the root of the manifest, while the field is written relative to the
// symbol, with dots and brackets. For example, /symbols/0/children/0/shape/0/1 is expected as
// symbol "t.Box" and field "children[0].shape[0][1]". Where a symbol's entry or id is itself wrong
// there is no id to report, so the symbol is empty and the field carries the position, as in
// "symbols[0].id".
struct WrongValue {
    std::string pointer;  // where the wrong value goes (a JSON pointer into the manifest)
    json value;
    std::string symbol;  // the symbol the error must name ("" for the manifest itself)
    std::string field;   // the field it must name
};

TEST(ManifestValues, AValueOfTheWrongKindAnywhereIsAClearError) {
    // The full manifest itself is sound.
    ASSERT_TRUE(AssetPackage::fromBytes(makePackage("pk", fullManifest().dump()), "pk.gpk", "pk"));
    // These prefixes match the order of symbols and children in fullManifest(); a change there has
    // to be followed here.
    const std::string box = "/symbols/0", c0 = box + "/children/0", c1 = box + "/children/1",
                      c2 = box + "/children/2", btn = "/symbols/1";
    // Values that loose conversion would let through are refused as well: 1 is no boolean, "2" is
    // no number and 2.5 is no frame. A drawing command with a wrong first element is reported as
    // the whole command, "shape[0]", whereas a wrong argument gets its own index, "shape[0][1]".
    const std::vector<WrongValue> cases = {
        {"/format", "1", "", "format"},
        {"/package", 7, "", "package"},
        {"/width", "1024", "", "width"},
        {"/scale", json::array(), "", "scale"},
        {"/symbols", json::object(), "", "symbols"},
        {"/symbols/2", "t.Box", "", "symbols[2]"},
        {"/symbols/0/id", 5, "", "symbols[0].id"},
        {"/symbols/0/class", 5, "t.Box", "class"},
        {"/symbols/0/base", true, "t.Box", "base"},
        {"/symbols/0/shared", 1, "t.Box", "shared"},
        {"/symbols/0/shared", "yes", "t.Box", "shared"},
        {"/symbols/2/shared", json::object(), "#1", "shared"},
        {"/symbols/0/frames", "2", "t.Box", "frames"},
        {"/symbols/0/labels", json::array({"go"}), "t.Box", "labels"},
        {"/symbols/0/labels/go", "2", "t.Box", "labels.go"},
        {"/symbols/0/children", json::object(), "t.Box", "children"},
        {"/symbols/0/children/1", "mcInner", "t.Box", "children[1]"},
        {c0 + "/kind", 3, "t.Box", "children[0].kind"},
        {c0 + "/shape", 3, "t.Box", "children[0].shape"},
        {c0 + "/shape/0", "fill", "t.Box", "children[0].shape[0]"},
        {c0 + "/shape/0/0", 1, "t.Box", "children[0].shape[0]"},
        {c0 + "/shape/0/1", "255", "t.Box", "children[0].shape[0][1]"},
        {c0 + "/first", "1", "t.Box", "children[0].first"},
        {c0 + "/last", 2.5, "t.Box", "children[0].last"},
        {c0 + "/matrices", 5, "t.Box", "children[0].matrices"},
        {c0 + "/matrices/1", "x", "t.Box", "children[0].matrices[1]"},
        {c0 + "/matrices/1/4", "2", "t.Box", "children[0].matrices[1][4]"},
        {c0 + "/alphas", true, "t.Box", "children[0].alphas"},
        {c0 + "/alphas/1", "0.5", "t.Box", "children[0].alphas[1]"},
        {c0 + "/color", "red", "t.Box", "children[0].color"},
        {c0 + "/color/3", nullptr, "t.Box", "children[0].color[3]"},
        {c0 + "/filters", json::object(), "t.Box", "children[0].filters"},
        {c0 + "/filters/0", "glow", "t.Box", "children[0].filters[0]"},
        {c0 + "/filters/0/type", 3, "t.Box", "children[0].filters[0].type"},
        {c0 + "/filters/0/color", "black", "t.Box", "children[0].filters[0].color"},
        {c0 + "/filters/0/strength", "2", "t.Box", "children[0].filters[0].strength"},
        {c0 + "/filters/0/inner", "x", "t.Box", "children[0].filters[0].inner"},
        {c0 + "/filters/1/inner", 1, "t.Box", "children[0].filters[1].inner"},
        {c0 + "/filters/1/angle", json::array(), "t.Box", "children[0].filters[1].angle"},
        {c0 + "/filters/2/blurX", "2", "t.Box", "children[0].filters[2].blurX"},
        {c0 + "/visible", 1, "t.Box", "children[0].visible"},
        {c1 + "/symbol", 1, "t.Box", "children[1].symbol"},
        {c1 + "/name", 1, "t.Box", "children[1].name"},
        {c1 + "/matrix", "1 0 0 1 0 0", "t.Box", "children[1].matrix"},
        {c1 + "/matrix/0", "1", "t.Box", "children[1].matrix[0]"},
        {c1 + "/alpha", "1", "t.Box", "children[1].alpha"},
        {c2 + "/text", "Hi", "t.Box", "children[2].text"},
        {c2 + "/text/x", "0", "t.Box", "children[2].text.x"},
        {c2 + "/text/size", json::object(), "t.Box", "children[2].text.size"},
        {c2 + "/text/color", "white", "t.Box", "children[2].text.color"},
        {c2 + "/text/bold", 1, "t.Box", "children[2].text.bold"},
        {c2 + "/text/wordWrap", "no", "t.Box", "children[2].text.wordWrap"},
        {c2 + "/text/align", 1, "t.Box", "children[2].text.align"},
        {c2 + "/text/font", false, "t.Box", "children[2].text.font"},
        {c2 + "/text/text", 42, "t.Box", "children[2].text.text"},
        {box + "/children/3", {{"kind", "image"}, {"image", 3}}, "t.Box", "children[3].image"},
        {btn + "/states", json::array(), "t.Btn", "states"},
        {btn + "/states/up", json::object(), "t.Btn", "states.up"},
        {btn + "/states/over/0", 0, "t.Btn", "states.over[0]"},
        {btn + "/states/down/0/shape", 12, "t.Btn", "states.down[0].shape"},
    };
    // In a whole package, and read as a manifest on its own.
    const std::vector<std::function<void(const std::string&)>> readers = {
        [](const std::string& m) { AssetPackage::fromBytes(makePackage("pk", m), "pk.gpk", "pk"); },
        [](const std::string& m) { AssetPackage::fromManifest(m, "pk"); }};
    // Both readers must give the same package, symbol and field, so the error may not depend on
    // whether the manifest came out of a package or was handed over as text.
    for (const auto& c : cases)
        for (const auto& read : readers) {
            SCOPED_TRACE(c.pointer + " = " + c.value.dump());
            // Starting from a fresh manifest each time keeps the wrong value the only one; a
            // leftover from the case before could be reported first.
            json m = fullManifest();
            // The non-const operator[] creates what is not there. "/symbols/2/shared" adds a field
            // to the internal symbol, and "/symbols/0/children/3" grows the list of three children
            // by a fourth.
            m[json::json_pointer(c.pointer)] = c.value;
            try {
                read(m.dump());
                ADD_FAILURE() << "accepted";
            } catch (const PackageError& e) {
                const std::string msg = e.what();
                EXPECT_EQ(e.package(), "pk") << msg;
                // The comparison is exact, so an error about the manifest itself must leave the
                // symbol empty rather than blame a symbol.
                EXPECT_EQ(e.symbol(), c.symbol) << msg;
                EXPECT_EQ(e.field(), c.field) << msg;
                // The quotes matter: a bare pk would also be found inside the file name pk.gpk.
                EXPECT_NE(msg.find("'pk'"), std::string::npos) << msg;
                EXPECT_NE(msg.find(c.field), std::string::npos) << msg;
                // An empty string is found in any message, so the search would prove nothing for
                // errors about the manifest itself.
                if (!c.symbol.empty()) {
                    EXPECT_NE(msg.find(c.symbol), std::string::npos) << msg;
                }
            } catch (const std::exception& e) {
                // The exceptions of nlohmann's library derive from std::exception, so a type error
                // that leaks out of the reader ends here. It is recorded as a failure of this
                // case, and the remaining cases still run.
                ADD_FAILURE() << "escaped as another exception: " << e.what();
            }
        }
}

TEST(ManifestValues, LoadAllReportsAWrongValueAndLoadsTheOthers) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("galdrun_assets_values_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        json bad = fullManifest();
        // A number in place of a boolean is enough to spoil the package, though the JSON around it
        // stays valid.
        bad["symbols"][0]["shared"] = 1;
        std::ofstream(dir / "pk.gpk", std::ios::binary) << makePackage("pk", bad.dump());
        json good = fullManifest();
        // The name inside the manifest has to agree with the name the package is loaded under, so
        // it changes along with the file name.
        good["package"] = "ok";
        // The new names tell the two packages apart: if "t.Other" can be created, it came from the
        // sound one. The internal "#1" keeps its id, since the clip still places it by that name.
        good["symbols"][0]["id"] = good["symbols"][0]["class"] = "t.Other";
        good["symbols"][1]["id"] = good["symbols"][1]["class"] = "t.OtherBtn";
        std::ofstream(dir / "ok.gpk", std::ios::binary) << makePackage("ok", good.dump());
    }
    auto& lib = AssetLibrary::gI();
    lib.unloadAll();
    lib.clearErrors();
    std::vector<PackageError> errors;
    // The vector is declared outside because the macro runs its statement in a scope of its own.
    // The faulty package is asked for first, so the sound one loads only if loadAll() carries on
    // after an error.
    ASSERT_NO_THROW(errors = lib.loadAll(dir, {"pk", "ok"}));
    // This check ends the test on failure, because the lines below read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].package(), "pk");
    EXPECT_EQ(errors[0].symbol(), "t.Box");
    EXPECT_EQ(errors[0].field(), "shared");
    // The library keeps its own record of the error besides the list it returned.
    EXPECT_EQ(lib.errors().size(), 1u);
    EXPECT_EQ(lib.loadedPackages(), std::vector<std::string>{"ok"});
    EXPECT_TRUE(lib.create("t.Other"));
    EXPECT_TRUE(lib.create("t.OtherBtn"));
    // The library outlives the test, so its packages and errors are cleared before the next test
    // looks at them.
    lib.unloadAll();
    lib.clearErrors();
    std::filesystem::remove_all(dir);
}

TEST(ManifestValues, NestingBeyondTheCapIsRefused) {
    // 60,000 levels inside a field the reader does not even use: refused as the manifest is read, before
    // anything walks the value.
    std::string m = fullManifest().dump();
    const std::size_t depth = 60000;
    // The field goes in front of the id of t.Box, and the comma after it keeps the JSON valid.
    // Depth is then the one thing wrong with the text. The search relies on the compact form that
    // dump() writes, without spaces.
    m.insert(m.find("\"id\":\"t.Box\""),
             "\"extra\":" + std::string(depth, '[') + std::string(depth, ']') + ",");
    try {
        AssetPackage::fromBytes(makePackage("pk", m), "pk.gpk", "pk");
        ADD_FAILURE() << "accepted";
    } catch (const PackageError& e) {
        const std::string msg = e.what();
        EXPECT_EQ(e.package(), "pk");
        // The depth belongs to the manifest as a whole, so the error is expected to name the file;
        // no symbol is asked for.
        EXPECT_NE(msg.find("manifest.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find("more than 256 levels deep"), std::string::npos) << msg;
    }
    // Up to the cap, a manifest reads as before.
    m = fullManifest().dump();
    // The 250 lists sit inside the manifest object, its symbols array and the symbol object, which
    // makes 253 levels, just under the cap of 256. Reaching this depth without an error also shows
    // that an unknown field is no reason to refuse a package.
    m.insert(m.find("\"id\":\"t.Box\""), "\"extra\":" + std::string(250, '[') + std::string(250, ']') + ",");
    EXPECT_TRUE(AssetPackage::fromBytes(makePackage("pk", m), "pk.gpk", "pk"));
}

}  // namespace
