/*
 * Builds and searches the catalogue of towers, wall, ballista and monster kinds. init fills one
 * shared catalogue once: each upgradable kind is expanded from a compact row of names and prices
 * into level and branch entries, and the monsters are copied from MonsterKindTable. The lookups
 * read that same object by content symbol, by class and level, or by monster kind, and hand out
 * pointers to what it owns. Before init has run they find nothing.
 */
#include "brast/rules/SpritesData.hpp"

#include "brast/rules/MonsterKindTable.hpp"
#include "utils/ClassTools.hpp"

#include <stdexcept>

namespace brast::rules {

struct SpritesData::Catalogue {
    bool built = false;
    std::map<std::string, std::unique_ptr<SpriteDesc>> descs;
    std::map<std::string, MonsterDesc> monsters;
};

// A function-local static is created on first use, so callers do not depend on the order in which
// other files initialise their statics.
SpritesData::Catalogue& SpritesData::catalogue() {
    static Catalogue c;
    return c;
}

// Each name here must have a row in MonsterKindTable, otherwise init throws.
const std::array<std::string, 17>& SpritesData::MONSTER_KINDS() {
    static const std::array<std::string, 17> kinds{
        "SkullRed", "Skeleton1Leg", "SkullVelo",     "SkullBlue",    "Skeleton",     "FlyingBat",
        "Golem",    "Snake",        "SkeletonFire",  "GolemOutline", "BadBarbarian", "Dragon",
        "Minotaur", "BossSpider",   "InvokedSpider", "BossTroll",    "BossSkeleton"};
    return kinds;
}

std::string SpritesData::className(std::string_view shortName) {
    return std::string(CLASS_PREFIX) + std::string(shortName);
}

namespace {

// One upgradable kind: its first level, then the level prices and the branch classes.
struct KindLevels {
    const char* name;
    const char* classWord;   // Mage -> TowerMage1 ... ; empty for the wall
    const char* symbolWord;  // Mage, Fantassin, Archer
    bool wall;
    // Price by level index, 0 to 3; both branches of a level share it.
    std::array<std::int32_t, 4> gold;
};

// Footman with suffix 4a gives Fantassin4a after the unit prefix; the wall gives Wall_wall4a after
// the general symbol prefix.
std::string contentOf(const KindLevels& k, const char* suffix) {
    if (k.wall) return std::string(SpritesData::SYMBOL_PREFIX) + "Wall_wall" + suffix;
    return std::string(SpritesData::UNIT_SYMBOL_PREFIX) + k.symbolWord + suffix;
}

// Mage with suffix 3a gives TowerMage3a and the wall gives Wall3a, both behind the class prefix.
std::string classOf(const KindLevels& k, const char* suffix) {
    if (k.wall) return SpritesData::className(std::string("Wall") + suffix);
    return SpritesData::className(std::string("Tower") + k.classWord + suffix);
}

// Serves as the kind class of the first level; the branch entries set their own class instead.
std::string baseClassOf(const KindLevels& k) {
    if (k.wall) return SpritesData::className("AWall");
    return SpritesData::className(std::string("ATower") + k.classWord);
}

// Expands one row into its levels: indices 0 and 1 have a single form, indices 2 and 3 have
// branches a and b. Suffixes count from 1 while level indices count from 0, so index 2 carries 3a
// or 3b.
std::unique_ptr<UpgradableSpriteDesc> makeUpgradable(const KindLevels& k) {
    const CostCoeff sell(0.5, 0);
    // From (0, 0) the next level; from (1, 0) either branch; each branch keeps itself at the last level.
    UpgradableSpriteDesc::Choices choices{{{0}}, {{0, 1}}, {{0}, {1}}};
    auto d = std::make_unique<UpgradableSpriteDesc>(k.name, classOf(k, "1"), contentOf(k, "1"),
                                                    SpriteDesc::oneCell(), Cost(k.gold[0], 0), baseClassOf(k),
                                                    sell, SpritesData::LEVEL_COUNT, std::move(choices));
    d->fillLevels(CostCoeff(1.5, 0), Cost(0, 0), true);
    d->setEntry(1, 0, std::nullopt, std::nullopt, contentOf(k, "2"), std::nullopt, Cost(k.gold[1], 0));
    d->setEntry(2, 0, std::nullopt, classOf(k, "3a"), contentOf(k, "3a"), classOf(k, "3a"),
                Cost(k.gold[2], 0));
    // The last level changes only the symbol and the price. Its class stays 3a, so the class alone
    // does not tell index 2 from index 3.
    d->setEntry(3, 0, std::nullopt, classOf(k, "3a"), contentOf(k, "4a"), classOf(k, "3a"),
                Cost(k.gold[3], 0));
    // Runs once branch a is filled and before branch b is set; keep that order when adding
    // entries.
    d->duplicateEntry(2);
    d->duplicateEntry(3);
    d->setEntry(2, 1, std::nullopt, classOf(k, "3b"), contentOf(k, "3b"), classOf(k, "3b"),
                Cost(k.gold[2], 0));
    d->setEntry(3, 1, std::nullopt, classOf(k, "3b"), contentOf(k, "4b"), classOf(k, "3b"),
                Cost(k.gold[3], 0));
    return d;
}

}  // namespace

void SpritesData::init() {
    Catalogue& c = catalogue();
    // A repeated call stops here, so pointers handed out earlier stay valid.
    if (c.built) return;
    const KindLevels towers[] = {
        {"Mage", "Mage", "Mage", false, {100, 75, 175, 225}},
        {"Footman", "Footman", "Fantassin", false, {100, 75, 175, 225}},
        {"Archer", "Archer", "Archer", false, {100, 75, 175, 225}},
    };
    for (const auto& k : towers) {
        auto d = makeUpgradable(k);
        // The key is the first level's symbol, not the kind's name: Footman is filed under the
        // unit prefix plus Fantassin1.
        std::string key = d->contentClassString();
        c.descs.emplace(std::move(key), std::move(d));
    }
    {
        // A plain descriptor without levels, so getUpgradable returns null for it. With no kind
        // class given, its own class serves as one.
        auto ballista = std::make_unique<SpriteDesc>("Base Truc", className("BaseShooterL1_Rot"),
                                                     std::string(UNIT_SYMBOL_PREFIX) + "BaseShooter1",
                                                     SpriteDesc::oneCell(), Cost(35, 0));
        std::string key = ballista->contentClassString();
        c.descs.emplace(std::move(key), std::move(ballista));
    }
    {
        auto wall = makeUpgradable(KindLevels{"Wall", "", "", true, {15, 15, 26, 32}});
        std::string key = wall->contentClassString();
        c.descs.emplace(std::move(key), std::move(wall));
    }
    for (const auto& kind : MONSTER_KINDS()) {
        auto v = MonsterKindTable::values(kind);
        if (!v) throw std::logic_error("SpritesData::init no values for the monster kind " + kind);
        // Holds flyers at weight 0 whatever their table row says.
        if (v->flying) v->wallWeight = 0;
        c.monsters.emplace(kind, MonsterDesc(kind, *v));
    }
    // Set last: if a monster kind throws, initialised() stays false and a later init runs again,
    // with emplace keeping the entries already stored.
    c.built = true;
}

bool SpritesData::initialised() {
    return catalogue().built;
}

const SpriteDesc* SpritesData::getDesc(const std::string& key, const std::optional<std::string>& contentName,
                                       bool mustExist) {
    const Catalogue& c = catalogue();
    if (auto it = c.descs.find(key); it != c.descs.end()) return it->second.get();
    if (contentName) return getDescByContent(*contentName);
    if (mustExist)
        throw std::out_of_range("SpritesData::getDesc can't find " + key + " (content " +
                                contentName.value_or("null") + ")");
    return nullptr;
}

// Tries the name as given, then the form getClassIdFromName makes of it, first as a key and then
// against each descriptor's own symbol. The symbols of single level entries are not compared.
const SpriteDesc* SpritesData::getDescByContent(const std::string& symbolName) {
    const Catalogue& c = catalogue();
    if (auto it = c.descs.find(symbolName); it != c.descs.end()) return it->second.get();
    const std::string dotted = utils::ClassTools::getClassIdFromName(symbolName);
    if (auto it = c.descs.find(dotted); it != c.descs.end()) return it->second.get();
    for (const auto& [key, d] : c.descs)
        if (d->contentClassString() == dotted) return d.get();
    return nullptr;
}

const SpriteDesc* SpritesData::getDescOfSprite(const std::string& qualifiedClassName,
                                               const std::string& contentSymbol) {
    return getDesc(qualifiedClassName, contentSymbol, false);
}

// The Mage class ending in 3b, asked for at index 2, is found in branch 1 of that level, and the
// result is that level entry, not the whole kind. Indices 2 and 3 share a class, so the caller
// must say which level is meant.
const SpriteDesc* SpritesData::getDescByClass(const std::string& spriteClass, int levelIndex) {
    if (levelIndex < 0 || levelIndex >= LEVEL_COUNT) return nullptr;
    for (const auto& [key, d] : catalogue().descs) {
        if (const auto* up = dynamic_cast<const UpgradableSpriteDesc*>(d.get())) {
            for (int b = 0; b < up->branchCount(levelIndex); ++b) {
                const SpriteDesc& e = up->getEntry(levelIndex, b);
                if (e.spriteClass() == spriteClass) return &e;
            }
        } else if (levelIndex == 0 && d->spriteClass() == spriteClass) {
            // A kind without levels matches at level index 0 only.
            return d.get();
        }
    }
    return nullptr;
}

const UpgradableSpriteDesc* SpritesData::getUpgradable(const std::string& key) {
    // Null means either an unknown key or a kind without levels.
    return dynamic_cast<const UpgradableSpriteDesc*>(getDesc(key, std::nullopt, false));
}

const MonsterDesc* SpritesData::getMonsterDesc(const std::string& kind) {
    const Catalogue& c = catalogue();
    auto it = c.monsters.find(kind);
    return it == c.monsters.end() ? nullptr : &it->second;
}

std::vector<std::string> SpritesData::keys() {
    std::vector<std::string> out;
    // The map keeps its keys ordered, so the list comes out sorted.
    for (const auto& [key, d] : catalogue().descs) out.push_back(key);
    return out;
}

std::string SpritesData::toString() {
    std::string out = "SpritesData.toString :";
    for (const auto& [key, d] : catalogue().descs)
        out += "\n\nEntry : " + key + " - Content : " + d->toString();
    return out;
}

}  // namespace brast::rules
