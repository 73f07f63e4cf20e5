/*
 * Links a skill button to those that require it and shows the link's progress as a frame. The
 * source must be set before setTo, which registers the arrow on each target and then draws it.
 */
#include "brast/skills/gui/AGUISkillLinkedArrow.hpp"

#include "brast/skills/Skill.hpp"
#include "brast/skills/gui/AGUISkill.hpp"
#include "tools/Assert.hpp"

namespace brast::skills::gui {

AGUISkillLinkedArrow::AGUISkillLinkedArrow(std::shared_ptr<platform::MovieClip> clip)
    : clip_(std::move(clip)) {
    if (clip_) {
        clip_->gotoAndStop(1);
        clip_->setMouseEnabled(false);
    }
}

void AGUISkillLinkedArrow::setFrom(AGUISkill* button) {
    if (from_) tools::Assert::raise("AGUISkillLinkedArrow::setFrom twice", 1);
    from_ = button;
}

void AGUISkillLinkedArrow::setTo(std::vector<AGUISkill*> buttons) {
    if (!to_.empty()) tools::Assert::raise("AGUISkillLinkedArrow::setTo twice", 1);
    to_ = std::move(buttons);
    for (AGUISkill* b : to_) b->addIncomingArrow(this);
    updateFrame();
}

void AGUISkillLinkedArrow::updateFrame(long long spent) {
    if (!clip_) return;
    int f = 1;
    // An arrow without source or targets stays on frame 1. With both target tiers reached and
    // ranks 1 and 0, the frame is 2; it becomes 3 once the second has a rank.
    if (from_ && from_->skill().isMaxed() && !to_.empty()) {
        bool reached = true, learned = true;
        for (AGUISkill* b : to_) {
            reached = reached && b->tierReached(spent);
            learned = learned && b->skill().rank() > 0;
        }
        if (reached) f = learned ? 3 : 2;
    }
    clip_->gotoAndStop(f);
}

}  // namespace brast::skills::gui
