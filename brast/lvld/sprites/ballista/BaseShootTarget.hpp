#pragma once

#include "brast/lvld/sprites/ASprite.hpp"

namespace brast::lvld::sprites::ballista {

// The aim marker of the ballistae: one per map (a second one throws "singleton"). Its clip lives in the
// shot layer only while the player aims; the ballistae fire at its position. It is never depth-sorted
// and writes nothing into the saved game.
class BaseShootTarget : public ASprite {
  public:
    static constexpr const char* ART = "com.quorl.brast.parseid.monster.BaseShootTarget";

    BaseShootTarget(std::string contentClassString, int startCaseX, int startCaseY,
                    const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    ~BaseShootTarget() override;

    // The marker of the map, or none.
    static BaseShootTarget* getCurrent() { return current_; }
    static std::shared_ptr<BaseShootTarget> getCurrentShared();
    // Lets go of the marker (class-wide state back to the start).
    static void resetAll();

    // Shows it (hidden) and keeps it until its destroy.
    void init() override;
    void destroy(DestroyReason reason) override;
    // Puts the clip in the middle of the cell (the offset in the cell).
    void setCell(int column, int row, bool reposition = true) override;
    std::string toScreenData() override { return ""; }

    // Shows the clip in the layer (aiming starts) or takes it off the display (aiming ends).
    void showIn(const std::shared_ptr<platform::DisplayObjectContainer>& layer);
    void takeOff();
    bool isShown() const;

  protected:
    void loadDescription() override {}

  private:
    static inline BaseShootTarget* current_ = nullptr;
    // The marker of the map lives until it is destroyed (the level's clean-up).
    static inline std::shared_ptr<BaseShootTarget> held_;
};

}  // namespace brast::lvld::sprites::ballista
