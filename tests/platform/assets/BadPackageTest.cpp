// ctest-label: assets
// Damaged and hostile packages are refused with an error that names the package, the file and the
// symbol; a bad package never stops the others from loading.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <functional>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/assets/PackageError.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/TempDir.hpp"

using namespace assets_test;
using nlohmann::json;
using platform::AssetLibrary;
using platform::AssetPackage;
using platform::PackageError;

namespace {

json goodSymbols() {
    return json::array(
        {{{"id", "t.Box"},
          {"class", "t.Box"},
          {"base", "container"},
          {"frames", 1},
          {"children", json::array({{{"kind", "shape"},
                                     {"shape", json::array({json::array({"fill", 255, 1}),
                                                            json::array({"rect", 0, 0, 10, 10})})}},
                                    {{"kind", "symbol"}, {"symbol", "#1"}, {"name", "mcInner"}}})}},
         {{"id", "#1"}, {"base", "container"}}});
}

// Built from the unedited symbols, this is the reference: the byte-level cases damage copies of
// it, and the table test loads it at the end to show that the refusals come from the damage.
std::string goodPackage() {
    return makePackage("pk", manifestWith("pk", goodSymbols()).dump());
}

// The bytes come from a function so that a package is built when its turn comes, inside the loop's
// trace and try block. Every string in mentions has to occur in the error message, so a throw
// alone does not pass a case.
struct BadCase {
    const char* what;
    std::function<std::string()> bytes;
    std::vector<std::string> mentions;  // besides the package name
};

// The edit is made on a fresh copy before packing, so the packed lengths and digests fit the
// edited manifest. The refusal then has to come from reading the manifest, not from the integrity
// checks that the altered-byte cases run into.
std::string withSymbols(const std::function<void(json&)>& edit) {
    json s = goodSymbols();
    edit(s);
    return makePackage("pk", manifestWith("pk", s).dump());
}

// Symbols "#1" ... "#count", each placing `copies` of the next one; the last one holds a shape.
std::string chainOfSymbols(int count, int copies) {
    // With count 3 and copies 250 the manifest lists just 750 children, yet one "#1" would hold
    // 250 + 62,500 + 15,625,000 objects beneath it. With count 5000 and copies 1 the total stays
    // small and the depth is what grows.
    json s = json::array();
    for (int k = 1; k <= count; ++k) {
        // The last symbol must not place a successor: with count 3 that would be "#4", which does
        // not exist, and the package could be refused for a missing symbol instead of its depth or
        // size.
        json child = k < count ? json{{"kind", "symbol"}, {"symbol", "#" + std::to_string(k + 1)}}
                               : json{{"kind", "shape"}, {"shape", "fill 255 1;rect 0 0 1 1"}};
        s.push_back({{"id", "#" + std::to_string(k)}, {"base", "container"}, {"children", json::array()}});
        for (int c = 0; c < copies; ++c) s.back()["children"].push_back(child);
    }
    return makePackage("pk", manifestWith("pk", s).dump());
}

TEST(BadPackages, AreRefusedWithAClearError) {
    // The lambdas that cut or flip bytes hold this string by reference, so it has to outlive the
    // table.
    const std::string good = goodPackage();
    const std::vector<BadCase> cases = {
        {"empty file", [] { return std::string(); }, {"bad header"}},
        {"truncated index", [&] { return good.substr(0, 60); }, {"truncated"}},
        {"truncated payload",
         [&] { return good.substr(0, good.size() - 20); },
         {"manifest.json", "truncated"}},
        {"altered manifest",
         [&] {
             std::string b = good;
             // One flipped bit leaves the length as it was, so the length checks still pass and
             // the digest has to catch it.
             b[b.size() - 5] ^= 0x20;
             return b;
         },
         {"manifest.json", "SHA-256"}},
        {"altered index",
         [&] {
             std::string b = good;
             // The offset 2 steps over the quote and the p to the a, which becomes a backtick
             // (0x61 to 0x60). The text keeps its length and still parses as JSON, so the index
             // digest has to notice. The search takes the first match, which lies in the index.
             b[b.find("\"package\"") + 2] ^= 0x01;
             return b;
         },
         {"index", "SHA-256"}},
        {"missing manifest", [] { return makePackage("pk", "{}").replace(0, 0, ""); }, {"format"}},
        {"unknown base kind",
         [] { return withSymbols([](json& s) { s[0]["base"] = "Rocket Launcher"; }); },
         {"t.Box", "unknown base kind"}},
        {"missing symbol",
         [] { return withSymbols([](json& s) { s[0]["children"][1]["symbol"] = "t.Nowhere"; }); },
         {"t.Box", "t.Nowhere"}},
        {"missing image",
         [] {
             return withSymbols([](json& s) {
                 // No file is packed under this name, so the reference itself cannot be resolved.
                 s[0]["children"].push_back({{"kind", "image"}, {"image", "img/gone.png"}});
             });
         },
         {"t.Box", "img/gone.png"}},
        {"image that is no PNG",
         [] {
             json s = goodSymbols();
             s[0]["children"].push_back({{"kind", "image"}, {"image", "img/x.png"}});
             // The third argument packs a file under the name the child uses. The reference
             // resolves, and the refusal has to come from the content.
             return makePackage("pk", manifestWith("pk", s).dump(), {{"img/x.png", "not a picture"}});
         },
         {"t.Box", "img/x.png"}},
        {"bad UTF-8 in a name",
         [] {
             std::string m = manifestWith("pk", goodSymbols()).dump();
             // The bytes go in after dump(), because nlohmann's dump() throws on invalid UTF-8 by
             // default. 0xC3 opens a two-byte sequence and 0x28 cannot continue it. Seven bytes
             // become eight, which is harmless because packing comes afterwards.
             m.replace(m.find("mcInner"), 7, "mc\xC3\x28nner");
             return makePackage("pk", m);
         },
         {"manifest.json", "UTF-8", "t.Box"}},
        {"a name that is not an identifier",
         [] { return withSymbols([](json& s) { s[0]["children"][1]["name"] = "mc Inner"; }); },
         {"t.Box", "instance name"}},
        {"a symbol inside itself",
         [] {
             return withSymbols([](json& s) {
                 // t.Box already places "#1", so this closes a loop through two symbols. Looking
                 // for a symbol's own id among its direct children would not find it.
                 s[1]["children"] = json::array({{{"kind", "symbol"}, {"symbol", "t.Box"}}});
             });
         },
         {"contains itself"}},
        {"frames out of range",
         [] { return withSymbols([](json& s) { s[0]["children"][0]["last"] = 5; }); },
         {"t.Box", "last frame"}},
        {"per-frame placements that do not match the frames",
         [] { return withSymbols([](json& s) { s[0]["children"][0]["matrices"] = "1 0 0 1 0 0 1 0"; }); },
         {"t.Box", "matrices"}},
        {"a drawing text with a word for a number",
         [] {
             return withSymbols([](json& s) { s[0]["children"][0]["shape"] = "fill 255 1;rect 0 0 ten 10"; });
         },
         {"t.Box", "not a number"}},
        {"a colour out of range",
         [] {
             return withSymbols(
                 [](json& s) { s[0]["children"][0]["shape"] = "fill 99999999 1;rect 0 0 1 1"; });
         },
         {"t.Box", "colour"}},
        {"a drawing command of its own",
         [] {
             return withSymbols([](json& s) {
                 s[0]["children"][0]["shape"][1] = json::array({"exec", "rm -rf"});
             });
         },
         {"t.Box", "unknown drawing command"}},
        {"a package under another name",
         [] { return makePackage("other", manifestWith("other", goodSymbols()).dump()); },
         {"other"}},
        {"symbols nested without a reasonable end",
         [] { return chainOfSymbols(5000, 1); },
         {"nests symbols"}},
        {"a few symbols that multiply into a huge instance",
         [] { return chainOfSymbols(3, 250); },
         {"#1", "objects"}},
        {"a child list one longer than the largest map's",
         [] {
             return withSymbols([](json& s) {
                 s[1]["children"] = json::array();
                 // Counting from 0 with <= gives kMaxChildren + 1 entries, one over the limit;
                 // with < the list would still be allowed.
                 for (std::size_t n = 0; n <= platform::package::kMaxChildren; ++n)
                     s[1]["children"].push_back({{"kind", "shape"}, {"shape", json::array()}});
             });
         },
         {"#1", "too many children"}},
        {"a shape one command longer than the largest map's ground",
         [] {
             return withSymbols([](json& s) {
                 json cmds = json::array();
                 // The bound is inclusive here too, giving kMaxShapeCommands + 1 commands. They
                 // carry no arguments, so no bad number can be the reason for the refusal.
                 for (std::size_t n = 0; n <= platform::package::kMaxShapeCommands; ++n)
                     cmds.push_back(json::array({"nofill"}));
                 s[0]["children"][0]["shape"] = std::move(cmds);
             });
         },
         {"t.Box", "drawing commands"}},
        {"bad UTF-8 deep inside nested lists",
         [] {
             // Written as text: the nesting is far deeper than any recursive walk of the value survives.
             std::string m = manifestWith("pk", goodSymbols()).dump();
             const std::size_t depth = 1'000'000;
             // The search text has no spaces because dump() without an indent writes none. The new
             // field lands in front of the id inside t.Box, and the trailing comma keeps the
             // object well formed.
             m.insert(m.find("\"id\":\"t.Box\""), "\"extra\":" + std::string(depth, '[') + "\"\xC3\x28\"" +
                                                      std::string(depth, ']') + ",");
             return makePackage("pk", m);
         },
         {"manifest.json", "UTF-8", "t.Box"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The last argument is the name the package must have; the case packed as "other" is
            // refused on that mismatch alone.
            AssetPackage::fromBytes(c.bytes(), "pk.gpk", "pk");
            ADD_FAILURE() << "accepted";
        } catch (const PackageError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find("pk"), std::string::npos) << msg;
            for (const auto& m : c.mentions)
                EXPECT_NE(msg.find(m), std::string::npos) << msg << " lacks " << m;
        }
    }
    // The good package itself loads.
    auto pkg = AssetPackage::fromBytes(good, "pk.gpk", "pk");
    EXPECT_TRUE(pkg->find("t.Box"));
}

TEST(BadPackages, AFailingPackageLeavesTheOthersLoadedAndIsReported) {
    const TempDir tmp("galdrun-assets-bad");
    const auto& dir = tmp.path();
    {
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before loadAll() reads it.
        std::ofstream(dir / "pk.gpk", std::ios::binary) << goodPackage();
        std::string broken = goodPackage();
        broken.resize(broken.size() / 2);
        std::ofstream(dir / "half.gpk", std::ios::binary) << broken;
    }
    auto& lib = AssetLibrary::gI();
    // The library is one shared instance, so packages or errors left by an earlier test would
    // upset the counts below.
    lib.unloadAll();
    lib.clearErrors();
    // The sound package comes last, so it loads only if the two failures before it do not end the
    // run.
    const auto errors = lib.loadAll(dir, {"half", "missing", "pk"});
    ASSERT_EQ(errors.size(), 2u);
    // The bytes in half.gpk were packed as "pk"; the error goes by the name that was asked for.
    EXPECT_EQ(errors[0].package(), "half");
    EXPECT_EQ(errors[1].package(), "missing");
    EXPECT_EQ(lib.errors().size(), 2u);  // kept for the error screen
    EXPECT_EQ(lib.loadedPackages(), std::vector<std::string>{"pk"});
    auto box = lib.create("t::Box");
    EXPECT_TRUE(childAt(box, "mcInner"));
    // A symbol no package holds is a clear error too.
    try {
        lib.create("t.Nothing");
        ADD_FAILURE() << "created";
    } catch (const PackageError& e) {
        EXPECT_EQ(e.symbol(), "t.Nothing");
    }
    // Unloading takes its classes away.
    lib.unload("pk");
    EXPECT_FALSE(platform::ClassRegistry::instance().has("t::Box"));
    lib.clearErrors();
}

TEST(BadPackages, SymbolsPlacingEachOtherThroughTwoPackagesAreStopped) {
    // Each package on its own is sound: "c.X" places "c.Y", whose copy in its package is empty, and the
    // other package's "c.Y" places "c.X". Made through the class registry, they would place each other
    // without end.
    auto symbol = [](const char* name, bool shared, const char* child) {
        json s = {{"id", name}, {"class", name}, {"base", "container"}, {"shared", shared}};
        // A null child leaves the symbol without children, which is how the empty shared copies
        // are made.
        if (child) s["children"] = json::array({{{"kind", "symbol"}, {"symbol", child}}});
        return s;
    };
    auto& lib = AssetLibrary::gI();
    lib.unloadAll();
    lib.add(AssetPackage::fromBytes(
        makePackage(
            "pa", manifestWith("pa", json::array({symbol("c.X", false, "c.Y"), symbol("c.Y", true, nullptr)}))
                      .dump()),
        "pa.gpk", "pa"));
    // Here "c.Y" is not shared, and it takes the place of pa's shared, empty copy. Creating "c.X"
    // then goes from pa's "c.X" to pb's "c.Y" and back to "c.X".
    lib.add(AssetPackage::fromBytes(
        makePackage(
            "pb", manifestWith("pb", json::array({symbol("c.Y", false, "c.X"), symbol("c.X", true, nullptr)}))
                      .dump()),
        "pb.gpk", "pb"));
    try {
        lib.create("c.X");
        ADD_FAILURE() << "created";
    } catch (const PackageError& e) {
        EXPECT_NE(std::string(e.what()).find("without end"), std::string::npos) << e.what();
    }
    // Once the loop is gone (pa's own copy of "c.Y" serves again), "c.X" is made as before.
    lib.unload("pb");
    auto x = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(lib.create("c.X"));
    ASSERT_TRUE(x);
    // The one child is pa's empty "c.Y", where the chain ends.
    EXPECT_EQ(x->numChildren(), 1);
    lib.unloadAll();
    lib.clearErrors();
}

TEST(BadPackages, ABaseNamedAsAClassMustBeACodeClass) {
    auto& lib = AssetLibrary::gI();
    lib.unloadAll();
    const std::string bytes = withSymbols([](json& s) { s[0]["base"] = "com.example::NotRegistered"; });
    // Reading and adding are both inside the expectation, so either step may refuse; what matters
    // is that no package is left loaded.
    EXPECT_THROW(lib.add(AssetPackage::fromBytes(bytes, "pk.gpk", "pk")), PackageError);
    EXPECT_TRUE(lib.loadedPackages().empty());
    lib.clearErrors();
}

}  // namespace
