/*
 * Registers two inventory base kinds on platform::Sprite under the short names the symbol
 * catalogue uses as bases, so both spellings must stay equal.
 */
#include "brast/parseid/RegisterClasses.hpp"

#include "platform/assets/AssetLibrary.hpp"

#include <string>
#include <utility>

namespace brast::parseid {

void registerClasses(platform::AssetLibrary& assets) {
    for (const char* gui : {"AIconItemEmpty", "AStatLines"}) {
        platform::BaseKind kind;
        kind.name = gui;
        kind.className = std::string("com.quorl.brast.gui.inventory::") + gui;
        kind.superName = "platform::Sprite";
        assets.registerBaseKind(std::move(kind));
    }
}

}  // namespace brast::parseid
