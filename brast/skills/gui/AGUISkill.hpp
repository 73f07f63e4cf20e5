#pragma once
// One skill button of a tree (a clip: frame 1 learned, frame 2 not learned) with its front (the rank
// box, the cost box and the state frame) and its background, which takes the taps. It knows its skill,
// its tree, its tier, its outgoing arrow and the incoming ones, and whether it may be learned now: its
// tree has POINTS_PER_TIER points spent per tier and every prerequisite is at its last rank.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.hpp"
#include "platform/events/Listener.hpp"

namespace brast::skills {
class Skill;
}

namespace brast::skills::gui {

class AGUISkillTree;
class AGUISkillLinkedArrow;

class AGUISkill {
  public:
    static constexpr const char* REQUIRES_KEY = "_SKILLGEN_REQUIRES";

    AGUISkill(std::shared_ptr<platform::MovieClip> clip, Skill& skill, AGUISkillTree& tree);

    // Takes the tier, finds its outgoing arrow, shows its state; taps on the background call `onTap`.
    void init(int tier, AGUISkillLinkedArrow* arrowOut, std::function<void(AGUISkill&)> onTap,
              const std::string& listenerGroup);
    void addIncomingArrow(AGUISkillLinkedArrow* arrow);
    bool tierReached(long long spent = -1) const;
    void refreshState(long long spent = -1);
    void refreshDisplay(bool updateArrows = true, long long spent = -1);
    // One rank more through the skills data (which checks the points and the last rank); the tree
    // then shows its new state. False when nothing changed.
    bool learnRank();

    Skill& skill() const { return skill_; }
    AGUISkillTree& tree() const { return tree_; }
    int tier() const { return tier_; }
    bool learnable() const { return learnable_; }
    bool prerequisitesMet() const { return prerequisitesMet_; }
    const std::string& requirementsText() const { return requirementsText_; }
    const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }
    // The rank box's text ("2/5").
    std::string rankText() const;
    bool rankTextGreen() const;

  private:
    void listenTaps();

    std::shared_ptr<platform::MovieClip> clip_;
    Skill& skill_;
    AGUISkillTree& tree_;
    int tier_ = 0;
    AGUISkillLinkedArrow* arrowOut_ = nullptr;
    std::vector<AGUISkillLinkedArrow*> arrowsIn_;
    bool learnable_ = false;
    bool prerequisitesMet_ = true;
    std::string requirementsText_;
    std::string group_;
    platform::Listener tapListener_;
};

}  // namespace brast::skills::gui
