#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brast::lvld {
class APlayer;
}

namespace brast::lvld::sprites {

class ASprite;

// Makes map sprites from their registered class names ("com.quorl.brast.lvld.sprites::TowerMage1"):
// upgrades, clones and the saved-game reader name the class of the sprite to make. Each concrete
// sprite class adds itself (registerClass) next to its ClassRegistry entry; only registered names
// can be made.
class SpriteFactory {
  public:
    using Maker =
        std::function<std::shared_ptr<ASprite>(const std::string& content, int column, int row,
                                               const std::shared_ptr<lvld::APlayer>& owner, bool fake)>;

    // Registers (or replaces) a maker under the canonical form of the name.
    static void registerMaker(std::string_view className, Maker maker);
    // Registers T (made with ASprite::make<T>(content, column, row, owner, fake)) and its ClassRegistry
    // entry with the given superclass.
    template <class T>
    static void registerClass(std::string_view className, std::string_view superName);
    static bool has(std::string_view className);
    static void unregister(std::string_view className);

    // Throws std::invalid_argument for a name that was never registered.
    static std::shared_ptr<ASprite> make(std::string_view className, const std::string& content, int column,
                                         int row, const std::shared_ptr<lvld::APlayer>& owner, bool fake);

  private:
    static std::map<std::string, Maker, std::less<>>& makers();
};

}  // namespace brast::lvld::sprites

#include "brast/lvld/sprites/ASprite.hpp"
#include "platform/display/ClassRegistry.hpp"

namespace brast::lvld {
class APlayer;
}

namespace brast::lvld::sprites {

template <class T>
void SpriteFactory::registerClass(std::string_view className, std::string_view superName) {
    platform::ClassRegistry::instance().registerType<T>(className, superName);
    registerMaker(className,
                  [](const std::string& content, int column, int row,
                     const std::shared_ptr<lvld::APlayer>& owner, bool fake) -> std::shared_ptr<ASprite> {
                      return ASprite::make<T>(content, column, row, owner, fake);
                  });
}

}  // namespace brast::lvld::sprites
