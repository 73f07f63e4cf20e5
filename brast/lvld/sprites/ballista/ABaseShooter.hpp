#pragma once

#include "brast/rules/BattleParts.hpp"

#include "brast/lvld/GridPoint.hpp"
#include "brast/lvld/sprites/towers/AShooter.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brast::lvld {
class MapContainer;
}

namespace brast::lvld::sprites::shoots {
class AShootBase;
}

namespace brast::lvld::sprites::ballista {

// The player's ballistae: the main ones placed by the map and the mini ones standing on walls. All of
// them aim at the one marker (BaseShootTarget) that the player drags; while a wave runs the main ones
// fire at its last position every attack period, and each main shot makes every mini ballista fire too.
// Their bolts fly straight and hurt the first monster they meet. Skills add a triple shot, poison or
// magic bolts, piercing, a slow and the mini ballistae. A ballista occupies no cell: it only stores the
// one it was given, blocking neither building nor paths.
class ABaseShooter : public towers::AShooter {
  public:
    // What each battle keeps of this class (made with the battle, gone with it).
    struct BattleState {
        std::vector<std::shared_ptr<ABaseShooter>> instances_;
        std::weak_ptr<ABaseShooter> firstInstance_;
        int miniCount_ = 0;
        bool aiming_ = false;
        std::weak_ptr<ABaseShooter> aimingBallista_;
        // The short name of the map being played ("Map_13"); the map being played sets it.
        std::string mapName;
        // Locks (true) or unlocks the scrolling of the map while the player aims; the map being played
        // sets it.
        std::function<void(bool)> setDragLocked;
        // Run after a show or hide event (the zoom button and the HUD's ballista button follow it); the
        // HUD sets it.
        std::function<void()> onShownChanged;
    };
    static BattleState& battleState();
    static constexpr double DMG_GAIN_PERPLAYER_LEVEL = 1.085;
    static constexpr double DMG_GAIN_PERMONSTER_WAVELEVEL = 1.17;
    static constexpr double WAVE_GAIN_PER_SKILL_POINT = 0.0025;
    static constexpr double TRIPLE_SPREAD = 0.2;
    static constexpr const char* LISTENER_GROUP = "ABaseShooter";
    static constexpr const char* AIM_GROUP = "ABaseShooter.aim";
    // The map on which every ballista uses the last rank of every ballista skill (outside multiplayer).
    static constexpr const char* EVERY_SKILL_MAP = "Map_13";

    // Makes a bolt: start point, target point, owner, start rotation, origin.
    using BoltMaker = std::function<std::shared_ptr<shoots::AShootBase>(
        double, double, double, double, const std::shared_ptr<lvld::APlayer>&, double, platform::Point)>;

    template <class T>
    static BoltMaker boltMakerOf() {
        return [](double sx, double sy, double tx, double ty, const std::shared_ptr<lvld::APlayer>& o,
                  double r, platform::Point from) -> std::shared_ptr<shoots::AShootBase> {
            return ASprite::make<T>(sx, sy, tx, ty, nullptr, o, false, r, from);
        };
    }
    // The bolts of a kind: the maker of the shots and the one of the stats' probe.
    template <class T>
    void useBolts() {
        boltClass = boltMakerOf<T>();
        shotClass = shotMakerOf<T>();
    }

    ABaseShooter(std::string contentClassString, int startCaseX, int startCaseY,
                 const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    ~ABaseShooter() override;

    // --- class-wide ---
    // The first ballista made (not fake), or none once it is gone.
    static std::shared_ptr<ABaseShooter> getFirst();
    // Every ballista, main and mini, not fake, in creation order.
    static std::vector<std::shared_ptr<ABaseShooter>> instances();
    static int instancesLength() { return static_cast<int>(instances().size()); }
    static int miniBallistaCount() { return battleState().miniCount_; }
    // Whether a mini ballista may stand on that cell: none stands there yet and fewer than the skill
    // allows stand elsewhere.
    static bool canAddMini(int column, int row);
    // Makes, sets up and launches a mini ballista on a wall's cell (walls and the saved-game reader).
    static std::shared_ptr<ABaseShooter> addMini(int column, int row,
                                                 const std::shared_ptr<lvld::APlayer>& owner);
    // The mini ballista standing on that cell, or none (a wall that is sold or destroyed takes it away).
    static std::shared_ptr<ABaseShooter> miniAt(int column, int row);
    // What the map container runs when the game is ready (MapContainer::hooks().placeBaseShooters): the
    // marker on the middle cell, then one main ballista on each given cell, each set up and launched.
    static void placeBaseShooters(MapContainer& map, const std::vector<GridPoint>& cells, bool authoredPlace);
    // Clears the class-wide lists (the level's clean-up has destroyed every ballista).
    static void resetAll();

    // --- one ballista ---
    bool mini() const { return mini_; }
    // Creators set it before init.
    void setMini(bool on);
    double flyerBonus() const { return flyerBonus_; }
    // Skill points spent on the ballista skills (rank x cost per rank).
    int ballistaSkillPoints() const;

    void init() override;
    void launch();
    void destroy(DestroyReason reason) override;
    void doAction() override;
    void setStateDefault() override;
    void switchPause(platform::Event& event) override;
    void onEndWave(platform::Event& event) override;
    void tryAttack() override;
    void computeFacing() override {}
    void computeStats() override;
    void fireShot() override;
    void showIdle() override;
    void occupyCells(int column, int row) override;
    void onClickBuilding() override {}
    std::string toScreenData() override;

    void onSwitchBaseShooters(platform::Event& event);
    void stateHidden() {}
    void setStateHidden() { setStateFunction(&ABaseShooter::stateHidden); }

    // Aiming with the pointer: the marker follows it (above the finger) until the pointer is released
    // or leaves the window; every ballista turns toward it.
    void startAiming();
    void onAimFrame();
    void aimAtMarker();
    void stopAiming();
    static bool isAiming() { return battleState().aiming_; }
    void fireBolt(const platform::Point& start, double targetX, double targetY, double rotation);

    platform::Point centerXYAbs;
    double balisteTripleValue = 1;
    bool balisteTripleHas = false;
    double pierceFactor = 0;
    double slowFactor = 1;
    int slowFrames = 0;
    double waveGain = 1;
    BoltMaker boltClass;

    // Joins the class-wide lists (ASprite::make runs it).
    void completeConstruction() override;

  protected:
    std::shared_ptr<platform::MovieClip> animClip() const override;
    double critEffectY() const override { return y(); }
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override;

  private:
    // AIM_GROUP for the running battle (aiming is done in the ballista's battle).
    static std::string aimGroup();
    void readSkills();
    void syncFrames();
    std::optional<double> skillOf(const std::string& name, int valueIndex) const;

    // The list holds the ballistae: they live until they are destroyed (the level's clean-up, a wall's sale).

    bool mini_ = false;
    bool counted_ = false;
    double flyerBonus_ = 0;
    platform::Listener onSwitch_;
    platform::Listener onPress_;
    platform::Listener onRelease_;
    platform::Listener onAimFrame_;
};

}  // namespace brast::lvld::sprites::ballista
