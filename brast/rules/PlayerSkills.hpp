#pragma once

#include "brast/rules/BattleParts.hpp"

#include "brast/rules/PlayerSkillRanks.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace db {
class ASkillsRow;
}

namespace brast::rules {

// The skills of the player in play, as far as the battle needs them: the ranks and the points left,
// points given on level-up, the total for a refund (ranks priced at their real cost per rank), and
// saving the slot's skills row. One instance at a
// time: a second construction throws std::logic_error("singleton").
class PlayerSkills {
  public:
    PlayerSkills();
    virtual ~PlayerSkills();
    PlayerSkills(const PlayerSkills&) = delete;
    PlayerSkills& operator=(const PlayerSkills&) = delete;

    // The living instance, or none.
    // The skills of the running battle's player record.
    static PlayerSkills* getCurrent();

    // What writes the slot's skills row; the save store sets it. With none set, saving does nothing.
    static inline std::function<void(const PlayerSkills&)> saveRow;

    // What makes the skills of a new player record: the skill trees set it to their full skills (the
    // layer above this one); with none set, a plain record of ranks and points is made.
    static inline std::function<std::unique_ptr<PlayerSkills>()> factory;
    static std::unique_ptr<PlayerSkills> make();

    // Adds n to the points left (saturating); with save, saves the skills row.
    virtual void addPoints(std::int64_t n, bool save);
    // Points spent on ranks (rank x cost per rank) plus the points left.
    std::int64_t totalPoints() const { return data_.pointsTotal(); }
    std::int64_t pointsLeft() const { return data_.pointsLeft; }
    std::int64_t rank(const std::string& skill) const { return data_.rank(skill); }
    bool isLearned(const std::string& skill) const { return rank(skill) > 0; }

    // Takes the points left and the ranks of a skills row.
    void initFromRow(const db::ASkillsRow& row);
    void save() const;
    // Clears the ranks and points and frees the single instance.
    virtual void destroy();
    bool destroyed() const { return destroyed_; }

    const db::SlotSkills& data() const { return data_; }
    // The same for the save tables, which read the slot's row into it.
    db::SlotSkills& slotData() { return data_; }

  protected:
    void setRank(const std::string& skill, std::int64_t rank) { data_.ranks[skill] = rank; }
    void setPointsLeft(std::int64_t points) { data_.pointsLeft = points; }

  private:
    struct Current {
        PlayerSkills* skills = nullptr;
    };
    std::weak_ptr<BattleParts> battle_;
    PlayerSkillRanks data_;
    bool destroyed_ = false;
};

}  // namespace brast::rules
