/*
 * Runs the skill screen: two trees over one shared SkillsData, a tooltip for the tapped skill, the
 * points left and the buttons that lead away. launch creates, opens and fills the screen. A tap on
 * a skill passes through the tree's callback to the tooltip, or learns ranks directly when the
 * roads ask for it. The way out goes through leave, which destroys the screen and then runs the
 * chosen road. Callbacks hold the screen weakly, so a late one finds it gone and does nothing.
 */
#include "brast/skills/gui/GUISkillTrees.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/skills/SkillsData.hpp"
#include "db/GlobalSQLData.hpp"
#include "i18n/I18n.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/gui/DragScrollControler.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::skills::gui {

using brast::gui::GUITools;
using i18n::I18n;

GUISkillTrees::GUISkillTrees() : AGUIScreen(SYMBOL) {}

GUISkillTrees::~GUISkillTrees() = default;

std::shared_ptr<GUISkillTrees> GUISkillTrees::launch(
    SkillsData& skills, int playerLevel, Roads roads,
    std::shared_ptr<platform::DisplayObjectContainer> container, int bannerHeight) {
    // init and listenClick call sharedFromThis(), so the screen has to be owned by a shared
    // pointer before init runs.
    auto screen = std::make_shared<GUISkillTrees>();
    screen->open(std::move(container));
    screen->init(skills, playerLevel, std::move(roads), bannerHeight);
    return screen;
}

void GUISkillTrees::listenClick(const std::shared_ptr<platform::DisplayObject>& target,
                                std::function<void()> act) {
    // A part that the art lacks, or the removed reset button, is simply not listened to.
    if (!target) return;
    std::weak_ptr<GUISkillTrees> w = std::static_pointer_cast<GUISkillTrees>(sharedFromThis());
    auto l = platform::makeListener([w, act = std::move(act)](platform::Event&) {
        if (auto p = w.lock(); p && !p->isDestroyed()) act();
    });
    tools::ListenerMgr::gI().addListenerReplace(target, platform::MouseEvent::CLICK, l, TAG);
    listeners_.push_back(std::move(l));
}

void GUISkillTrees::leave(const std::function<void()>& road) {
    // destroy() may release the last outside owner; this copy keeps the object alive until the
    // function returns. The road runs afterwards, so what it opens never overlaps a live skill
    // screen, and an empty road just closes.
    auto keep = sharedFromThis();
    destroy();
    if (road) road();
}

// Keeps only the address of skills, which must therefore outlive the screen. A banner 100 high
// moves the back button and the shop down by 20. The hint about walls appears at levels 4 to 6,
// while wallRebuild is still unlearned.
void GUISkillTrees::init(SkillsData& skills, int playerLevel, Roads roads, int bannerHeight) {
    skills_ = &skills;
    auto back = GUITools::childAs<platform::SimpleButton>(*this, "btnBack");
    auto shopBtn = GUITools::child(*this, "mcShop.btn");
    // 1. Room for the advertising banner.
    if (const int h = bannerHeight; h > 0)
        for (const char* n : {"btnBack", "mcShop"})
            if (auto o = GUITools::child(*this, n)) o->setY(o->y() + utils::Rounding::round(h * 0.2));
    // 2. Decorations take no taps.
    for (int i = 0; i < numChildren(); ++i)
        if (getChildAt(i)->name().rfind("instanc", 0) == 0) tools::Tools::disableMouseTree(*getChildAt(i));
    for (const char* n : {"mcPointsLeft", "mcShop.mcLabel"})
        if (auto o = GUITools::child(*this, n)) tools::Tools::disableMouseTree(*o);
    if (back) GUITools::labelButton(*back, I18n::tr("_BACK", "Back"));
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcShop.mcLabel")))
        tf->setText(I18n::tr("_SKILLS_GO_SHOP", "More points"));
    // 3. The tooltip, closed.
    std::weak_ptr<GUISkillTrees> w = std::static_pointer_cast<GUISkillTrees>(sharedFromThis());
    // The tooltip belongs to the screen, so a strong pointer in its callback would form a cycle
    // and neither would ever be freed.
    tooltip_ = std::make_unique<SkillTooltip>(
        GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcTooltip"), TAG, [w] {
            if (auto p = w.lock()) p->refreshPoints();
        });
    // 4. The developer's reset button.
    auto reset = GUITools::child(*this, "btnDevReset");
    // The button stays only in a developer build with a debug level above 1. Otherwise the local
    // pointer is emptied as well, so that listenClick skips it at the end.
    if (!(tools::GameConfig::debugLevel > 1 && db::GlobalSQLData::isDeveloperBuild())) {
        GUITools::destroyChild(reset);
        reset.reset();
    }
    // 5. The trees.
    const double layoutWidth =
        tools::system::ScreenInfo::designWidth > 0 ? tools::system::ScreenInfo::designWidth : 2048;
    // Both trees get a copy of this callback. The learnEveryRank flag is captured by value because
    // roads is gone once init returns.
    const auto onTap = [w, everyRank = roads.learnEveryRank](AGUISkill& button) {
        auto p = w.lock();
        if (!p || p->isDestroyed()) return;
        // The release that ends a scroll of the tree is no tap.
        if (auto* sc = button.tree().scroller(); sc && sc->hasDragged) return;
        if (!everyRank) {
            p->showTooltip(button);
            return;
        }
        // Up to the last rank, or until a rank cannot be paid.
        while (!button.skill().isMaxed() && button.learnRank()) {
        }
        // learnRank redraws the tree only; the text of the points left belongs to the screen.
        p->refreshPoints();
    };
    // Both trees work on the same record, so they draw on the same points left while each counts
    // its own points spent.
    tree0_ = std::make_unique<AGUISkillTree>(
        GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcTree0"), skills);
    tree1_ = std::make_unique<AGUISkillTree>(
        GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcTree1"), skills);
    // Sharing TAG as the listener group lets destroy() remove the taps of the trees along with
    // those of the screen.
    tree0_->init("attack", onTap, TAG, layoutWidth);
    tree1_->init("logistics", onTap, TAG, layoutWidth);
    // 6. The hint toward the walls' rebuild.
    if (playerLevel >= 4 && playerLevel <= 6)
        if (Skill* s = skills.skill("wallRebuild"); s && !s->isLearned())
            brast::gui::PopupYesNo::notice(
                I18n::replaceFirst(I18n::tr(HINT_KEY, "Learn $X to keep your walls standing!"), "$X",
                                   I18n::tr("_SKILL_WALLREBUILD", "Rebuild")));
    // 7. Points left, and the roads.
    refreshPoints();
    // Capturing this is enough here because listenClick locks its weak pointer before it runs the
    // action.
    listenClick(back, [this, road = roads.back] { leave(road); });
    listenClick(shopBtn, [this, road = roads.shop] { leave(road); });
    listenClick(reset, [this, road = roads.reset] { leave(road); });
}

std::string GUISkillTrees::pointsLeftText() const {
    auto tf = GUITools::txt(GUITools::child(*this, "mcPointsLeft"));
    return tf ? tf->text() : std::string();
}

void GUISkillTrees::refreshPoints() {
    // Nothing to show until init has stored the skills.
    if (!skills_) return;
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcPointsLeft")))
        tf->setText(I18n::replaceFirst(I18n::tr("_SKILLGEN_POINTS_LEFT", "Skill points left: $X"), "$X",
                                       std::to_string(skills_->pointsLeft())));
}

void GUISkillTrees::showTooltip(AGUISkill& button) {
    if (!tooltip_) return;
    // Closed first, so a tap on another skill replaces the one shown.
    tooltip_->close();
    tooltip_->init(button);
}

void GUISkillTrees::destroy() {
    // Makes a second call harmless, for instance when the owner destroys a screen that leave has
    // already closed.
    if (isDestroyed()) return;
    // Listeners go first, so no tap can reach parts being taken down. The tooltip follows before
    // the trees, because it was given a button that a tree owns, and the base class comes last.
    tools::ListenerMgr::gI().destroyGroup(TAG);
    listeners_.clear();
    if (tooltip_) tooltip_->destroy();
    if (tree0_) tree0_->destroy();
    if (tree1_) tree1_->destroy();
    AGUIScreen::destroy();
}

}  // namespace brast::skills::gui
