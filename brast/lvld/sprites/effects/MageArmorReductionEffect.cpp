/*
 * Adds an icon to the armour reduction of its base class. init takes an icon from a pool shared by
 * all instances, or creates one, and hangs it on the monster's clip at the stun marker; destroy
 * takes it off and returns it to the pool. A monster without a container clip still gets the
 * reduction, just no icon.
 */
#include "brast/lvld/sprites/effects/MageArmorReductionEffect.hpp"

#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "utils/Rounding.hpp"

#include "platform/display/ClassRegistry.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tools/Tools.hpp"

namespace brast::lvld::sprites::effects {

namespace {
// The stun marker of a unit clip, searched by name down the clip.
std::shared_ptr<platform::DisplayObject> findNamed(const platform::DisplayObjectContainer& box,
                                                   const std::string& name, int depth = 3) {
    // Direct children win over deeper ones. With depth 3 the search covers four levels of
    // children, then gives up with null.
    if (auto c = box.getChildByName(name)) return c;
    if (depth == 0) return nullptr;
    for (int k = 0; k < box.numChildren(); ++k)
        if (auto sub = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(box.getChildAt(k)))
            if (auto c = findNamed(*sub, name, depth - 1)) return c;
    return nullptr;
}
}  // namespace

std::vector<std::shared_ptr<platform::DisplayObject>>& MageArmorReductionEffect::iconPool() {
    static std::vector<std::shared_ptr<platform::DisplayObject>> pool;
    return pool;
}

MageArmorReductionEffect::MageArmorReductionEffect()
    : AEffectArmorReduction(SLOT, DURATION, REDUCTION, REDUCTION) {}

void MageArmorReductionEffect::init(MonsterEffects& effects) {
    AEffectArmorReduction::init(effects);
    auto* target = effects.target();
    auto box =
        target ? std::dynamic_pointer_cast<platform::DisplayObjectContainer>(target->content()) : nullptr;
    if (!box) return;
    auto& pool = iconPool();
    if (!pool.empty()) {
        icon_ = std::move(pool.back());
        // Removes the emptied pointer left behind by the move.
        pool.pop_back();
    } else if (platform::ClassRegistry::instance().has(ICON_SYMBOL)) {
        icon_ = platform::ClassRegistry::instance().createDisplayObject(ICON_SYMBOL);
    }
    if (!icon_) return;
    if (auto marker = findNamed(*box, "mcStun")) {
        icon_->setX(utils::Rounding::round(marker->x()));
        icon_->setY(utils::Rounding::round(marker->y()));
    }
    box->addChild(icon_);
}

void MageArmorReductionEffect::destroy() {
    // Keeps this object alive to the end of the method, even if ending the effect empties the slot
    // that owned it.
    const auto keep = shared_from_this();
    if (icon_) {
        // Detached before pooling, so a pooled icon hangs on no monster. icon_ is then empty, and
        // a second destroy cannot pool the same icon twice.
        if (auto* p = icon_->parent()) p->removeChild(icon_.get());
        iconPool().push_back(std::move(icon_));
        icon_.reset();
    }
    AEffectArmorReduction::destroy();
}

}  // namespace brast::lvld::sprites::effects
