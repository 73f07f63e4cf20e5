// ctest-label: core
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class Tower : public Sprite {};
class ArcherTower : public Tower {};

}  // namespace

TEST(ClassRegistry, BothSpellingsChainsAndInstanceOf) {
    ClassRegistry reg;
    reg.registerDefault<Tower>("com.quorl.brast.lvld.sprites::Tower", "platform::Sprite");
    reg.registerDefault<ArcherTower>("com.quorl.brast.lvld.sprites.ArcherTower",
                                     "com.quorl.brast.lvld.sprites.Tower");
    reg.registerClass("com.quorl.brast.parseid::Map_6", "platform.MovieClip",
                      [] { return std::make_shared<MovieClip>(); });

    EXPECT_EQ(ClassRegistry::canonicalName("com.quorl.brast.parseid.Map_6"),
              "com.quorl.brast.parseid::Map_6");
    EXPECT_EQ(ClassRegistry::canonicalName("com.quorl.brast.parseid::Map_6"),
              "com.quorl.brast.parseid::Map_6");
    EXPECT_EQ(ClassRegistry::canonicalName("Plain"), "Plain");
    EXPECT_TRUE(reg.has("com.quorl.brast.parseid.Map_6"));
    EXPECT_TRUE(reg.has("com.quorl.brast.parseid::Map_6"));

    auto map = reg.createDisplayObject("com.quorl.brast.parseid.Map_6");
    ASSERT_NE(std::dynamic_pointer_cast<MovieClip>(map), nullptr);
    EXPECT_EQ(reg.qualifiedClassName(*map), "com.quorl.brast.parseid::Map_6");
    EXPECT_TRUE(reg.isInstanceOf(*map, "platform::Sprite"));
    EXPECT_FALSE(reg.isInstanceOf(*map, "com.quorl.brast.lvld.sprites::Tower"));

    EXPECT_EQ(reg.superclassChain("com.quorl.brast.lvld.sprites.ArcherTower"),
              (std::vector<std::string>{"com.quorl.brast.lvld.sprites::ArcherTower",
                                        "com.quorl.brast.lvld.sprites::Tower", "platform::Sprite",
                                        "platform::DisplayObjectContainer", "platform::InteractiveObject",
                                        "platform::DisplayObject", "platform::EventDispatcher"}));
    EXPECT_TRUE(
        reg.isSubclassOf("com.quorl.brast.lvld.sprites::ArcherTower", "com.quorl.brast.lvld.sprites.Tower"));
    EXPECT_FALSE(
        reg.isSubclassOf("com.quorl.brast.lvld.sprites::Tower", "com.quorl.brast.lvld.sprites::ArcherTower"));

    // Objects made with make_shared are named by their registered C++ type.
    ArcherTower direct;
    EXPECT_EQ(reg.qualifiedClassName(direct), "com.quorl.brast.lvld.sprites::ArcherTower");
    EXPECT_TRUE(reg.isInstanceOf(direct, "com.quorl.brast.lvld.sprites.Tower"));
    EXPECT_TRUE(reg.isInstanceOf(direct, "platform::EventDispatcher"));
    class Unregistered : public ArcherTower {};
    Unregistered sub;
    EXPECT_EQ(reg.qualifiedClassName(sub), "com.quorl.brast.lvld.sprites::ArcherTower");  // nearest known
    EXPECT_EQ(reg.qualifiedClassName(Sprite()), "platform::Sprite");
}

TEST(ClassRegistry, RefusesUnknownNamesAndAbstractClasses) {
    ClassRegistry reg;
    EXPECT_THROW(reg.create("com.evil::Anything"), UnknownClassError);
    EXPECT_THROW(reg.create("platform::DisplayObject"), std::invalid_argument);  // no factory
    EXPECT_THROW(reg.createDisplayObject("platform::EventDispatcher"), std::invalid_argument);
    EXPECT_TRUE(reg.superclassChain("nope").empty());
    // A loop in the chain ends instead of hanging.
    reg.registerClass("a::A", "b::B", nullptr);
    reg.registerClass("b::B", "a::A", nullptr);
    EXPECT_EQ(reg.superclassChain("a::A").size(), 2u);
    EXPECT_FALSE(reg.isSubclassOf("a::A", "c::C"));
}
