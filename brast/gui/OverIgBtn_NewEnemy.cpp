/*
 * Announces a monster kind with a clickable HUD button and opens its description on a click.
 * listenForSightings installs a handler that asks the level manager whether the sighting is new
 * and, outside multiplayer, creates a button. init then sets the label, builds the portrait, bakes
 * both into a single bitmap and starts the button. The order matters: what is added or changed in
 * the parts after the baking would not appear in the picture.
 */
#include "brast/gui/OverIgBtn_NewEnemy.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupNewEnemy.hpp"
#include "brast/lvld/sprites/HudLink.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Bitmap.hpp"
#include "tools/BitmapTools.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using utils::Rounding;

OverIgBtn_NewEnemy::OverIgBtn_NewEnemy() : AOverIgBtn(SYMBOL) {}

OverIgBtn_NewEnemy::~OverIgBtn_NewEnemy() = default;

void OverIgBtn_NewEnemy::init(const std::string& kind, int monsterLevel) {
    // 1.
    id_ = kind;
    level_ = monsterLevel;
    label_ = i18n::I18n::tr("_NEWENEMY_INGAME_BTN", "New enemy!");
    for (const char* clip : {"mcText", "mcTextCopy"})
        if (auto tf = GUITools::txt(GUITools::child(*this, clip))) tf->setText(label_);
    // 2. The portrait, its window's centre on the holder's origin.
    auto holder = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcMonsterHolder");
    if (holder) {
        tools::Tools::stopTree(*holder);
        holder->removeChildren();
        auto& lib = platform::AssetLibrary::gI();
        // The symbol name uses PopupNewEnemy's prefix and suffix, so both draw on the same
        // portrait art. A kind without that symbol leaves the holder empty, and the button still
        // appears.
        const std::string symbol =
            std::string(PopupNewEnemy::SYMBOL_PREFIX) + kind + PopupNewEnemy::SYMBOL_SUFFIX;
        if (lib.hasSymbol(symbol)) {
            auto portrait = lib.create(symbol);
            if (auto* box = portrait ? portrait->asContainer() : nullptr) {
                if (auto mask = box->getChildByName("mcMask")) {
                    // The window's own drawing may not start at its origin: its bounds give its corner.
                    const auto window = mask->getBounds(portrait.get());
                    // Moves the window's centre to 0: a window at x 10 with width 80 has its
                    // centre at 50, so the portrait goes to x -50. The portrait's own mask is
                    // needed just for this measure and is then removed.
                    portrait->setX(Rounding::round(-window.x - window.width / 2));
                    portrait->setY(Rounding::round(-window.y - window.height / 2));
                    box->removeChild(mask.get());
                }
            }
            // 3.
            if (portrait) holder->addChild(portrait);
        }
        if (auto window = GUITools::child(*this, "mcMask")) holder->setMask(window);
    }
    // One picture in place of the parts, trimmed to what it shows.
    const auto info = tools::BitmapTools::drawDOWithInfo(*this, true, true);
    // The parts can go now that they are drawn. Placing the bitmap at the drawn bounds keeps the
    // picture where the parts stood.
    removeChildren();
    auto picture = platform::Bitmap::create(info.bmpd, "auto", true);
    picture->setX(info.bounds.x);
    picture->setY(info.bounds.y);
    tools::BitmapTools::cropBitmapInPlace(*picture);
    addChild(picture);
    // 4.
    GUITools::playSound("_new_enemy");
    // 5.
    clickCallback = [kind, monsterLevel] {
        // The popup is built at the click, from copies of the kind and level, so the callback
        // needs nothing from the button.
        auto popup = std::make_shared<PopupNewEnemy>();
        popup->setup(kind, monsterLevel);
    };
    start();
}

void OverIgBtn_NewEnemy::listenForSightings() {
    using lvld::sprites::monsters::AMonster;
    // Assigning replaces a handler set earlier.
    lvld::sprites::HudLink::get().monsterArtSet = [](AMonster& monster) {
        auto* manager = game::LvlMg::gI();
        const auto* game = game::AGameContent::getCurrent();
        if (!manager || !game) return;
        // Registration comes first in the condition, so a sighting in a multiplayer match is still
        // registered though it shows no button.
        if (!manager->registerMonsterSeen(monster.kindName()) || game->multiplayer()) return;
        std::make_shared<OverIgBtn_NewEnemy>()->init(monster.kindName(), monster.level_sub());
    };
}

}  // namespace brast::gui
