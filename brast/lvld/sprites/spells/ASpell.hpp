#pragma once

#include "brast/lvld/sprites/shoots/AShootAtTarget.hpp"

#include <memory>
#include <string>

namespace tools::state {
class StateSwitcher;
}

namespace brast::lvld::sprites::spells {

// A spell the player casts: a shot without a shooter whose animation plays at the cast point and whose
// hit comes at a fixed frame of it. Its damage is credited to no building and it writes no replay
// record. A spell button holds a fake one as its drag ghost (it shows its thumbnail and follows the
// pointer above the finger); the real spell is made from the ghost with castFromGhost. A spell is not
// launched: its first step comes on the tick after its init.
class ASpell : public shoots::AShootAtTarget {
  public:
    ASpell(const std::string& art, double startX, double startY, double targetX, double targetY,
           const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
           bool fake = false, double startRotation = NO_ROTATION);
    ~ASpell() override;

    void init() override;
    void destroy(DestroyReason reason) override;
    void followPointer(const std::optional<platform::ColorTransform>& transform = std::nullopt) override;
    // On a ghost: the real spell of the same kind at the ghost clip's position, set up (init).
    std::shared_ptr<ASpell> castFromGhost() const;

    // Dragged to a map point before it is cast (true), or cast when its button is pressed.
    bool needsPlacement() const { return needsPlacement_; }
    // The cast sound's name.
    const std::string& castSound() const { return castSound_; }
    // Whether the cast sound was found and played.
    bool createSound = false;

  protected:
    // Looks up and plays the cast sound.
    void initSounds();
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override;
    std::shared_ptr<platform::DisplayObject> animClip() const override;
    // The position of this spell's clip, where a clone is cast.
    platform::Point clipPosition() const;
    // A spell of kind T cast at this one's clip position, with its owner and start rotation.
    template <class T>
    std::shared_ptr<ASprite> cloneAtClip(bool makeFake) const {
        const auto at = clipPosition();
        return ASprite::make<T>(at.x, at.y, at.x, at.y, nullptr, shotOwner(), makeFake && fake(), startRot);
    }

    bool needsPlacement_ = true;
    std::string castSound_;

  private:
    // The states of an art whose mcContent is a state container ("thumb" for the ghost, "run").
    std::shared_ptr<tools::state::StateSwitcher> states_;
};

}  // namespace brast::lvld::sprites::spells
