#pragma once
// A prerequisite arrow of a skill tree (a clip of three frames): from one skill button to the buttons
// that require it at its last rank. Frame 1 while `from` is below its last rank or a target's tier is
// not reached, 2 when every target can be learned, 3 when every target is learned too.
#include <memory>
#include <vector>

#include "platform/display/MovieClip.hpp"

namespace brast::skills::gui {

class AGUISkill;

class AGUISkillLinkedArrow {
  public:
    explicit AGUISkillLinkedArrow(std::shared_ptr<platform::MovieClip> clip);

    // Each may be set once (a developer assertion otherwise); setTo registers the arrow on its targets.
    void setFrom(AGUISkill* button);
    void setTo(std::vector<AGUISkill*> buttons);
    // `spent`: the points spent in the tree (-1: asked of the tree).
    void updateFrame(long long spent = -1);
    int frame() const { return clip_ ? clip_->currentFrame() : 0; }
    AGUISkill* from() const { return from_; }
    const std::vector<AGUISkill*>& to() const { return to_; }
    const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }

  private:
    std::shared_ptr<platform::MovieClip> clip_;
    AGUISkill* from_ = nullptr;
    std::vector<AGUISkill*> to_;
};

}  // namespace brast::skills::gui
