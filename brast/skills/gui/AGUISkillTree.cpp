/*
 * Turns the art of one tree into working buttons and arrows, then makes its content scroll. init
 * reads the clip names, derives tiers from the buttons' heights, joins the arrows to their targets
 * and sets up the scroller, in that order because each step uses the one before. Afterwards
 * refreshAll redraws everything from the ranks held by the skills. Buttons and arrows point at
 * each other without owning, so the tree keeps both and drops them together; the SkillsData must
 * outlive it.
 */
#include "brast/skills/gui/AGUISkillTree.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "brast/gui/GUITools.hpp"
#include "brast/skills/SkillTiers.hpp"
#include "brast/skills/SkillsData.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/Stage.hpp"
#include "tools/Assert.hpp"
#include "tools/Tools.hpp"
#include "tools/gui/DragScrollControler.hpp"

namespace brast::skills::gui {

using brast::gui::GUITools;

namespace {
constexpr const char* kArrowPrefix = "arrow_";
}

AGUISkillTree::AGUISkillTree(std::shared_ptr<platform::DisplayObjectContainer> art, SkillsData& skills)
    : art_(std::move(art)), skills_(skills) {}

AGUISkillTree::~AGUISkillTree() {
    destroy();
}

void AGUISkillTree::init(const std::string& treeName, std::function<void(AGUISkill&)> onTap,
                         const std::string& listenerGroup, double layoutWidth) {
    name_ = treeName;
    std::string upper = treeName;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // "attack" looks up "_SKILLTREE_ATTACK", with the plain tree name as the fallback text.
    title_ = i18n::I18n::tr(TITLE_PREFIX + upper, treeName);
    if (!art_) return;
    if (auto title = GUITools::child(*art_, "mcTitle")) {
        tools::Tools::disableMouseTree(*title);
        if (auto tf = GUITools::txt(title)) tf->setText(title_);
    }
    if (auto pts = GUITools::child(*art_, "mcPoints")) tools::Tools::disableMouseTree(*pts);
    auto content = GUITools::childAs<platform::DisplayObjectContainer>(*art_, "mcContent");
    if (!content) {
        tools::Assert::raise("AGUISkillTree::init the tree " + treeName + " has no mcContent", 1);
        return;
    }
    // 1. Arrows and buttons of the content.
    std::vector<std::shared_ptr<platform::MovieClip>> clips;
    for (int i = 0; i < content->numChildren(); ++i) {
        auto clip = std::dynamic_pointer_cast<platform::MovieClip>(content->getChildAt(i));
        if (!clip) continue;
        const std::string& n = clip->name();
        // Names decide what a clip is: "arrow_startGold" is stored under "startGold", and a
        // skill's name makes a button. Unnamed clips and names starting with "instanc" are passed
        // over as decoration; other names raise an assertion.
        if (n.rfind(kArrowPrefix, 0) == 0)
            arrows_.emplace_back(n.substr(std::string(kArrowPrefix).size()),
                                 std::make_unique<AGUISkillLinkedArrow>(clip));
        else if (Skill* s = skills_.skill(n))
            buttons_.push_back(std::make_unique<AGUISkill>(clip, *s, *this));
        else if (!n.empty() && n.rfind("instanc", 0) != 0)
            tools::Assert::raise("AGUISkillTree::init the skills hold no " + n, 1);
    }
    // 2. Rows by vertical position.
    std::stable_sort(buttons_.begin(), buttons_.end(),
                     [](const auto& a, const auto& b) { return a->clip()->y() < b->clip()->y(); });
    std::vector<double> ys;
    for (const auto& b : buttons_) ys.push_back(b->clip()->y());
    // The tiers come back in the order of ys, which is the order of buttons_, so index i means the
    // same button in both.
    const std::vector<int> tiers = SkillTiers::fromPositions(ys);
    // Runs only once all buttons exist, since each init refreshes its button with pointsSpent(), a
    // sum over the full list.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->init(tiers[i], arrowOf(buttons_[i]->skill().name()), onTap, listenerGroup);
    // 3. Targets of the arrows.
    for (const auto& [from, arrow] : arrows_) {
        // Only targets with a button in this tree are taken: the arrow of "startGold" gets the
        // button of "plunder".
        std::vector<AGUISkill*> to;
        for (const auto& [a, b] : SkillsData::PREREQUISITES())
            if (a == from)
                if (AGUISkill* t = skillByName(b)) to.push_back(t);
        if (to.empty()) tools::Assert::raise("AGUISkillTree::init no skill follows the arrow of " + from, 1);
        // Waits until every button's init has called setFrom, so the requirement texts can name
        // their source.
        arrow->setTo(std::move(to));
    }
    refreshAll();
    // 4. The content scrolls up and down inside the mask.
    auto mask = GUITools::child(*art_, "mcMask");
    // Without a mask the tree still works but does not scroll, and scroller() stays null.
    if (!mask) return;
    if (auto* stage = art_->stage()) {
        const auto b = mask->getBounds(stage);
        // How far the mask reaches below the stage, in stage pixels. A mask at y 100 and 1500 high
        // on a stage of 1536 exceeds it by 64; if its own height is 3000, the scale is 0.5 and 128
        // of its units are cut.
        const double excess = b.y + b.height - stage->stageHeight();
        if (excess > 0) {
            // The excess in the mask's own units (the root's vertical scale).
            const double sy = mask->height() > 0 ? b.height / mask->height() : 1;
            mask->setHeight(std::max(1.0, mask->height() - excess / (sy > 0 ? sy : 1)));
        }
    }
    // Margins and drag threshold are given for a layout 2048 wide: at 1024 the bottom margin is 45
    // and the threshold 10.
    const double s = layoutWidth / 2048.0;
    scroller_ =
        std::make_shared<tools::gui::DragScrollControler>(content, mask, nullptr, listenerGroup, false, true);
    scroller_->friction = 0.96;
    scroller_->marginLeft = scroller_->marginRight = 0;
    scroller_->marginTop = 0;
    scroller_->marginBottom = static_cast<int>(std::round((50 + 40) * s));
    scroller_->dragThreshold = static_cast<int>(std::ceil(20 * s));
    // The content keeps its place in the tree: its limits count from where it stands.
    scroller_->offsetWithCurrentX = scroller_->offsetWithCurrentY = true;
    content->setMask(mask);
    scroller_->activate(false);
}

void AGUISkillTree::refreshAll() {
    // Summed once and handed to every button and arrow, which would otherwise each add up the tree
    // again. Buttons skip their arrows here because the second loop updates each arrow once.
    const long long spent = pointsSpent();
    for (const auto& b : buttons_) b->refreshDisplay(false, spent);
    for (const auto& [from, arrow] : arrows_) arrow->updateFrame(spent);
    if (art_)
        if (auto tf = GUITools::txt(GUITools::child(*art_, "mcPoints.mcLabel")))
            tf->setText(std::to_string(spent));
}

long long AGUISkillTree::pointsSpent() const {
    long long spent = 0;
    // Counts the buttons of this tree, not the whole record: rank 3 at cost 2 and rank 1 at cost 1
    // make 7. With no buttons the sum is 0.
    for (const auto& b : buttons_) spent += b->skill().rank() * b->skill().cost();
    return spent;
}

AGUISkill* AGUISkillTree::skillByName(const std::string& name) const {
    for (const auto& b : buttons_)
        if (b->skill().name() == name) return b.get();
    return nullptr;
}

AGUISkillLinkedArrow* AGUISkillTree::arrowOf(const std::string& name) const {
    for (const auto& [from, arrow] : arrows_)
        if (from == name) return arrow.get();
    return nullptr;
}

// May be called again: the screen calls it on closing and the destructor repeats it on emptied
// members. Pointers from skillByName, arrowOf and scroller() end here.
void AGUISkillTree::destroy() {
    if (scroller_) {
        scroller_->destroy();
        scroller_.reset();
    }
    arrows_.clear();
    buttons_.clear();
}

}  // namespace brast::skills::gui
