// ctest-label: core
#include "platform/display/ClassName.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checks how classes are registered, made and named by strings that may be spelled with dots
// throughout or with "::" before the class name. A registry turns either spelling into the "::"
// form, makes objects through the registered factories and follows superclass names for its
// subclass and instance checks. The registries used here already know the platform's own classes,
// so a chain can run on from a registered class down to platform::EventDispatcher. The two empty
// classes give the tests a C++ hierarchy two levels deep to register.
class Tower : public Sprite {};
class ArcherTower : public Tower {};

}  // namespace

TEST(ClassRegistry, BothSpellingsChainsAndInstanceOf) {
    ClassRegistry reg;
    // The name uses one spelling here and its parent uses the other, and the next registration
    // refers to Tower with dots; the chain below only joins up if both are brought to one form.
    reg.registerDefault<Tower>("com.quorl.brast.lvld.sprites::Tower", "platform::Sprite");
    reg.registerDefault<ArcherTower>("com.quorl.brast.lvld.sprites.ArcherTower",
                                     "com.quorl.brast.lvld.sprites.Tower");
    // The factory makes a plain MovieClip, so the C++ type alone cannot tell that the object is a
    // Map_6. The name must come from the registration that `create` went through.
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
    // Map_6 names MovieClip as its parent, and Sprite is found further along that chain.
    EXPECT_TRUE(reg.isInstanceOf(*map, "platform::Sprite"));
    EXPECT_FALSE(reg.isInstanceOf(*map, "com.quorl.brast.lvld.sprites::Tower"));

    // The chain starts with the class itself and goes on through built-in classes that this test
    // never registers.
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
    // A local class the registry has never seen: the answer must be its closest registered base,
    // ArcherTower, and not Tower or Sprite further up.
    class Unregistered : public ArcherTower {};
    Unregistered sub;
    EXPECT_EQ(reg.qualifiedClassName(sub), "com.quorl.brast.lvld.sprites::ArcherTower");  // nearest known
    EXPECT_EQ(reg.qualifiedClassName(Sprite()), "platform::Sprite");
}

TEST(ClassRegistry, RefusesUnknownNamesAndAbstractClasses) {
    ClassRegistry reg;
    // Two kinds of refusal: a name nobody registered throws UnknownClassError, while a known class
    // that cannot be made as asked throws std::invalid_argument.
    EXPECT_THROW(reg.create("com.evil::Anything"), UnknownClassError);
    EXPECT_THROW(reg.create("platform::DisplayObject"), std::invalid_argument);  // no factory
    EXPECT_THROW(reg.createDisplayObject("platform::EventDispatcher"), std::invalid_argument);
    EXPECT_TRUE(reg.superclassChain("nope").empty());
    // A loop in the chain ends instead of hanging.
    reg.registerClass("a::A", "b::B", nullptr);
    reg.registerClass("b::B", "a::A", nullptr);
    // The walk goes a::A, b::B and stops on meeting a::A again, so each is listed once. The
    // subclass check must end on the same loop, with false.
    EXPECT_EQ(reg.superclassChain("a::A").size(), 2u);
    EXPECT_FALSE(reg.isSubclassOf("a::A", "c::C"));
}

TEST(ClassName, BothSpellingsFromOnePlace) {
    struct Case {
        const char* name;
        const char* runtime;
        const char* dotted;
        // The short name and package are split at "::" only. A name spelled with dots has no such
        // mark, so it comes back whole, with an empty package.
        const char* shortName;
        const char* package;
    };
    const Case cases[] = {
        {"com.quorl.brast.parseid.Map_6", "com.quorl.brast.parseid::Map_6", "com.quorl.brast.parseid.Map_6",
         "com.quorl.brast.parseid.Map_6", ""},
        {"com.quorl.brast.parseid::Map_6", "com.quorl.brast.parseid::Map_6", "com.quorl.brast.parseid.Map_6",
         "Map_6", "com.quorl.brast.parseid"},
        {"platform::Sprite", "platform::Sprite", "platform.Sprite", "Sprite", "platform"},
        {"Plain", "Plain", "Plain", "Plain", ""},
        {"", "", "", "", ""},
        // Only the last separator is the one between package and class.
        {"a.b.c.D", "a.b.c::D", "a.b.c.D", "a.b.c.D", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassName::toRuntime(c.name), c.runtime) << c.name;
        EXPECT_EQ(ClassName::toDotted(c.name), c.dotted) << c.name;
        EXPECT_EQ(ClassName::shortName(c.name), c.shortName) << c.name;
        EXPECT_EQ(ClassName::packageName(c.name), c.package) << c.name;
        EXPECT_EQ(ClassRegistry::canonicalName(c.name), c.runtime) << c.name;
        // The two forms turn into each other.
        EXPECT_EQ(ClassName::toRuntime(ClassName::toDotted(c.runtime)), c.runtime) << c.name;
    }
}

TEST(ClassRegistry, ObjectsKeepTheirClassNameAfterTheirRegistryIsGone) {
    // Declared outside the blocks so that both objects outlive the registry that made them.
    std::shared_ptr<EventDispatcher> first, second;
    {
        ClassRegistry local;
        local.registerClass("test.lifetime::Gone", "platform::Sprite",
                            [] { return std::make_shared<Sprite>(); });
        first = local.create("test.lifetime.Gone");
        // Made through the other spelling, yet it must report the same name as the first.
        second = local.create("test.lifetime::Gone");
        EXPECT_EQ(local.qualifiedClassName(*first), "test.lifetime::Gone");
    }
    {
        // Another registry in the same place, with other names, must not show through either.
        ClassRegistry other;
        // If the objects kept a pointer into the first registry, this one could now occupy that
        // memory, and its name would turn up in the checks below.
        other.registerClass("test.lifetime::Other", "", [] { return std::make_shared<Sprite>(); });
        (void)other.create("test.lifetime::Other");
    }
    // The free function is given no registry, so the name has to be reachable from the object or
    // from storage that outlives the registry.
    EXPECT_EQ(getQualifiedClassName(*first), "test.lifetime::Gone");
    EXPECT_EQ(getQualifiedClassName(*second), "test.lifetime::Gone");
}
