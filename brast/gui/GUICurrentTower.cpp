/*
 * Shows one tower in a panel, as a picture and a set of figures. The constructor fills the panel
 * from the art and swaps the art's mcStats for a live GUITowerStats; setTower() then loads a tower
 * into both parts. The tower is held through a weak reference, so the panel does not keep it
 * alive. destroy() forgets the tower, empties the picture and takes the panel off its parent.
 */
#include "brast/gui/GUICurrentTower.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerStats.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

GUICurrentTower::GUICurrentTower() {
    setName(SYMBOL);
    if (platform::AssetLibrary::gI().hasSymbol(std::string(GUITools::SYMBOL_PATH) + SYMBOL))
        GUITools::populate(*this, SYMBOL);
    auto content = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcTowerContent");
    // Without an mcTowerContent group the icon and the stats are looked for on the panel itself.
    platform::DisplayObjectContainer* holder = content ? content.get() : this;
    icon_ = GUITools::childAs<platform::DisplayObjectContainer>(*holder, "mcIcon");
    stats_ = std::make_shared<GUITowerStats>();
    {
        auto authored = holder->getChildByName("mcStats");
        if (authored) {
            stats_->setX(authored->x());
            stats_->setY(authored->y());
            // The index is read before the removal, so that the new stats land at the depth the
            // art's mcStats had.
            const int at = holder->getChildIndex(authored);
            holder->removeChild(authored);
            holder->addChildAt(stats_, at);
        } else {
            holder->addChild(stats_);
        }
    }
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
}

bool GUICurrentTower::isSameTower(const lvld::sprites::towers::ATower& tower) const {
    // Once the tower shown is gone, lock() gives null, which equals no tower's address, so the
    // next setTower() loads afresh.
    return tower_.lock().get() == &tower;
}

void GUICurrentTower::setTower(lvld::sprites::towers::ATower& tower, bool force, bool show) {
    // The figures are read only here: when the tower already shown has changed, the caller has to
    // pass force.
    if (!isSameTower(tower) || force) {
        tower_ = std::static_pointer_cast<lvld::sprites::towers::ATower>(tower.shared_from_this());
        if (icon_) {
            icon_->removeChildren();
            auto& lib = platform::AssetLibrary::gI();
            const std::string& symbol = tower.getContentClassString();
            if (lib.hasSymbol(symbol))
                if (auto picture = lib.create(symbol)) {
                    tools::Tools::stopTree(*picture);
                    icon_->addChild(picture);
                }
        }
        // The damage is a change of hit points: negative.
        stats_->setStats(utils::Rounding::truncInt(-tower.getShotDamage()), tower.attackSpeed,
                         tower.getRange());
    }
    if (show) setVisible(true);
}

void GUICurrentTower::destroy() {
    tower_.reset();
    if (icon_) icon_->removeChildren();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui
