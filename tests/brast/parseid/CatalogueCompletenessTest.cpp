// ctest-label: assets
// Every symbol that the catalogue lists resolves, in the packages of every shipped width, with the base
// kind, children, states and frame counts that the code expects of it.
#include <gtest/gtest.h>

#include "brast/parseid/SymbolCatalogue.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/MovieClip.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/GameClasses.hpp"

using namespace assets_test;
using brast::parseid::SymbolCatalogue;
using platform::AssetLibrary;

namespace {

// Runs once per width and leaves the shared library empty after each run, even when a fatal
// assertion cuts the test body short.
class Completeness : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override { AssetLibrary::gI().unloadAll(); }
};

TEST_P(Completeness, EveryCataloguedSymbolResolves) {
    const int width = GetParam();
    auto& lib = AssetLibrary::gI();
    test_support::registerGameClasses();
    lib.unloadAll();
    std::vector<std::string> names;
    // These two packages have no copy in the width folders, so they are kept out of this list and
    // loaded from the generated folder below.
    for (const auto& p : SymbolCatalogue::gI().packages())
        if (p != "maps_lvld" && p != "fps") names.push_back(p);
    // A load error is recorded without stopping the test, so one run reports every package that
    // failed to load.
    for (const auto& e : lib.loadAll(widthDir(width), names)) ADD_FAILURE() << e.what();
    // The packages outside the width folders: the map cells and the developer's frame-rate panel.
    for (const auto& e : lib.loadAll(generatedDir(), {"maps_lvld", "fps"})) ADD_FAILURE() << e.what();
    // Checked before the symbols: if another width were loaded, everything below would pass or
    // fail for the wrong art.
    ASSERT_EQ(lib.package("loading")->width(), width);

    for (const auto& def : SymbolCatalogue::gI().all()) {
        SCOPED_TRACE(def.name);
        auto pkg = lib.package(def.package);
        // Fatal, as the next line dereferences the package. It ends the whole test, so symbols
        // later in the catalogue go unchecked in that run.
        ASSERT_TRUE(pkg) << def.package;
        const auto* sym = pkg->find(def.name);
        ASSERT_TRUE(sym) << "not in " << def.package;
        EXPECT_FALSE(sym->shared);
        EXPECT_EQ(sym->base, def.base);
        auto obj = lib.create(def.name);
        ASSERT_TRUE(obj);
        for (const auto& path : def.children) EXPECT_TRUE(childAt(obj, path)) << "child " << path;
        if (!def.states.empty()) {
            auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(obj);
            ASSERT_TRUE(c);
            // The whole list is compared in order, so a state that is extra, missing or at another
            // depth fails. The catalogue has to list states from the topmost down.
            EXPECT_EQ(namesTopmostFirst(*c), def.states);
            // Every state is an instance of a symbol of its own, or the switcher would not take it.
            for (int i = 0; i < c->numChildren(); ++i)
                EXPECT_NE(platform::getQualifiedClassName(*c->getChildAt(i)), "platform::MovieClip")
                    << c->getChildAt(i)->name();
        }
        for (const auto& fact : def.frames) {
            // An empty path means the symbol itself. The cast gives null both for a missing child
            // and for one that is not a MovieClip, and the assertion below catches either.
            auto clip = std::dynamic_pointer_cast<platform::MovieClip>(
                fact.path.empty() ? obj : childAt(obj, fact.path));
            ASSERT_TRUE(clip) << "clip " << fact.path;
            // The count is a lower bound: with a minimum of 11, a clip of 12 frames passes and one
            // of 10 fails.
            EXPECT_GE(clip->totalFrames(), fact.minFrames) << fact.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedWidths, Completeness, ::testing::ValuesIn(shippedWidths()));

TEST(CompletenessRules, LengthsFollowTheWidth) {
    // Drawn from the 2048 reference: at 1024 every length is half as long.
    auto& lib = AssetLibrary::gI();
    test_support::registerGameClasses();
    lib.unloadAll();
    lib.load(widthDir(2048) / "loading.gpk");
    const double big = lib.create("com.quorl.brast.gui.GUILoadingScreen")->getBounds(nullptr).width;
    // The first length must be measured before this load, which brings in the same symbol name at
    // the other width. A length of 1000 at 2048 has to come out between 498 and 502 here.
    lib.load(widthDir(1024) / "loading.gpk");
    const double half = lib.create("com.quorl.brast.gui.GUILoadingScreen")->getBounds(nullptr).width;
    EXPECT_NEAR(half, big / 2, 2.0);
    // A plain TEST has no fixture to empty the shared library, so it is done by hand.
    lib.unloadAll();
}

TEST(CompletenessRules, EveryPackageOfTheDownloadListExistsAtEveryWidth) {
    // Written out by hand instead of read from the catalogue, so a package dropped from the
    // catalogue is still looked for.
    std::vector<std::string> names = {"almanach",     "base_shooter", "main_gui", "menus",
                                      "menus_addons", "menusanims",   "towers",   "loading"};
    for (const char* c :
         {"archer", "barbare", "fantassin", "mage", "mage_red", "paladin", "poison", "sniper", "thunder"})
        names.push_back(std::string("char_") + c);
    for (int n : {1,  2,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 17, 19,
                  22, 26, 27, 28, 29, 30, 31, 32, 33, 34, 44, 45, 47, 51, 53})
        names.push_back("map_" + std::to_string(n) + "_gfx");
    for (const char* m : {"barbare", "bossskeleton", "bossspider", "bosstroll", "dragon", "flyingbat",
                          "golem", "golemcontour", "minotaur", "skeleton", "skeletonfire", "skullblue",
                          "skullred", "skullvelo", "snake"})
        names.push_back(std::string("mons_") + m);
    // 8 general packages, 9 characters, 30 maps and 15 monsters. Adding or removing a name above
    // means changing this total.
    ASSERT_EQ(names.size(), 62u);
    for (int w : shippedWidths())
        for (const auto& n : names) {
            const auto file = widthDir(w) / (n + ".gpk");
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            // Compares the width stored in the file with its folder, which catches a package put
            // in the wrong folder.
            EXPECT_EQ(platform::AssetPackage::fromFile(file)->width(), w) << file;
        }
    EXPECT_TRUE(std::filesystem::exists(generatedDir() / "maps_lvld.gpk"));
}

}  // namespace
