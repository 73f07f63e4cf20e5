/*
 * Keeps a table from class name to maker function and makes sprites by looking the name up.
 * Registering, asking, removing and making all pass the name through canonicalName first, so
 * spellings with the same canonical form share one entry.
 */
#include "brast/lvld/sprites/SpriteFactory.hpp"

#include <stdexcept>

namespace brast::lvld::sprites {

// The table is a local static, built on first use, so a maker registered during another source
// file's static initialisation still finds it constructed.
std::map<std::string, SpriteFactory::Maker, std::less<>>& SpriteFactory::makers() {
    static std::map<std::string, Maker, std::less<>> table;
    return table;
}

void SpriteFactory::registerMaker(std::string_view className, Maker maker) {
    makers()[platform::ClassRegistry::canonicalName(className)] = std::move(maker);
}

bool SpriteFactory::has(std::string_view className) {
    return makers().count(platform::ClassRegistry::canonicalName(className)) > 0;
}

void SpriteFactory::unregister(std::string_view className) {
    makers().erase(platform::ClassRegistry::canonicalName(className));
}

std::shared_ptr<ASprite> SpriteFactory::make(std::string_view className, const std::string& content,
                                             int column, int row, const std::shared_ptr<lvld::APlayer>& owner,
                                             bool fake) {
    auto it = makers().find(platform::ClassRegistry::canonicalName(className));
    if (it == makers().end())
        throw std::invalid_argument("SpriteFactory::make: unknown sprite class \"" + std::string(className) +
                                    "\"");
    return it->second(content, column, row, owner, fake);
}

}  // namespace brast::lvld::sprites
