/*
 * Holds the constant tables of the monster kinds and registers a class for each, so that sprites
 * can be created by class name. Plain walkers share one template, instantiated once per row of
 * kKinds; kinds with their own behaviour have rows in kSpecial and are registered one by one.
 * registerClasses must run before the factory is asked for a monster by name. The lookups read the
 * same tables, and monster constructors use them to fetch their own constants.
 */
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"

#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/SpritesClasses.hpp"
#include "brast/lvld/sprites/monsters/AEgg.hpp"
#include "brast/lvld/sprites/monsters/AMonsterFlying.hpp"
#include "brast/lvld/sprites/monsters/AMonsterInvoked.hpp"
#include "brast/lvld/sprites/monsters/InvokedSkeletonEgg.hpp"
#include "brast/lvld/sprites/monsters/InvokedSpiderEgg.hpp"
#include "brast/lvld/sprites/monsters/Monster_BossSkeleton.hpp"
#include "brast/lvld/sprites/monsters/Monster_BossSpider.hpp"
#include "brast/lvld/sprites/monsters/Monster_BossTroll.hpp"
#include "brast/lvld/sprites/monsters/Monster_Snake.hpp"

#include "platform/display/ClassRegistry.hpp"

#include <array>
#include <utility>

namespace brast::lvld::sprites::monsters {

namespace {

// kind, level type, wall weight, base life, speed, wall damage, hit frame, walk animation factor, attack
// cycle ticks, physical and magic armour, lives taken, effect scale, death sound frame.
constexpr std::array<MonsterKindValues, 11> kKinds{{
    {"Skull", 1, 50, 14, 37, 4, 18, 0.87, 5, 0, 0, 1, 1, 1},
    {"SkullRed", 1, 50, 14, 37, 4, 18, 0.8, 5, 0, 0, 1, 1, 13},
    {"Skeleton1Leg", 2, 50, 33, 37, 2.7, 11, 0.6, 5, 0, 0, 1, 0.8, 1},
    {"SkullBlue", 3, 50, 39, 37, 5, 18, 0.8, 5, 0.3, 0, 1, 1, 13, "SkullRed"},
    {"SkullVelo", 3, 100, 22, 50, 10.3, 18, 0.87, 5, 0, 0, 1, 1.1, 1},
    {"Skeleton", 4, 50, 52, 42, 3.4, 11, 0.45, 5, 0, 0.3, 1, 1, 1},
    {"Golem", 5, 40, 47, 31, 3.35, 13, 0.71, 31, 0.7, 0, 2, 1.1, 5},
    {"SkeletonFire", 7, 50, 58, 45, 4.6, 11, 0.4, 5, 0, 0.7, 2, 1, 1, "Skeleton"},
    {"GolemOutline", 9, 70, 77, 50, 3.35, 13, 0.59, 31, 0.7, 0, 2, 1.1, 1, "Golem"},
    {"BadBarbarian", 12, 50, 142, 45, 4.1, 16, 0.5, 5, 0.3, 0, 2, 1.2, 1},
    {"Minotaur", 18, 50, 265, 40, 12.7, 26, 0.58, 5, 0, 0, 3, 1.1, 11},
}};

// The kinds with behaviour of their own, by class name (after "Monster_"). A dash of the designers'
// table stands at the default (wall damage 4, hit frame 20, attack cycle 5); flyers' wall weight is -1.
struct ClassValues {
    // The lookup key of valuesOfClass, which may differ from values.kind: the InvokedSkeleton row
    // has the kind "Skeleton".
    std::string_view className;
    MonsterKindValues values;
};
// The order matters: FlyingKind uses rows 0 and 1, InvokedKind rows 6 and 7, by index. A row
// inserted before them would still compile but give those classes another kind's constants, so new
// rows belong at the end.
constexpr std::array<ClassValues, 8> kSpecial{{
    {"FlyingBat", {"FlyingBat", 4, -1, 29, 37, 4, 20, 1, 5, 0, 0, 1, 0.8, 1}},
    {"Dragon", {"Dragon", 18, -1, 173, 29, 4, 20, 1, 5, 0.35, 0.35, 3, 1.15, 1}},
    {"Snake", {"Snake", 6, 40, 45, 37, 4, 20, 1, 5, 0, 0, 1, 1, 1}},
    {"BossSpider", {"BossSpider", 50, 40, 1120, 7, 14, 19, 1, 5, 0.2, 0.2, 90, 1.5, 2}},
    {"BossTroll", {"BossTroll", 70, 50, 1430, 7, 14, 19, 1, 5, 0.4, 0, 90, 1.5, 48}},
    {"BossSkeleton", {"BossSkeleton", 80, 50, 1500, 7, 14, 19, 1, 5, 0, 0, 90, 1.5, 2}},
    {"InvokedSkeleton", {"Skeleton", 4, 50, 52, 42, 3.4, 11, 0.45, 5, 0, 0.3, 1, 1, 1, "Skeleton"}},
    {"InvokedSpider", {"InvokedSpider", 4, 150, 67, 45, 3, 19, 2.2, 5, 0, 0, 1, 1, 1}},
}};

// A flying kind: its own class name for the factory.
template <std::size_t K>
class FlyingKind final : public AMonsterFlying {
  public:
    // The unnamed string is unused but keeps the parameter list common to the classes handed to
    // the factory.
    FlyingKind(const std::string& /*content*/, int column, int row,
               const std::shared_ptr<lvld::APlayer>& owner, bool fake)
        : AMonsterFlying(std::string(kSpecial[K].values.kind), column, row, owner, fake) {
        // The flying base receives only the name, so the rest of the row is applied here; the
        // invoked base takes the whole row itself.
        applyKindValues(kSpecial[K].values);
    }
};

// A hatched kind.
template <std::size_t K>
class InvokedKind final : public AMonsterInvoked {
  public:
    InvokedKind(const std::string& /*content*/, int column, int row,
                const std::shared_ptr<lvld::APlayer>& owner, bool fake)
        : AMonsterInvoked(kSpecial[K].values, column, row, owner, fake) {}
};

// One C++ class per kind, so that each kind has its own registered class name.
template <std::size_t K>
class KindClass final : public MonsterKind {
  public:
    // K picks the row at compile time: KindClass<0> is the Skull and KindClass<10> the Minotaur.
    KindClass(const std::string& /*content*/, int column, int row,
              const std::shared_ptr<lvld::APlayer>& owner, bool fake)
        : MonsterKind(kKinds[K], column, row, owner, fake) {}
};

// The fold over the comma operator makes one registerClass call per index, in table order. The
// parent is given as AMonsterAnimated, so MonsterKind itself does not appear in the registered
// hierarchy.
template <std::size_t... K>
void registerKinds(std::index_sequence<K...>) {
    (SpriteFactory::registerClass<KindClass<K>>(MonstersClasses::classNameOf(kKinds[K].kind),
                                                "com.quorl.brast.lvld.sprites::AMonsterAnimated"),
     ...);
}

}  // namespace

void MonstersClasses::registerClasses() {
    // Runs on every call, as it stands before the guard; the registrations below it are made once.
    SpritesClasses::registerClasses();
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call returns at once instead of registering twice.
    done = true;
    auto& reg = platform::ClassRegistry::instance();
    const std::string pkg = "com.quorl.brast.lvld.sprites::";
    // The types go from base to derived, each parent that is registered here coming before its
    // children. ACellSprite and ASprite are named as parents but not registered in this method.
    reg.registerType<Mobile>(pkg + "Mobile", pkg + "ACellSprite");
    reg.registerType<MobileWalker>(pkg + "MobileWalker", pkg + "Mobile");
    reg.registerType<MobileAStar>(pkg + "MobileAStar", pkg + "MobileWalker");
    reg.registerType<AMonster>(pkg + "AMonster", pkg + "MobileAStar");
    reg.registerType<AMonsterAnimated>(pkg + "AMonsterAnimated", pkg + "AMonster");
    // The sequence follows the size of kKinds, so a row added there is registered without a
    // further line here. A new row in kSpecial needs its own registration.
    registerKinds(std::make_index_sequence<kKinds.size()>{});
    reg.registerType<AMonsterFlying>(pkg + "AMonsterFlying", pkg + "AMonsterAnimated");
    reg.registerType<AMonsterBoss>(pkg + "AMonsterBoss", pkg + "AMonsterAnimated");
    reg.registerType<AMonsterBossFreezer>(pkg + "AMonsterBossFreezer", pkg + "AMonsterBoss");
    reg.registerType<AMonsterInvoked>(pkg + "AMonsterInvoked", pkg + "AMonsterAnimated");
    reg.registerType<AEgg>(pkg + "AEgg", pkg + "ASprite");
    SpriteFactory::registerClass<FlyingKind<0>>(classNameOf("FlyingBat"), pkg + "AMonsterFlying");
    SpriteFactory::registerClass<FlyingKind<1>>(classNameOf("Dragon"), pkg + "AMonsterFlying");
    SpriteFactory::registerClass<Monster_Snake>(classNameOf("Snake"), pkg + "AMonsterAnimated");
    SpriteFactory::registerClass<Monster_BossSpider>(classNameOf("BossSpider"), pkg + "AMonsterBoss");
    SpriteFactory::registerClass<Monster_BossTroll>(classNameOf("BossTroll"), pkg + "AMonsterBossFreezer");
    SpriteFactory::registerClass<Monster_BossSkeleton>(classNameOf("BossSkeleton"),
                                                       pkg + "AMonsterBossFreezer");
    // The template index and the name must point to the same row: 6 is InvokedSkeleton and 7 is
    // InvokedSpider.
    SpriteFactory::registerClass<InvokedKind<6>>(classNameOf("InvokedSkeleton"), pkg + "AMonsterInvoked");
    SpriteFactory::registerClass<InvokedKind<7>>(classNameOf("InvokedSpider"), pkg + "AMonsterInvoked");
    reg.registerType<InvokedSkeletonEgg>(pkg + "InvokedSkeletonEgg", pkg + "AEgg");
    reg.registerType<InvokedSpiderEgg>(pkg + "InvokedSpiderEgg", pkg + "AEgg");
}

const std::vector<MonsterKindValues>& MonstersClasses::walkingKinds() {
    // Copied from the table on the first call and kept for the whole run, so the returned
    // reference stays valid. The Snake walks too but is absent, since its row is in kSpecial.
    static const std::vector<MonsterKindValues> all(kKinds.begin(), kKinds.end());
    return all;
}

// Searches by kind, plain walkers first. "Skeleton" therefore gives the walker's row, never the
// InvokedSkeleton row of the same kind, and "InvokedSkeleton" finds nothing because it is a class
// name only.
std::optional<MonsterKindValues> MonstersClasses::valuesOf(std::string_view kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k;
    for (const auto& k : kSpecial)
        if (k.values.kind == kind) return k.values;
    return std::nullopt;
}

// Searches by class name, with the kind serving as the class name of a plain walker. The boss
// constructors dereference the result directly, so their rows must stay in kSpecial under the
// exact names they ask for.
std::optional<MonsterKindValues> MonstersClasses::valuesOfClass(std::string_view className) {
    for (const auto& k : kSpecial)
        if (k.className == className) return k.values;
    for (const auto& k : kKinds)
        if (k.kind == className) return k;
    return std::nullopt;
}

// Gives 11 + 8 = 19 names, walkers first and without the class prefix; classNameOf turns each into
// its registered name.
std::vector<std::string> MonstersClasses::allKindClasses() {
    std::vector<std::string> out;
    for (const auto& k : kKinds) out.emplace_back(k.kind);
    for (const auto& k : kSpecial) out.emplace_back(k.className);
    return out;
}

std::string MonstersClasses::classNameOf(std::string_view kind) {
    // Registration builds its names here as well, so a lookup that uses this method matches them.
    // The view is copied into a string because it cannot be appended with + directly.
    return AMonster::CLASS_PREFIX + std::string(kind);
}

}  // namespace brast::lvld::sprites::monsters
