// ctest-label: assets
// A class written in code whose look is drawn in a package: the package does not replace the class, and
// the class takes its art with populate().
#include <gtest/gtest.h>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/support/AssetTestSupport.hpp"

using namespace assets_test;
using nlohmann::json;

namespace {

class Screen : public platform::Sprite {
  public:
    Screen() = default;
    bool ready = false;
};

TEST(CodeClassArt, ACodeClassKeepsItsCodeAndTakesItsArt) {
    auto& reg = platform::ClassRegistry::instance();
    reg.registerClass("t.ui::Screen", "platform::Sprite", [] {
        auto s = std::make_shared<Screen>();
        platform::AssetLibrary::gI().populate(*s, "t.ui.Screen");
        s->ready = true;
        return std::static_pointer_cast<platform::EventDispatcher>(s);
    });
    const json symbols = json::array(
        {{{"id", "t.ui.Screen"},
          {"class", "t.ui.Screen"},
          {"base", "container"},
          {"children", json::array({{{"kind", "symbol"}, {"symbol", "t.ui.Title"}, {"name", "mcTitle"}}})}},
         {{"id", "t.ui.Title"},
          {"class", "t.ui.Title"},
          {"base", "container"},
          {"children",
           json::array(
               {{{"kind", "text"}, {"name", "txt"}, {"text", {{"text", "Hello"}, {"width", 200}}}}})}},
         // A screen class as the base kind of a symbol.
         {{"id", "t.ui.Popup"}, {"class", "t.ui.Popup"}, {"base", "t.ui::Screen"}}});
    auto& lib = platform::AssetLibrary::gI();
    lib.unloadAll();
    lib.add(platform::AssetPackage::fromBytes(makePackage("ui", manifestWith("ui", symbols).dump()), "ui.gpk",
                                              "ui"));

    auto screen = std::dynamic_pointer_cast<Screen>(lib.create("t.ui::Screen"));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->ready);
    EXPECT_TRUE(childAt(screen, "mcTitle.txt"));
    // A symbol whose base is the screen class is made by the screen's code.
    auto popup = lib.create("t.ui.Popup");
    EXPECT_TRUE(std::dynamic_pointer_cast<Screen>(popup));
    EXPECT_TRUE(reg.isSubclassOf("t.ui::Popup", "t.ui::Screen"));
    lib.unloadAll();
    EXPECT_TRUE(reg.has("t.ui::Screen"));  // unloading the art leaves the code class
    reg.unregisterClass("t.ui::Screen");
}

TEST(CodeClassArt, ACodeClassRegisteredAfterThePackageSurvivesItsUnload) {
    auto& reg = platform::ClassRegistry::instance();
    auto& lib = platform::AssetLibrary::gI();
    lib.unloadAll();
    const json symbols =
        json::array({{{"id", "t.late.Panel"}, {"class", "t.late.Panel"}, {"base", "container"}}});
    lib.add(platform::AssetPackage::fromBytes(makePackage("late", manifestWith("late", symbols).dump()),
                                              "late.gpk", "late"));
    EXPECT_TRUE(lib.ownsClass("t.late.Panel"));
    reg.registerDefault<Screen>("t.late::Panel", "platform::Sprite");  // the code of the panel arrives
    EXPECT_FALSE(lib.ownsClass("t.late.Panel"));
    lib.unloadAll();
    ASSERT_TRUE(reg.has("t.late::Panel"));
    EXPECT_TRUE(std::dynamic_pointer_cast<Screen>(reg.createDisplayObject("t.late::Panel")));
    reg.unregisterClass("t.late::Panel");
}

}  // namespace
