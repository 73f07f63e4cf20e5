/*
 * Shows one skill as a button and turns taps on it into a callback. init ties the button to its
 * tier and outgoing arrow, and incoming arrows add themselves later through addIncomingArrow.
 * refreshDisplay picks the frames, writes the texts, attaches the tap again and ends in
 * refreshState, which works out learnable_ and tints the rank. learnRank changes the skill first,
 * then redraws this button and the whole tree. A negative spent means that the total is asked of
 * the tree.
 */
#include "brast/skills/gui/AGUISkill.hpp"

#include <algorithm>

#include "brast/gui/GUITools.hpp"
#include "brast/skills/Skill.hpp"
#include "brast/skills/gui/AGUISkillLinkedArrow.hpp"
#include "brast/skills/gui/AGUISkillTree.hpp"
#include "i18n/I18n.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"

namespace brast::skills::gui {

using brast::gui::GUITools;
using i18n::I18n;

namespace {
// At the last rank the rank label is gold; a skill that can be learned now shows it green.
constexpr platform::ColorTransform kGold{0, 0, 0, 1, 253, 225, 70, 0};
// The zero multipliers drop the label's own colour and the offsets supply the new one, with alpha
// kept. rankTextGreen recognises this tint by green 255 and red 0, so both must change together.
constexpr platform::ColorTransform kGreen{0, 0, 0, 1, 0, 255, 0, 0};

void frameOf(const std::shared_ptr<platform::DisplayObject>& o, int frame) {
    if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(o)) clip->gotoAndStop(frame);
}
}  // namespace

AGUISkill::AGUISkill(std::shared_ptr<platform::MovieClip> clip, Skill& skill, AGUISkillTree& tree)
    : clip_(std::move(clip)), skill_(skill), tree_(tree) {}

void AGUISkill::init(int tier, AGUISkillLinkedArrow* arrowOut, std::function<void(AGUISkill&)> onTap,
                     const std::string& listenerGroup) {
    tier_ = tier;
    // The row measured in the art is also written to the skill, so SkillsData::tierReached and
    // this button test against the same tier.
    skill_.setTier(tier);
    arrowOut_ = arrowOut;
    // The arrow must know its source before its targets are set, because addIncomingArrow reads
    // from() to write the requirement text.
    if (arrowOut_) arrowOut_->setFrom(this);
    group_ = listenerGroup;
    // Made before refreshDisplay, whose listenTaps attaches it, and kept as a member because each
    // refresh attaches it again.
    tapListener_ = platform::makeListener([this, onTap = std::move(onTap)](platform::Event&) {
        if (onTap) onTap(*this);
    });
    // The arrows are left alone here: their targets are not set until every button of the tree has
    // been through init.
    refreshDisplay(false);
}

void AGUISkill::listenTaps() {
    if (!clip_) return;
    // Only the background takes taps; the front and the picture let them through.
    clip_->setMouseEnabled(false);
    // Turns off the direct children, the background among them, so the background has to be
    // enabled after this loop.
    for (int i = 0; i < clip_->numChildren(); ++i)
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(clip_->getChildAt(i).get()))
            io->setMouseEnabled(false);
    if (auto front =
            std::dynamic_pointer_cast<platform::DisplayObjectContainer>(GUITools::child(*clip_, "mcFront")))
        front->setMouseChildren(false);
    if (auto bg = GUITools::child(*clip_, "mcBg")) {
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(bg.get())) io->setMouseEnabled(true);
        if (tapListener_)
            tools::ListenerMgr::gI().addListenerReplace(bg, platform::MouseEvent::CLICK, tapListener_,
                                                        group_);
    }
}

void AGUISkill::addIncomingArrow(AGUISkillLinkedArrow* arrow) {
    // A second registration would repeat the same line in the requirement text.
    if (std::find(arrowsIn_.begin(), arrowsIn_.end(), arrow) != arrowsIn_.end()) {
        tools::Assert::raise("AGUISkill::addIncomingArrow the same arrow twice on " + skill_.name(), 1);
        return;
    }
    arrowsIn_.push_back(arrow);
    if (!arrow->from()) return;
    std::string line = I18n::tr(REQUIRES_KEY, "Requires $X points in $Y");
    // For a source named Rebuild with 5 ranks, the default text becomes "Requires 5 points in
    // Rebuild". The text is built once, when the arrow registers, and several arrows give one line
    // each.
    line = I18n::replaceFirst(line, "$X", std::to_string(arrow->from()->skill().maxRank()));
    line = I18n::replaceFirst(line, "$Y", arrow->from()->skill().title());
    requirementsText_ += (requirementsText_.empty() ? "" : "\n") + line;
}

bool AGUISkill::tierReached(long long spent) const {
    if (spent < 0) spent = tree_.pointsSpent();
    return spent >= static_cast<long long>(Skill::POINTS_PER_TIER) * tier_;
}

void AGUISkill::refreshState(long long spent) {
    // Starts from true on each call, so a button with no incoming arrows has its prerequisites
    // met. The flags are set before the clip is tested and are thus right even without art.
    prerequisitesMet_ = true;
    for (AGUISkillLinkedArrow* a : arrowsIn_)
        if (a->from() && !a->from()->skill().isMaxed()) prerequisitesMet_ = false;
    learnable_ = tierReached(spent) && prerequisitesMet_;
    if (!clip_) return;
    if (auto label = GUITools::child(*clip_, "mcFront.mcRank.mcLabel")) {
        if (skill_.isMaxed())
            label->setColorTransform(kGold);
        else if (learnable_)
            label->setColorTransform(kGreen);
        else
            label->setColorTransform(platform::ColorTransform{});
    }
}

std::string AGUISkill::rankText() const {
    return std::to_string(skill_.rank()) + "/" + std::to_string(skill_.maxRank());
}

bool AGUISkill::rankTextGreen() const {
    auto label = clip_ ? GUITools::child(*clip_, "mcFront.mcRank.mcLabel") : nullptr;
    return label && label->colorTransform().greenOffset == 255 && label->colorTransform().redOffset == 0;
}

void AGUISkill::refreshDisplay(bool updateArrows, long long spent) {
    if (clip_) {
        const bool learned = skill_.rank() > 0;
        // Rank 0 gives state 1 on clip frame 2, rank 2 of 5 gives state 2 on frame 1, and 5 of 5
        // gives state 3 on frame 1.
        const int state = !learned ? 1 : skill_.isMaxed() ? 3 : 2;
        // The frame changes first because the parts looked up below belong to the frame being
        // shown.
        clip_->gotoAndStop(learned ? 1 : 2);
        frameOf(GUITools::child(*clip_, "mcFront.mcRank.mcBg"), state);
        frameOf(GUITools::child(*clip_, "mcFront.mcState"), state);
        if (auto cost = GUITools::child(*clip_, "mcFront.mcCost")) {
            // The cost box appears only where a rank costs something other than 1 point.
            cost->setVisible(skill_.cost() != 1);
            if (auto tf = GUITools::txt(GUITools::child(*cost, "mcLabel")))
                tf->setText(std::to_string(skill_.cost()));
        }
        if (auto tf = GUITools::txt(GUITools::child(*clip_, "mcFront.mcRank.mcLabel")))
            tf->setText(rankText());
        // The new frame is built: its taps are set again.
        listenTaps();
    }
    refreshState(spent);
    if (updateArrows) {
        if (arrowOut_) arrowOut_->updateFrame(spent);
        for (AGUISkillLinkedArrow* a : arrowsIn_) a->updateFrame(spent);
    }
}

bool AGUISkill::learnRank() {
    if (!skill_.learn()) return false;
    refreshDisplay(true);
    // The points just spent may open a tier for other buttons, so the whole tree is refreshed and
    // not just the neighbours joined by arrows.
    tree_.refreshAll();
    return true;
}

}  // namespace brast::skills::gui
