#pragma once

#include "db/SlotSkills.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace db {
class ASkillsRow;
}

namespace brast::game {

// The skills of the player in play, as far as the battle needs them: the ranks and the points left,
// points given on level-up, the total for a refund, and saving the slot's skills row. One instance at a
// time: a second construction throws std::logic_error("singleton").
class PlayerSkills {
  public:
    PlayerSkills();
    ~PlayerSkills();
    PlayerSkills(const PlayerSkills&) = delete;
    PlayerSkills& operator=(const PlayerSkills&) = delete;

    // The living instance, or none.
    static PlayerSkills* getCurrent() { return current_; }

    // What writes the slot's skills row; the save store sets it. With none set, saving does nothing.
    static inline std::function<void(const PlayerSkills&)> saveRow;

    // Adds n to the points left (saturating); with save, saves the skills row.
    void addPoints(std::int64_t n, bool save);
    // Points spent on ranks (rank x cost per rank) plus the points left.
    std::int64_t totalPoints() const { return data_.pointsTotal(); }
    std::int64_t pointsLeft() const { return data_.pointsLeft; }
    std::int64_t rank(const std::string& skill) const { return data_.rank(skill); }
    bool isLearned(const std::string& skill) const { return rank(skill) > 0; }

    // Takes the points left and the ranks of a skills row.
    void initFromRow(const db::ASkillsRow& row);
    void save() const;
    // Clears the ranks and points and frees the single instance.
    void destroy();
    bool destroyed() const { return destroyed_; }

    const db::SlotSkills& data() const { return data_; }

  private:
    static inline PlayerSkills* current_ = nullptr;
    db::SlotSkills data_;
    bool destroyed_ = false;
};

}  // namespace brast::game
