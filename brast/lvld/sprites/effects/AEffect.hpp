#pragma once

#include <memory>
#include <string>

namespace brast::lvld::sprites::effects {

class MonsterEffects;

// A timed status effect in one named slot of a monster's MonsterEffects. It counts its duration in the
// monster's ticks and ends by destroy, which empties its slot. A new effect of a kind already held is
// not stored: the held one is renewed by overwrite(new) by the rule of its kind.
class AEffect : public std::enable_shared_from_this<AEffect> {
  public:
    AEffect(std::string slotName, int duration);
    virtual ~AEffect() = default;
    AEffect(const AEffect&) = delete;
    AEffect& operator=(const AEffect&) = delete;

    const std::string& slotName() const { return slotName_; }
    int totalFrames() const { return duration_; }
    int framesLeft() const { return framesLeft_; }
    // The owner, or none before init and after destroy.
    MonsterEffects* effects() const { return effects_; }

    // Ticks left := the duration; the owner is remembered.
    virtual void init(MonsterEffects& effects);
    // The renewal by a new effect of the same kind: here, the own duration again.
    virtual void overwrite(const AEffect& other);
    // One tick: at 0 ticks left, destroy.
    virtual void tick();
    // Empties the owner's slot and forgets the owner.
    virtual void destroy();

  protected:
    std::string slotName_;
    int duration_;
    int framesLeft_ = 0;
    MonsterEffects* effects_ = nullptr;
};

}  // namespace brast::lvld::sprites::effects
