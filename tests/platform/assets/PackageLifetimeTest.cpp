// ctest-label: assets
// An unloaded package lives on exactly as long as something made from it still needs it.
#include <gtest/gtest.h>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/MovieClip.hpp"
#include "tests/support/AssetTestSupport.hpp"

using namespace assets_test;
using nlohmann::json;
using platform::AssetLibrary;
using platform::AssetPackage;

TEST(PackageLifetime, AClipKeepsItsPackageUntilItGoesAndNoLonger) {
    // A clip of two frames: its timeline makes the child of frame 2 when the playhead gets there.
    const json symbols = json::array(
        {{{"id", "t.Blink"},
          {"class", "t.Blink"},
          {"base", "clip"},
          {"frames", 2},
          {"children",
           json::array({{{"kind", "symbol"}, {"symbol", "#1"}, {"name", "mcLight"}, {"first", 2}}})}},
         {{"id", "#1"},
          {"base", "container"},
          {"children", json::array({{{"kind", "shape"}, {"shape", "fill 255 1;rect 0 0 4 4"}}})}}});
    auto& lib = AssetLibrary::gI();
    lib.unloadAll();
    lib.add(AssetPackage::fromBytes(makePackage("pk", manifestWith("pk", symbols).dump()), "pk.gpk", "pk"));
    const std::weak_ptr<const AssetPackage> package = lib.package("pk");

    // A clip made and dropped before the unload holds nothing.
    lib.create("t.Blink");
    auto clip = std::dynamic_pointer_cast<platform::MovieClip>(lib.create("t.Blink"));
    ASSERT_TRUE(clip);
    lib.unload("pk");
    EXPECT_FALSE(package.expired());

    // The clip still makes its children from the unloaded package ...
    clip->gotoAndStop(2);
    EXPECT_TRUE(childAt(clip, "mcLight"));
    // ... and the package goes with the last clip.
    clip.reset();
    EXPECT_TRUE(package.expired());
}
