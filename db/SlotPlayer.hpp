#pragma once
// The human player of a slot as the save tables see it: the values that the slot row carries, the
// equipment and the skills. The game's player record extends it.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "db/SlotEquipment.hpp"
#include "db/SlotSkills.hpp"

namespace db {

class ASlotRow;

class SlotPlayer {
  public:
    using Json = nlohmann::ordered_json;

    SlotPlayer();
    virtual ~SlotPlayer() = default;

    std::int64_t mapReached = 0;
    std::int64_t level = 1;
    std::int64_t xpTotal = 0;
    std::optional<std::string> name;  // the online account; "null" stands for none
    std::optional<std::string> pwd;
    Json mapsDone = Json::object();
    Json monstersKilled = Json::object();
    Json freeShowpaths = Json::object();
    std::array<std::int64_t, 3> xpBonusQty{0, 0, 0};
    bool showTooltips = true;
    std::map<std::string, std::int64_t> consumables;
    std::optional<std::string> savedGame;

    SlotEquipment& equipment() { return slotEquipment(); }
    const SlotEquipment& equipment() const { return const_cast<SlotPlayer*>(this)->slotEquipment(); }
    SlotSkills& skills() { return slotSkills(); }
    const SlotSkills& skills() const { return const_cast<SlotPlayer*>(this)->slotSkills(); }

    std::string mapsDoneText() const { return mapsDone.dump(); }
    std::string monstersKilledText() const { return monstersKilled.dump(); }
    std::string freeShowpathsText() const { return freeShowpaths.dump(); }
    std::int64_t getXpBonusQty(int kind) const;
    std::int64_t getConsumableQty(const std::string& kind) const;
    void addConsumable(const std::string& kind, std::int64_t quantity);
    // Lowers the count by 1 and saves the five counts of the slot in play.
    bool useConsumable(const std::string& kind);

    // Takes the slot row. The three JSON columns must hold JSON objects: a row whose text is not one
    // is refused with std::runtime_error and the player is left as it was.
    // Then runs onSlotRowLoaded.
    void loadFromSlotRow(const ASlotRow& row);

  protected:
    // The skills the slot's skills row is read into and written from (the game's player gives the
    // skills it plays with).
    virtual SlotSkills& slotSkills() { return skills_; }
    // Likewise the equipment the slot's items are loaded into and saved from.
    virtual SlotEquipment& slotEquipment() { return equipment_; }
    // Run once the row has been taken (the game's player takes its level, experience and name).
    virtual void onSlotRowLoaded() {}

  private:
    SlotEquipment equipment_;
    SlotSkills skills_;
};

}  // namespace db
