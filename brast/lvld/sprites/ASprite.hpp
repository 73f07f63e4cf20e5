#pragma once

#include "brast/lvld/GridPoint.hpp"
#include "brast/lvld/GridShapeUtils.hpp"
#include "brast/lvld/sprites/ASpriteEvent.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Point.hpp"
#include "platform/runtime/ObjectPool.hpp"
#include "tools/WeakLink.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brast::lvld {
class APlayer;
}
namespace brast::rules {
class SpriteDesc;
}

namespace brast::lvld {
class ALvlD;
class AMapContainer;
class MapCell;
}  // namespace brast::lvld
namespace tools::lvld {
class IncrementalDepthMgr;
}

namespace brast::lvld::sprites {

class SpritesLayer;
namespace gfx {
class MCWithDirections;
}
class SpriteTicks;

// The base of every object on the battle map: buildings, towers, walls, ballistae, monsters, eggs,
// shots, spells and the ballista aim marker.
//
// A sprite is made with ASprite::make<T>(...) (construction, then the steps that need the sprite's
// shared owner: its id, its owner's list, its description), set up with init() and ended only by
// destroy(reason). On every tick of the level clock ("LvlDEvent.doAction") a sprite that is not fake runs
// its state function once; sprites tick in the order of their init().
//
// Fake sprites (placement ghosts, display-only copies, probes, replay copies) take no id, join no cell
// and no owner's list, hear only the destroy-all event and never act on a tick.
class ASprite : public platform::EventDispatcher {
  public:
    // A state function: a member function of the sprite's class (see setStateFunction).
    using StateFn = void (ASprite::*)();

    // The listener group of every sprite subscription.
    static constexpr std::string_view LISTENER_GROUP = "ASprite";
    // The per-step event of the replay of the opponent's wave, to which replay copies tie doAction.
    static constexpr const char* REPLAY_ACTION = "MultiReplayMgr_DOREPLAY_ACTION";

    static const platform::ColorTransform colorNormal;
    static const platform::ColorTransform colorEnraged;
    static const platform::ColorTransform colorForbidden;
    static const platform::ColorTransform colorReallocating;
    // Shared scratch value for a facing (x and y each -1, 0 or 1), used inside one operation.
    static platform::Point scratchDirection;

    // Highest id handed out (never reset while the program runs).
    static std::int32_t lastId();

    // Makes a sprite of class T and completes its construction (id, owner, description). In a battle,
    // the sprite is made in the battle's pool.
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto sprite = platform::makePooled<T>(runningPool(), std::forward<Args>(args)...);
        sprite->completeConstruction();
        return sprite;
    }

    // Use make<T>(): the constructor alone leaves the owner and description unset.
    ASprite(std::string contentClassString, int startCaseX, int startCaseY,
            const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    ~ASprite() override;

    // --- life ---
    // Makes the content, shows it, subscribes to the level clock and starts the state function.
    virtual void init();
    // Ends the sprite and sends DESTROYED with the reason. A destroyed sprite is not used again.
    virtual void destroy(DestroyReason reason);
    // A new instance (not yet initialised) of the same class, content and owner, at the current cell
    // (cell sprites) or at the start cell. Fake only when asked and this one is fake.
    std::shared_ptr<ASprite> clone(bool fake = false, bool atCurrentCell = true) const;
    // Before init only: marks the sprite fake and clears its state function.
    virtual void makeFake();
    // For a replay copy: ticks on the replay's step event (REPLAY_ACTION of `replay`) instead of the
    // level's tick.
    void setFakeIdWarning(const std::shared_ptr<platform::EventDispatcher>& replay);
    // Ends a placement ghost's drag: unsubscribes, drops the content; the ghost can init again.
    void releaseContent();

    // --- owner, id, description ---
    std::shared_ptr<lvld::APlayer> owner() const { return owner_.lock(); }
    void setOwner(const std::shared_ptr<lvld::APlayer>& owner);
    void setId(std::int32_t id);
    std::int32_t id() const { return id_; }
    bool fake() const { return fake_; }
    int startCaseX() const { return startCaseX_; }
    int startCaseY() const { return startCaseY_; }
    const rules::SpriteDesc* description() const { return description_; }
    // Sets the description (runs onDescriptionSet).
    void setSpriteDescription(const rules::SpriteDesc* description);
    const std::string& getContentClassString() const { return contentClassString_; }
    // The cells the sprite occupies, columns by rows; the 1 x 1 true grid without a description.
    const GridShapeUtils::BoolMask& footprint() const;
    // The registered class name of this sprite ("com.quorl.brast.lvld.sprites::TowerMage1").
    std::string className() const;

    // --- state function ---
    virtual void stateDefault() {}
    void doNothing() {}
    virtual void setStateDefault();
    void pause();
    void stopState() { stateFunction_ = nullptr; }
    virtual void setInert();
    bool hasStateFunction() const { return stateFunction_ != nullptr; }
    bool isStateFunction(StateFn fn) const { return stateFunction_ == fn; }
    template <class T>
    void setStateFunction(void (T::*fn)()) {
        stateFunction_ = static_cast<StateFn>(fn);
    }
    // The tick handler: runs the state function (and steps a tick-driven content animation).
    virtual void doAction();

    // --- geometry and display ---
    const std::shared_ptr<platform::DisplayObject>& content() const { return content_; }
    const std::shared_ptr<platform::DisplayObject>& displayClip() const { return displayClip_; }
    // The content as a unit clip with directions, or none. Asked several times a tick: the cast is made
    // again only for a new content (known by its serial number).
    gfx::MCWithDirections* directions() const;
    // Asks the memory for what the sprite's next tick reads beyond the sprite itself (its content
    // clip; in a class below, what its next step reads). The tick list calls it a few sprites ahead,
    // so a crowd's tick does not wait on each clip.
    virtual void prefetchForTick() const;
    // Called after prefetchForTick, a sprite or two before its tick: asks for the objects whose
    // addresses prefetchForTick brought in (nothing in the base).
    virtual void prefetchForStep() const {}
    // For a sprite about to turn: asks for what its clip reads on a turn (its facing and action), then
    // for the animation clip that a turn stops.
    void prefetchTurn() const;
    void prefetchTurnClip() const;
    // The lines of the sprite its tick reads, as a mask of cache lines from the one before the sprite
    // (bit 0, where the shared block made with it lies) on; the tick list asks for them well ahead.
    std::uint32_t tickLines() const;
    // Takes the display clip out of the depth order into another container, above the other sprites (a
    // building lifted to be moved); restoreDisplay puts it back into its own container under its depth.
    void liftDisplayInto(const std::shared_ptr<platform::DisplayObjectContainer>& above);
    void restoreDisplay();
    bool contentReady() const { return contentReady_; }
    double x() const;
    double y() const;
    std::string name() const;
    double centerX() const;
    double centerY() const;
    platform::Point centerPoint() const { return {centerX(), centerY()}; }
    const std::optional<platform::Point>& getCenterXY() const { return centerXY_; }
    const std::optional<GridPoint>& getCenterIJ() const { return centerIJ_; }
    virtual bool isAlive() const { return content_ != nullptr && !dead; }
    virtual double depthKey() const;
    void updateDepth();
    void setMouseEnabled(bool on);
    void setPlacementTint(bool forbidden,
                          const std::optional<platform::ColorTransform>& transform = std::nullopt);
    void hide();
    void show();

    // Hooks.
    virtual std::shared_ptr<platform::DisplayObject> createContent();
    virtual void setContent(std::shared_ptr<platform::DisplayObject> clip);
    virtual void setCell(int /*column*/, int /*row*/, bool /*reposition*/ = true) {}
    virtual void onDescriptionSet() {}
    virtual void onGameStarted(platform::Event& /*event*/) {}
    virtual void onEndWave(platform::Event& /*event*/) {}
    virtual bool canBuildHere() { return true; }
    virtual void followPointer(const std::optional<platform::ColorTransform>& /*transform*/ = std::nullopt) {}
    // The record of the saved-game text; only buildings write one.
    virtual std::string toScreenData();

    // --- range scans (lengths in runtime pixels; a real range is truncated toward zero first) ---
    bool isInRangePix(const ASprite& other, double range) const;
    bool isSpriteInRangePix(const ASprite& other, double range) const;
    std::vector<MapCell*> getCellsInRangePix(double range) const;
    std::vector<MapCell*> getCellsAround(int di, int dj) const;
    static bool isCellInRangePix(double x, double y, double range, int column, int row);
    ASprite* findFirstMobileInRangePix(const std::vector<MapCell*>& cells, double range) const;
    ASprite* findFirstGroundMobileInRangePix(const std::vector<MapCell*>& cells, double range) const;
    ASprite* findFirstOtherMobileInRangePix(const std::vector<MapCell*>& cells, double range,
                                            const ASprite* other) const;
    ASprite* findOtherMobileAround(double range, const ASprite* other) const;
    std::vector<ASprite*> findMobilesInRangePix(const std::vector<MapCell*>& cells, double range) const;
    // Placeables of the cells that are of class towerClass (subclasses included) and in range.
    std::vector<ASprite*> findTowersInRangePix(const std::vector<MapCell*>& cells, double range,
                                               std::string_view towerClass) const;

    // --- level events ---
    void onDestroyAll();
    virtual void switchPause(platform::Event& event);
    void onGetList(platform::Event& event);

    // Whether the sprite is an instance of a registered class (subclasses included).
    bool isInstanceOfClass(std::string_view className) const;

    // Set by monsters when they die; a dead sprite is no longer alive.
    bool dead = false;
    // Steps the animation clip of a unit content (gfx::AMCWithAnim) by one frame on every tick.
    bool animateOnTicks = false;
    // Added to the depth key.
    double depthOffset = 0;

  protected:
    // Collects the fields a tick reads (a class below adds its own).
    class TickFields {
      public:
        explicit TickFields(const ASprite& sprite);
        template <class T>
        void add(const T& field) {
            addBytes(&field, sizeof field);
        }
        void addBytes(const void* first, std::size_t bytes);
        std::uint32_t mask() const { return mask_; }

      private:
        std::uintptr_t baseLine_;
        std::uint32_t mask_ = 0;
    };
    virtual void addTickFields(TickFields& fields) const;

  private:
    // What every tick reads, together in the first lines of the sprite (a crowd's tick goes from one
    // sprite to the next, so each line a tick touches is a fetch from memory in a big crowd).
    StateFn stateFunction_ = nullptr;
    bool contentReady_ = false;
    bool fake_ = false;
    std::shared_ptr<platform::DisplayObject> content_;
    std::shared_ptr<platform::DisplayObject> displayClip_;
    tools::WeakLink<SpritesLayer> spritesLayer_;
    tools::WeakLink<ALvlD> lvlD_;
    // The depth last given to the sprites layer's order for the display clip (none yet: NaN).
    double depthGiven_ = std::numeric_limits<double>::quiet_NaN();
    // The ticket of the display clip's record in that order (-1: none yet).
    int depthTicket_ = -1;
    mutable std::uint64_t directionsOf_ = 0;
    mutable gfx::MCWithDirections* directions_ = nullptr;
    // Dropped with the content it was found for (the tick list's fetching ahead reads it as it stands).
    void forgetDirections() {
        directionsOf_ = 0;
        directions_ = nullptr;
    }

  public:
    // Set by destroy.
    std::optional<DestroyReason> destroyReason;

    const std::shared_ptr<SpritesLayer> spritesLayer() const { return spritesLayer_.lock(); }
    std::shared_ptr<AMapContainer> mapContainer() const { return mapContainer_.lock(); }
    std::shared_ptr<ALvlD> lvlD() const { return lvlD_.lock(); }
    // The same, followed without sharing their ownership: for use within the call at hand.
    AMapContainer* liveMap() const { return mapContainer_.get(); }
    ALvlD* liveLvlD() const { return lvlD_.get(); }
    // Where displayClip goes: the sprites layer unless a subclass sets another before init.
    std::weak_ptr<platform::DisplayObjectContainer> container;

  protected:
    // Construction steps that need the shared owner: fake or id, owner, description.
    virtual void completeConstruction();
    // A new instance of this sprite's class (the sprite factory by class name; classes may override).
    virtual std::shared_ptr<ASprite> createClone(bool fake, int column, int row) const;
    // The cell that clone() uses as the current one.
    virtual GridPoint cloneCell(bool atCurrentCell) const;
    // Loads the description from the catalogue unless one is set.
    virtual void loadDescription();
    void subscribeToLevel();
    void unsubscribeFromLevel(bool keepDestroyAll);
    // Follows (or no longer follows) the level's tick, or its pause event; for sprites that need them
    // only at times (a sprite that is not fake, once init subscribed it).
    void followTicks(bool on);
    void followPause(bool on);
    // Whether displayClip is in the current sprites layer.
    bool inSpritesLayer() const;
    // The sprites layer's depth order when displayClip is a child of the layer (managed or not), else none.
    tools::lvld::IncrementalDepthMgr* layerDepthOrder() const;
    // The content's clean-up and removal from the display tree.
    void dropContent();

    // Where the content stands inside its cell, in cells (0 top-left, 0.5 centre).
    double offsetInCase_ = 0;
    std::optional<GridPoint> centerIJ_;
    std::optional<platform::Point> centerXY_;
    bool constructed_ = false;

  private:
    // Adds the display clip to a container and, in the sprites layer, to its depth order.
    void showIn(const std::shared_ptr<platform::DisplayObjectContainer>& into);
    void makeListeners();
    // The running battle's pool of sprites; none outside every battle.
    static std::shared_ptr<platform::ObjectPool> runningPool();
    void changeOwnerList(const std::shared_ptr<lvld::APlayer>& from,
                         const std::shared_ptr<lvld::APlayer>& to);

    std::string contentClassString_;
    tools::WeakLink<AMapContainer> mapContainer_;
    std::weak_ptr<lvld::APlayer> owner_;
    std::shared_ptr<lvld::APlayer> pendingOwner_;
    int startCaseX_ = 0;
    int startCaseY_ = 0;
    const rules::SpriteDesc* description_ = nullptr;
    std::int32_t id_ = -1;
    bool replaySubscribed_ = false;
    // The place in the clock's tick list (SpriteTicks), -1 when not in it.
    friend class SpriteTicks;
    long tickSlot_ = -1;
    std::weak_ptr<platform::EventDispatcher> replaySource_;

    platform::Listener onDestroyAll_;
    platform::Listener onGameStarted_;
    platform::Listener onTick_;
    platform::Listener onSwitchPause_;
    platform::Listener onEndWave_;
    platform::Listener onGetList_;
};

}  // namespace brast::lvld::sprites
