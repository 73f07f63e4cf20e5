#pragma once

#include "brast/game/MapEndXp.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brast::game {

class HumanPlayer;

// The reward of one map end: the experience made up line by line, the XP bonus item the player may add,
// and the hand-over of the experience to the player followed by the save of the slot.
//
// Each line's XP is the step the running total takes on that line, the total being rounded after each
// multiplier exactly as the result is: so the lines shown always add up to the XP given (rounding each
// line on its own could miss the total by one or two).
//
// The result is made once, when the object is made (which records the map done or the free show-paths);
// the XP is given once and the slot saved once, whatever is asked after: a second finish, a transfer
// step after the end, or a bonus after the transfer began change nothing.
class MapEndReward {
  public:
    struct Line {
        std::string labelKey;
        std::string value;
        std::string factor;  // "x 1.5", or the monsters' "+ 218"
        std::int32_t xp = 0;
    };
    // What the reward needs from around it: the save of the slot (true when written) and the notice of
    // the XP cap (its translated text).
    struct Host {
        std::function<bool()> saveSlot;
        std::function<void(const std::string& text)> capReached;
    };

    MapEndReward(bool won, const MapEndXp::MapResult& map, HumanPlayer& player, Host host,
                 bool ignoresXpCap = false);

    // What a match gives: the rise of the ladder score and the monsters killed. No map is recorded as
    // done, and the XP cap plays no part.
    struct Match {
        std::int64_t oldElo = 0;
        std::int64_t newElo = 0;
        std::map<std::string, std::int64_t> kills;
        std::function<MapEndXp::KindInfo(const std::string& kind)> kindInfo;
    };
    // The reward of a match: two lines, the ladder's XP (MathGdrValues::xpForElo) and the monsters'.
    static std::shared_ptr<MapEndReward> forMatch(const Match& match, HumanPlayer& player, Host host);
    const Match* match() const { return match_.get(); }

    const MapEndXp& result() const { return xp_; }
    // The player the XP goes to.
    HumanPlayer& player() const { return player_; }
    bool won() const { return xp_.won; }
    // Map level, player level, waves, replay, lives, monsters; then the bonus once one was chosen.
    const std::vector<Line>& lines() const { return lines_; }
    // The XP to give, bonus included; always the sum of the lines.
    std::int32_t totalXp() const { return xp_.totalXp; }
    int bonusPercent() const { return bonusPercent_; }
    bool ignoresXpCap() const { return ignoresXpCap_; }

    // Whether the bonus of the category could be offered: the cap would not be passed by the total, nor
    // (above the first) by the total with the bonus of the category below.
    bool bonusOffered(int category) const;
    // Uses one item of the category (0: +50 %, 1: +100 %, 2: +200 %) and adds its bonus line; false when
    // the player holds none, the category is not offered, a bonus was already added or the transfer began.
    bool chooseBonus(int category);

    // The XP given per frame: max(1, ceil(total / 100)) + round(total ^ 0.33).
    std::int32_t transferStep() const;
    // Gives one step; true while XP is left to give. At the cap the transfer ends there.
    bool transferOneStep();
    // Gives what is left and saves the slot; only the first call does anything.
    void finish();

    std::int32_t transferredXp() const { return transferred_; }
    bool transferStarted() const { return started_; }
    bool done() const { return done_; }
    bool capped() const { return capped_; }
    // Skill points and levels gained while the XP was given.
    std::int32_t levelBefore() const { return levelBefore_; }

    // The lines in the player's language, one a line, and the total: what the end popup shows.
    std::string summaryText() const;

    // The shortest decimal form of a coefficient: 1.5, 0.8, 2.
    static std::string factorText(double c);

  private:
    struct MatchTag {};
    MapEndReward(MatchTag, const Match& match, HumanPlayer& player, Host host);
    void give(std::int32_t amount);
    void buildLines();

    HumanPlayer& player_;
    Host host_;
    bool ignoresXpCap_;
    MapEndXp xp_;
    std::vector<Line> lines_;
    int bonusPercent_ = 0;
    std::int32_t transferred_ = 0;
    std::int32_t levelBefore_ = 1;
    bool started_ = false;
    bool capped_ = false;
    bool done_ = false;
    std::unique_ptr<Match> match_;
};

}  // namespace brast::game
