/*
 * Drives the tooltip art through a cycle of attach, fill and detach. The constructor records where
 * the art sits on its parent, wires the Learn and Back buttons, and ends by taking the art off the
 * display. init() puts it back and fills it from one skill button; close() removes it again, and
 * learn() runs through both so that the new rank is shown. button_ is the shared state: it is set
 * while the tooltip is open and null otherwise.
 */
#include "brast/skills/gui/SkillTooltip.hpp"

#include <cmath>

#include "brast/gui/GUITools.hpp"
#include "brast/skills/Skill.hpp"
#include "brast/skills/SkillsData.hpp"
#include "brast/skills/gui/AGUISkill.hpp"
#include "brast/skills/gui/AGUISkillTree.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace brast::skills::gui {

using brast::gui::GUITools;
using i18n::I18n;

// The parent, child index and x position are read before the closing close() call, because that
// call detaches the art and the parent and index could no longer be found. The x of btnBack is
// kept too, since init() moves that button for a skill at its last rank.
SkillTooltip::SkillTooltip(std::shared_ptr<platform::DisplayObjectContainer> art,
                           const std::string& listenerGroup, std::function<void()> learned)
    : art_(std::move(art)), group_(listenerGroup), learned_(std::move(learned)) {
    if (!art_) return;
    if (auto* p = art_->parent()) {
        home_ = std::static_pointer_cast<platform::DisplayObjectContainer>(p->sharedFromThis());
        homeIndex_ = p->getChildIndex(art_.get());
    }
    homeX_ = art_->x();
    if (auto back = GUITools::child(*art_, "btnBack")) backHomeX_ = back->x();
    for (const char* t :
         {"mcTitle", "mcRank", "mcRequirements", "mcCurrent", "mcNextLabel", "mcNext", "mcCost"})
        if (auto c = GUITools::child(*art_, t)) tools::Tools::disableMouseTree(*c);
    if (auto tf = GUITools::txt(GUITools::child(*art_, "mcNextLabel")))
        tf->setText(I18n::tr(NEXT_RANK_KEY, "Next rank:"));
    auto learnBtn = GUITools::childAs<platform::SimpleButton>(*art_, "btnLearn");
    auto backBtn = GUITools::childAs<platform::SimpleButton>(*art_, "btnBack");
    if (learnBtn) GUITools::labelButton(*learnBtn, I18n::tr("_LEARN", "Learn"));
    if (backBtn) GUITools::labelButton(*backBtn, I18n::tr("_BACK", "Back"));
    learnListener_ = platform::makeListener([this](platform::Event&) { learn(); });
    backListener_ = platform::makeListener([this](platform::Event&) { close(); });
    auto& lm = tools::ListenerMgr::gI();
    if (learnBtn) lm.addListenerReplace(learnBtn, platform::MouseEvent::CLICK, learnListener_, group_);
    if (backBtn) lm.addListenerReplace(backBtn, platform::MouseEvent::CLICK, backListener_, group_);
    close();
}

// Goes through destroy(), which may already have run: a second pass finds no picture and a
// detached art, and changes nothing.
SkillTooltip::~SkillTooltip() {
    destroy();
}

// Needs a non-null art_; a child that the art lacks is skipped.
void SkillTooltip::show(const std::string& child, bool on) {
    if (auto c = GUITools::child(*art_, child)) c->setVisible(on);
}

// Looks for a text in the child itself first, then in its mcLabel, which is how the number in
// mcCost is found. Gives an empty string when there is neither art nor text.
std::string SkillTooltip::text(const std::string& child) const {
    auto tf = art_ ? GUITools::txt(GUITools::child(*art_, child)) : nullptr;
    if (!tf && art_) tf = GUITools::txt(GUITools::child(*art_, child + ".mcLabel"));
    return tf ? tf->text() : std::string();
}

void SkillTooltip::init(AGUISkill& button) {
    if (!art_) return;
    // Set only once art_ is known to exist, so a non-null button_ also tells learn() that the art
    // can be used.
    button_ = &button;
    const Skill& skill = button.skill();
    // 1. Back in its place on the screen.
    if (auto home = home_.lock(); home && !art_->parent())
        home->addChildAt(art_,
                         std::min(homeIndex_ < 0 ? home->numChildren() : homeIndex_, home->numChildren()));
    art_->setX(homeX_);
    // 2. The picture: the button's own drawing without its front.
    if (picture_) {
        // init() can run for another button without a close() in between, so the former picture
        // goes first; otherwise pictures would pile up in the art.
        if (auto* p = picture_->parent()) p->removeChild(picture_.get());
        picture_.reset();
    }
    if (auto marker = GUITools::child(*art_, "mcPicture")) {
        const std::string cls = platform::getQualifiedClassName(*button.clip());
        if (platform::AssetLibrary::gI().hasSymbol(cls)) {
            // A new instance of the button's class is made, so the button on the tree keeps its
            // own clip. It is set to the same frame and placed directly above the marker, at the
            // marker's position.
            picture_ = platform::AssetLibrary::gI().create(cls);
            if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(picture_))
                clip->gotoAndStop(button.clip()->currentFrame());
            if (auto front = GUITools::child(*picture_, "mcFront")) front->setVisible(false);
            picture_->setX(marker->x());
            picture_->setY(marker->y());
            tools::Tools::disableMouseTree(*picture_);
            art_->addChildAt(picture_, art_->getChildIndex(marker.get()) + 1);
        }
    }
    // 3-4. Learn, the cost and what is still required.
    auto learnBtn = GUITools::childAs<platform::SimpleButton>(*art_, "btnLearn");
    const bool maxed = skill.isMaxed();
    // A skill at its last rank is not open even when its button is learnable. An open skill shows
    // its cost; one that is neither open nor maxed gets the reasons below.
    const bool open = button.learnable() && !maxed;
    if (learnBtn) {
        learnBtn->setMouseEnabled(button.learnable());
        learnBtn->setAlpha(open ? 1 : 0.4);
    }
    if (auto cost = GUITools::child(*art_, "mcCost")) {
        cost->setAlpha(open ? 1 : 0.4);
        cost->setVisible(open);
        if (auto tf = GUITools::txt(GUITools::child(*cost, "mcLabel")))
            tf->setText(std::to_string(skill.cost()));
    }
    std::string req;
    if (!open && !maxed) {
        // Both reasons can apply, and then stand on two lines. The points asked for are
        // POINTS_PER_TIER times the tier, so if that constant were 5, a tier 2 skill would ask for
        // 10 points in its tree.
        if (!button.tierReached()) {
            req = I18n::replaceFirst(I18n::tr(AGUISkill::REQUIRES_KEY, "Requires $X points in $Y"), "$X",
                                     std::to_string(Skill::POINTS_PER_TIER * button.tier()));
            req = I18n::replaceFirst(req, "$Y", button.tree().title());
        }
        if (!button.prerequisitesMet()) req += (req.empty() ? "" : "\n") + button.requirementsText();
    }
    if (auto tf = GUITools::txt(GUITools::child(*art_, "mcRequirements"))) tf->setText(req);
    show("mcRequirements", !open);
    // 5. Texts.
    if (auto tf = GUITools::txt(GUITools::child(*art_, "mcTitle"))) tf->setText(skill.title());
    std::string rank =
        I18n::replaceFirst(I18n::tr(RANK_KEY, "Rank $X/$Y"), "$X", std::to_string(skill.rank()));
    rank = I18n::replaceFirst(rank, "$Y", std::to_string(skill.maxRank()));
    if (auto tf = GUITools::txt(GUITools::child(*art_, "mcRank"))) tf->setText(rank);
    if (auto tf = GUITools::txt(GUITools::child(*art_, "mcCurrent")))
        tf->setText(skill.isLearned() ? skill.description() : "");
    show("mcCurrent", skill.isLearned());
    // 6. The next rank, or the Back button centred at the last rank.
    show("mcNextLabel", !maxed);
    show("mcNext", !maxed);
    show("btnLearn", !maxed);
    if (maxed) show("mcCost", false);
    // The text describes the rank after the present one, so an unlearned skill at rank 0 shows
    // rank 1 here while mcCurrent stays hidden. At the last rank no further description is asked
    // for.
    if (auto tf = GUITools::txt(GUITools::child(*art_, "mcNext")))
        tf->setText(maxed ? "" : skill.description(skill.rank() + 1));
    if (auto back = GUITools::child(*art_, "btnBack")) {
        auto bg = GUITools::child(*art_, "mcBg");
        if (maxed && bg) {
            // Centred on the background, whatever the button's own origin.
            const double offset = back->x() - back->getBounds(art_.get()).x;
            back->setX(std::round((bg->width() - back->width()) / 2) + offset);
        } else {
            // Undoes the centring left by an earlier skill at its last rank.
            back->setX(backHomeX_);
        }
    }
}

bool SkillTooltip::learn() {
    // A local copy is needed because close() clears button_ before init() uses the button again.
    AGUISkill* button = button_;
    if (!button || !button->learnable()) return false;
    const Skill& skill = button->skill();
    // Read before the attempt, so the message gives the points that were there when Learn was
    // pressed.
    const long long left = button->tree().skills().pointsLeft();
    if (!button->learnRank()) {
        // Nothing was learned: the tooltip stays and tells why.
        std::string why =
            I18n::replaceFirst(I18n::tr(NO_POINTS_KEY, "Not enough skill points: $X needed, $Y left."), "$X",
                               std::to_string(skill.cost()));
        why = I18n::replaceFirst(why, "$Y", std::to_string(left));
        if (auto tf = GUITools::txt(GUITools::child(*art_, "mcRequirements"))) tf->setText(why);
        show("mcRequirements", true);
        return false;
    }
    // The order matters: learned_ runs while the tooltip is closed, then init() reads the skill
    // again and shows its new rank, cost and requirements.
    close();
    if (learned_) learned_();
    init(*button);
    return true;
}

void SkillTooltip::close() {
    if (picture_) {
        if (auto* p = picture_->parent()) p->removeChild(picture_.get());
        picture_.reset();
    }
    button_ = nullptr;
    // Detaching does not free the art: art_ still shares ownership, so init() can attach it again.
    if (art_)
        if (auto* p = art_->parent()) p->removeChild(art_.get());
}

void SkillTooltip::destroy() {
    close();
    learned_ = nullptr;
}

}  // namespace brast::skills::gui
