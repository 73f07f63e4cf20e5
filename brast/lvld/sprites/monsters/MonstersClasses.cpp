#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"

#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/SpritesClasses.hpp"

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
    {"SkullBlue", 3, 50, 39, 37, 5, 18, 0.8, 5, 0.3, 0, 1, 1, 13},
    {"SkullVelo", 3, 100, 22, 50, 10.3, 18, 0.87, 5, 0, 0, 1, 1.1, 1},
    {"Skeleton", 4, 50, 52, 42, 3.4, 11, 0.45, 5, 0, 0.3, 1, 1, 1},
    {"Golem", 5, 40, 47, 31, 3.35, 13, 0.71, 31, 0.7, 0, 2, 1.1, 5},
    {"SkeletonFire", 7, 50, 58, 45, 4.6, 11, 0.4, 5, 0, 0.7, 2, 1, 1},
    {"GolemOutline", 9, 70, 77, 50, 3.35, 13, 0.59, 31, 0.7, 0, 2, 1.1, 1},
    {"BadBarbarian", 12, 50, 142, 45, 4.1, 16, 0.5, 5, 0.3, 0, 2, 1.2, 1},
    {"Minotaur", 18, 50, 265, 40, 12.7, 26, 0.58, 5, 0, 0, 3, 1.1, 11},
}};

// One C++ class per kind, so that each kind has its own registered class name.
template <std::size_t K>
class KindClass final : public MonsterKind {
  public:
    KindClass(const std::string& /*content*/, int column, int row,
              const std::shared_ptr<game::APlayer>& owner, bool fake)
        : MonsterKind(kKinds[K], column, row, owner, fake) {}
};

template <std::size_t... K>
void registerKinds(std::index_sequence<K...>) {
    (SpriteFactory::registerClass<KindClass<K>>(MonstersClasses::classNameOf(kKinds[K].kind),
                                                "com.quorl.brast.lvld.sprites::AMonsterAnimated"),
     ...);
}

}  // namespace

void MonstersClasses::registerClasses() {
    SpritesClasses::registerClasses();
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = platform::ClassRegistry::instance();
    const std::string pkg = "com.quorl.brast.lvld.sprites::";
    reg.registerType<Mobile>(pkg + "Mobile", pkg + "ACellSprite");
    reg.registerType<MobileWalker>(pkg + "MobileWalker", pkg + "Mobile");
    reg.registerType<MobileAStar>(pkg + "MobileAStar", pkg + "MobileWalker");
    reg.registerType<AMonster>(pkg + "AMonster", pkg + "MobileAStar");
    reg.registerType<AMonsterAnimated>(pkg + "AMonsterAnimated", pkg + "AMonster");
    registerKinds(std::make_index_sequence<kKinds.size()>{});
}

const std::vector<MonsterKindValues>& MonstersClasses::walkingKinds() {
    static const std::vector<MonsterKindValues> all(kKinds.begin(), kKinds.end());
    return all;
}

std::optional<MonsterKindValues> MonstersClasses::valuesOf(std::string_view kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k;
    return std::nullopt;
}

std::string MonstersClasses::classNameOf(std::string_view kind) {
    return AMonster::CLASS_PREFIX + std::string(kind);
}

}  // namespace brast::lvld::sprites::monsters
