#pragma once

#include "brast/lvld/sprites/effects/AEffectArmorReduction.hpp"

#include "platform/display/DisplayObject.hpp"

#include <memory>
#include <vector>

namespace brast::lvld::sprites::effects {

// The Mage lightning's armour reduction: -0.3 physical and magic armour for 65 ticks, with an icon on the
// monster (icons are pooled and reused).
class MageArmorReductionEffect : public AEffectArmorReduction {
  public:
    static constexpr const char* SLOT = "mageArmorReductionEffect";
    static constexpr int DURATION = 65;
    static constexpr double REDUCTION = 0.3;
    static constexpr const char* ICON_SYMBOL = "com.quorl.brast.parseid.ArmorMageReduction_MonsterIcon";

    MageArmorReductionEffect();

    void init(MonsterEffects& effects) override;
    void destroy() override;

    const std::shared_ptr<platform::DisplayObject>& icon() const { return icon_; }
    static std::vector<std::shared_ptr<platform::DisplayObject>>& iconPool();

  private:
    std::shared_ptr<platform::DisplayObject> icon_;
};

}  // namespace brast::lvld::sprites::effects
