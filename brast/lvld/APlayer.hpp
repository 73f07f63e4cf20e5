#pragma once

#include "brast/rules/Cost.hpp"
#include "brast/rules/TowerPriceSource.hpp"
#include "platform/events/Listener.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brast::lvld::sprites {
class ASprite;
}

namespace brast::equip {
class EquipHost;
class EquipMgr;
}  // namespace brast::equip

namespace brast::rules {
class MatchSpending;
class PlayerSkills;
}  // namespace brast::rules

namespace brast::lvld {

// The record of the player who plays a map: the two resources (gold, named wood, and iron), the lives
// left, the character level and experience, the equipment and skills, and the sprites the player owns.
// Every resource change of a map passes through changeResources.
//
// Sprites: the list holds weak links, in registration order. A sprite registers through its owner
// setter and unregisters when its owner changes or it is destroyed; a sprite freed without unregistering
// reads as gone, never as freed memory. The record never keeps a sprite alive and destroys sprites only
// in destroyAllASprites.
//
// At most one record exists at a time (its skills are a single instance).
class APlayer : public rules::TowerPriceSource {
  public:
    using ASprite = lvld::sprites::ASprite;

    // Character levels that unlock Firebolt, Freeze and Berserk, in that order.
    static constexpr std::array<int, 3> SPELL_UNLOCK_LEVELS{3, 8, 12};
    static constexpr std::int32_t START_WOOD = 5000;

    // The spell unlock hint popups, in the order of the levels above.
    struct SpellUnlockHint {
        std::string symbol;
        std::string textKey;
        std::string titleKey;
    };
    static const std::array<SpellUnlockHint, 3>& spellUnlockHints();
    // What opens this player's spell unlock hint popups: (popup symbol, translated text, translated
    // title). Whoever shows the player sets it; with none set, a level-up still gives its points and
    // opens nothing.
    std::function<void(const std::string& symbol, const std::string& text, const std::string& title)>
        openHintPopup;

    using PriceGrowth = rules::TowerPriceSource::PriceGrowth;

    // Subscribes the resources cheat, makes and initialises the equipment, makes the skills.
    APlayer(std::string name, std::int64_t id);
    virtual ~APlayer();
    APlayer(const APlayer&) = delete;
    APlayer& operator=(const APlayer&) = delete;

    const std::string& name() const { return name_; }
    std::int64_t id() const { return id_; }

    std::int32_t wood() const { return wood_; }
    std::int32_t iron() const { return iron_; }
    std::int32_t level() const { return level_; }
    std::int32_t xpTotal() const { return xpTotal_; }

    // Lives left in the current map: 0 until a map sets it.
    std::int32_t livesLeft = 0;

    rules::PlayerSkills* skills() const { return skills_.get(); }
    // Value `which` of a skill at the rank the player's skills have learned; none without a player or
    // skills, or when the skill is not learned.
    static std::optional<double> skillValue(const APlayer* player, std::string_view skill, int which);
    equip::EquipMgr* equipment() const { return equipment_.get(); }

    // Adds experience and raises the level it reaches (never lowers it): the skills get one point per
    // level gained (not saved) and each spell threshold crossed opens its hint popup, in order. A negative
    // amount is refused (false, nothing changes); the total saturates at the largest 32-bit value.
    virtual bool addXp(std::int32_t amount, bool notify = true);

    // New empty skills; with refund the points of the old ones are given back. The skills are saved
    // unless the caller saves them itself (a purchase writes them with the axes in one transaction).
    void resetSkills(bool refund = true, bool save = true);

    // next = B + (N x 0.1) x B, was = B + ((N - 1) x 0.1) x B, N being the own buildings that are
    // instances of kindClass (a registered class name, subclasses included), count for prices and stand
    // at levelIndex or above.
    PriceGrowth getTowerPrice(std::int32_t baseWood, int levelIndex,
                              const std::string& kindClass) const override;
    // The number N above.
    int countBuildingsForPrice(int levelIndex, const std::string& kindClass) const;

    // The n-th own sprite (from 0) that is an instance of the class; none when there are fewer.
    std::shared_ptr<ASprite> getNthSpriteOfClass(const std::string& className, int n) const;

    // Called by a sprite's owner setter, never for fake sprites. A second registration throws
    // std::logic_error("already registered"), removing an unknown one "not registered".
    void addSprite(const std::shared_ptr<ASprite>& sprite);
    void removeSprite(const ASprite& sprite);
    void removeSprite(const std::shared_ptr<ASprite>& sprite) {
        if (sprite) removeSprite(*sprite);
    }
    // The living own sprites, in registration order.
    std::vector<std::shared_ptr<ASprite>> sprites() const;
    // Registered entries (a sprite freed without unregistering counts until the next change).
    std::size_t spriteCount() const { return sprites_.size(); }

    // Adds the changes to the parts. A change that would leave a part below 0 is refused before it is
    // applied: it throws std::runtime_error ("Error : Player::changeResources ... wood <0 ...") and
    // changes nothing. A sum past the largest 32-bit value saturates there. In a match, reason "def"
    // and "atk" move the defence and attack spending by -dWood; every change refreshes the balance bar.
    virtual void changeResources(std::int32_t dWood, std::int32_t dIron, bool refreshPrices,
                                 std::string_view reason);
    // pay: changeResources(-cost); otherwise changeResources(+cost).
    void changeResourcesCost(const rules::Cost& cost, std::string_view reason, bool pay = true,
                             bool refreshPrices = false);
    // Sets both parts (the start gold of a map, a restored game). A part below 0 is refused with
    // std::invalid_argument and changes nothing.
    virtual void resetResources(std::int32_t wood, std::int32_t iron, bool refreshPrices);

    bool canPay(std::int32_t wood, std::int32_t iron) const { return wood_ >= wood && iron_ >= iron; }
    bool canPayCost(const rules::Cost& cost) const { return canPay(cost.wood(), cost.iron()); }

    // The spending of the multiplayer match being played, or none in solo play. Not owned.
    void setMatch(std::weak_ptr<rules::MatchSpending> match) { match_ = std::move(match); }
    std::shared_ptr<rules::MatchSpending> match() const { return match_.lock(); }

    // Destroys every own sprite with the reason "cleared".
    void destroyAllASprites();
    // Drops the sprites list (without destroying them), destroys the skills and equipment and
    // unsubscribes the cheat. Safe to call twice.
    virtual void destroy();

    // "[APlayer <name> #<id>]"
    virtual std::string toString() const;

  protected:
    // The values a save slot gives (the level as stored: it is not recomputed).
    void setProgress(std::int32_t level, std::int32_t xpTotal) {
        level_ = level;
        xpTotal_ = xpTotal;
    }
    void setName(std::string name) { name_ = std::move(name); }
    // Run after each applied change of the resources (the human player refreshes the HUD).
    virtual void onResourcesChanged(bool refreshPrices) { (void)refreshPrices; }

  private:
    void onCheatAddResources(platform::Event& e);
    void applyResources(std::int64_t wood, std::int64_t iron, std::int32_t dWood, std::string_view reason);

    std::string name_;
    std::int64_t id_;
    std::int32_t wood_ = START_WOOD;
    std::int32_t iron_ = 0;
    std::int32_t level_ = 1;
    std::int32_t xpTotal_ = 0;
    std::unique_ptr<equip::EquipHost> equipHost_;
    std::unique_ptr<equip::EquipMgr> equipment_;
    std::unique_ptr<rules::PlayerSkills> skills_;
    struct SpriteLink {
        const ASprite* address;  // identity only, never dereferenced
        std::weak_ptr<ASprite> sprite;
    };
    void dropExpired();

    std::vector<SpriteLink> sprites_;
    std::weak_ptr<rules::MatchSpending> match_;
    platform::Listener cheatListener_;
};

}  // namespace brast::lvld
