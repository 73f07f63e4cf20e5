#pragma once

#include "brast/lvld/sprites/APlaceable.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brast::rules {
class Cost;
class UpgradableSpriteDesc;
}  // namespace brast::rules

namespace brast::lvld::sprites {

// What every building shares: a level and a branch of its kind's upgrade table, whether it may be
// sold and whether it raises the price of the next one of its kind, the upgrade that replaces it by
// the building of the next level, its resale value, the level badge of its clip and the tower menu
// that opens when it is clicked. Its description is its kind's catalogue entry (not the entry of its
// level).
class ABuilding : public APlaceable {
  public:
    ABuilding(std::string contentClassString, int startCaseX, int startCaseY,
              const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false,
              Kind kind = Kind::Placeable)
        : APlaceable(std::move(contentClassString), startCaseX, startCaseY, owner, fake, kind),
          madeFor_(owner) {}

    // Level index from 0 (shown as 1 to 4).
    int level = 0;
    // Index of its entry among the entries of its level (0 = a, 1 = b from level index 2 on).
    int branch = 0;
    // The tower menu offers to sell it.
    bool sellable = true;
    // It counts when the player's next building of its kind is priced.
    bool countsForPrice = true;
    // Damage that monsters report having taken from it.
    double damageDealt = 0;

    // The building this one replaced by an upgrade; set only while this one initialises.
    std::shared_ptr<ABuilding> previous() const { return previous_.lock(); }
    virtual void clearPrevious() { previous_.reset(); }

    // The upgrade table of the description, or none when it is not upgradable.
    const rules::UpgradableSpriteDesc* upgradable() const;
    // Number of levels of its kind (1 when not upgradable).
    int levelMax() const;
    // How many upgrades can follow (0 at the last level or when not upgradable).
    int getChoicesCount() const;
    // The branch index of the n-th upgrade choice (0 when none).
    int getNextIndexChoosed(int n) const;
    // The class of the next level's building in that branch; "" at the last level or when not
    // upgradable.
    std::string getNextClass(int branch = 0) const;

    void onClick() override { onClickBuilding(); }
    // Opens the menu when the kind has more than one level or the building is sellable.
    virtual void onClickBuilding();
    void openMenu();

    // Replaces the building by the next level's building of the branch of upgrade choice `choice`
    // (0 .. getChoicesCount() - 1), on the same cells, and gives the successor (none when there is no
    // such choice). The tower menu pays the price it showed right after.
    std::shared_ptr<ABuilding> upgrade(int choice);
    // Run on the old building just before it is destroyed by an upgrade.
    virtual void onUpgraded(ABuilding& /*successor*/) {}

    // Used by the saved-game reader and the pre-placed sprites.
    void setDescription(const rules::SpriteDesc* description) { setSpriteDescription(description); }

    // The resale price: the previous prices of levels 0 to `level` of its class, times the sell
    // coefficients, each part rounded half up.
    rules::Cost getSellValue() const;

    // A real building keeps itself from init until destroy: whoever placed it (a build button, an
    // upgrade, the saved-game reader, the map's pre-placed cells) lets it go.
    void init() override;
    void destroy(DestroyReason reason) override;
    void switchPause(platform::Event& event) override;
    std::string toScreenData() override;

  protected:
    // The last attack tick put back on the tick grid at `now`: the part of a tick by which the attack
    // due at lastAttackTick + attackPeriod came late is carried, so that periods with fractions do not
    // drift.
    static double alignedAttackTick(double lastAttackTick, double attackPeriod, double now);
    // Shows the level badge on frame level + 1 (removed on a fake building).
    void setUpBadge();
    // Value `which` (from 1) of a skill its owner has learned, at the owner's rank; none when the owner has
    // not learned it or there is no owner. Usable in the constructors already.
    std::optional<double> ownerSkill(std::string_view skill, int which) const;

  private:
    std::weak_ptr<ABuilding> previous_;
    std::shared_ptr<ABuilding> self_;
    // The owner given to the constructor: the owner of the sprite is set only once make() completes it.
    std::weak_ptr<lvld::APlayer> madeFor_;
};

}  // namespace brast::lvld::sprites
