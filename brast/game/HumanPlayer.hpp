#pragma once

#include "brast/game/ScreenData.hpp"
#include "brast/lvld/APlayer.hpp"
#include "db/SlotPlayer.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace brast::game {

// The player record of the person holding the device: the battle's player (APlayer) and what a save
// slot keeps of the person between maps (db::SlotPlayer: campaign progress, maps won, monsters ever
// killed, free path previews, XP bonus and chest items, the saved game, the tips switch and the online
// account). The slot store loads it and saves it as the slot's player; the level and experience are
// the battle record's, kept in step with the slot's values.
//
// The account's password is kept only for the login: it never enters the saved-game text, a trace
// (toString) or an error text.
class HumanPlayer : public lvld::APlayer, public db::SlotPlayer {
  public:
    static constexpr std::array<int, 3> XP_BONUS_PCTS{50, 100, 200};
    static constexpr const char* HARDCORE_SUFFIX = "_h";
    static constexpr const char* NEED_WIN_NORMAL_KEY = "_POPUP_NEED_WIN_NORMAL_MODE";

    // What shows an information popup (the capped experience); with none set, nothing is shown.
    static inline std::function<void(const std::string& text)> openInfoPopup;
    // What refreshes the HUD after a resource change (gold shown, build buttons re-checked, prices
    // recomputed when asked, the tower menu's upgrade buttons); with none set, nothing.
    static inline std::function<void(const HumanPlayer&, bool refreshPrices)> refreshHud;

    HumanPlayer(std::string name = "", std::int64_t id = -1);
    ~HumanPlayer() override;

    using lvld::APlayer::equipment;
    using lvld::APlayer::level;
    using lvld::APlayer::name;
    using lvld::APlayer::skills;
    using lvld::APlayer::xpTotal;

    // After an online account was registered.
    void setLogin(const std::string& name, const std::string& password);
    // At most the campaign's map count, at least 0.
    void setMapReached(std::int64_t n);

    // --- items ---
    void addXpBonus(int category, std::int64_t n);
    bool hasAnyXBBonusAvailable() const;
    std::int64_t getCItemQty(const std::string& kind) const { return getConsumableQty(kind); }
    // Uses one chest item and writes the five counts of the slot at once; the count left.
    std::int64_t useCItem(const std::string& kind);
    // Adds chest items and announces it ("ChestItemEventt.UPDATE_VALUE"); nothing is written.
    void addCItem(const std::string& kind, std::int64_t n);

    // --- progress ---
    // A won solo map: mapReached becomes its position + 1 when that opens a further map.
    void updateMapReached(const std::string& mapId);
    void addMapDone(const std::string& mapName, bool hardcore);
    std::int64_t mapsDoneCount(const std::string& mapName, bool hardcore) const;
    void updateFreeShowpaths(const std::string& mapName, bool hardcore, std::int64_t waves);
    std::int64_t freeShowpathsOf(const std::string& mapName) const;
    // True the first time the kind is met (it is entered with 0 kills).
    bool registerMonsterSeen(const std::string& kind);
    void addMonsterKilled(const std::string& kind);

    // --- experience ---
    // The experience total at which level 31 begins, which an unfinished campaign may not reach.
    static std::int64_t xpCap();
    bool isXpCapped(std::int64_t xp) const;
    // Adds experience, held below the cap while the campaign is unfinished (then false, and the popup
    // when asked); the force flag lifts the cap.
    bool addXp(std::int32_t amount, bool notify = true) override;
    bool addXp(std::int32_t amount, bool showPopup, bool force);

    // --- saved game ---
    // What the map being played tells of itself for the saved-game text.
    struct MapState {
        std::string mapName;   // "Map_6"
        int currentWave = -1;  // the last launched wave from 0
        bool hardcore = false;
        std::array<std::int64_t, 3> cooldowns{0, 0, 0};
        std::int64_t moves = 0;
        std::map<std::string, std::int64_t> kills;
        std::optional<std::uint32_t> time;  // the time of writing; none: now
    };
    // The saved-game text of the map being played: the player's lives and gold, the map's state, and
    // one record per own building that writes one, in the order of the own-sprites list.
    ScreenData toScreenData(const MapState& map) const { return screenDataOf(*this, map); }
    // The same for any player record of the map being played.
    static ScreenData screenDataOf(const lvld::APlayer& player, const MapState& map);

    std::string toString() const override;

  protected:
    db::SlotSkills& slotSkills() override;
    db::SlotEquipment& slotEquipment() override;
    void onSlotRowLoaded() override;
    void onResourcesChanged(bool refreshPrices) override;

  private:
    void syncProgress();
};

}  // namespace brast::game
