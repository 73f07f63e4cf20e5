// ctest-label: assets
// Base kinds beyond the runtime's own are registered by the code that gives them a meaning: until then a
// package that uses one is refused; afterwards its symbols take the kind's class, factory, clip-ness and
// states.
#include <gtest/gtest.h>

#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/support/AssetTestSupport.hpp"

using namespace assets_test;
using nlohmann::json;
using platform::AssetLibrary;
using platform::BaseKind;

namespace {

class Gadget : public platform::Sprite {};

json kindsSymbols() {
    const json shape = {{"kind", "shape"}, {"shape", "fill 255 1;rect 0 0 4 4"}};
    return json::array({
        {{"id", "t.k.Made"}, {"class", "t.k.Made"}, {"base", "KindGadget"}},
        {{"id", "t.k.Reel"}, {"class", "t.k.Reel"}, {"base", "KindReel"}},
        {{"id", "t.k.Look"},
         {"class", "t.k.Look"},
         {"base", "container"},
         {"children", json::array({shape})}},
        {{"id", "t.k.Holder"},
         {"class", "t.k.Holder"},
         {"base", "KindHolder"},
         {"children", json::array({{{"kind", "symbol"}, {"symbol", "t.k.Look"}, {"name", "look"}}})}},
        {{"id", "t.k.Plain"},
         {"class", "t.k.Plain"},
         {"base", "container"},
         {"children", json::array({{{"kind", "symbol"}, {"symbol", "t.k.Look"}, {"name", "look"}}})}},
    });
}

std::shared_ptr<platform::AssetPackage> kindsPackage() {
    return platform::AssetPackage::fromBytes(
        makePackage("kinds", manifestWith("kinds", kindsSymbols()).dump()), "kinds.gpk", "kinds");
}

TEST(BaseKinds, TheRuntimeKnowsOnlyItsOwnKinds) {
    auto& lib = AssetLibrary::gI();
    for (const char* own : {"container", "clip", "button", "text", "bitmap"})
        EXPECT_TRUE(lib.baseKind(own)) << own;
    EXPECT_EQ(lib.baseClassName("clip"), "platform::MovieClip");
    EXPECT_EQ(lib.baseClassName("button"), "platform::SimpleButton");
    EXPECT_FALSE(lib.baseKind("KindNobody"));

    lib.unloadAll();
    const json symbols = json::array({{{"id", "t.n.Made"}, {"class", "t.n.Made"}, {"base", "KindNobody"}}});
    try {
        lib.add(platform::AssetPackage::fromBytes(makePackage("none", manifestWith("none", symbols).dump()),
                                                  "none.gpk", "none"));
        ADD_FAILURE() << "a package with unregistered base kinds loaded";
    } catch (const platform::PackageError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown base kind"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(lib.loadedPackages().empty());  // nothing registered
    EXPECT_FALSE(platform::ClassRegistry::instance().has("t.n.Made"));
}

TEST(BaseKinds, ARegisteredKindGivesItsClassFactoryClipAndStates) {
    auto& lib = AssetLibrary::gI();
    auto& reg = platform::ClassRegistry::instance();
    lib.unloadAll();
    BaseKind gadget;
    gadget.name = "KindGadget";
    gadget.className = "t.kinds.Gadget";  // either spelling
    gadget.factory = [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<Gadget>());
    };
    lib.registerBaseKind(gadget);
    BaseKind reel;
    reel.name = "KindReel";
    reel.className = "t.kinds::Reel";
    reel.superName = "platform::MovieClip";
    reel.clip = true;
    lib.registerBaseKind(reel);
    BaseKind holder;
    holder.name = "KindHolder";
    holder.className = "t.kinds::Holder";
    holder.childrenAreStates = true;
    lib.registerBaseKind(holder);
    EXPECT_EQ(lib.baseClassName("KindGadget"), "t.kinds::Gadget");

    lib.add(kindsPackage());
    // The kind's factory makes the object; it reports the symbol's own class, a subclass of the kind's.
    auto made = lib.create("t.k.Made");
    EXPECT_TRUE(std::dynamic_pointer_cast<Gadget>(made));
    EXPECT_EQ(platform::getQualifiedClassName(*made), "t.k::Made");
    EXPECT_TRUE(reg.isSubclassOf("t.k::Made", "t.kinds::Gadget"));
    // A clip kind makes clips even of a single frame.
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::MovieClip>(lib.create("t.k.Reel")));
    EXPECT_TRUE(reg.isSubclassOf("t.k::Reel", "platform::MovieClip"));
    // The children of a states kind are outlines: the right class and name, nothing drawn inside.
    auto held = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
        childAt(lib.create("t.k.Holder"), "look"));
    ASSERT_TRUE(held);
    EXPECT_EQ(platform::getQualifiedClassName(*held), "t.k::Look");
    EXPECT_EQ(held->numChildren(), 0);
    auto plain =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(childAt(lib.create("t.k.Plain"), "look"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->numChildren(), 1);  // the same child under a plain container is drawn in full

    lib.unloadAll();
    for (const char* c : {"t.kinds::Gadget", "t.kinds::Reel", "t.kinds::Holder"}) reg.unregisterClass(c);
}

}  // namespace
