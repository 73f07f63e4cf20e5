/*
 * Runs a map's lessons: build limits, popups, a shade over the action bar with holes in it, and
 * pointers on cells, all chosen by map name, step and sub-step. startMap resets the state and
 * fills the unlocks; showStep clears what the step before drew and draws the next. Placing a
 * building on the target cell or tapping one when asked leads to the next sub-step, while
 * onNextWave raises the step. What a step draws is kept in shade_ and stepObjects_ for
 * destroyStep, whereas the start hint and the speed pointer outlast steps and go with the game.
 */
#include "brast/gui/TutorialMgr.hpp"

#include <cmath>

#include "brast/game/AGameContent.hpp"
#include "brast/game/DevOptions.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerButton.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/gui/GUITutorialPointer.hpp"
#include "brast/gui/GUIUpgradeBtn.hpp"
#include "brast/gui/PopupTutoArcher.hpp"
#include "brast/gui/PopupTutoBaseShooter.hpp"
#include "brast/gui/PopupTutoFootman.hpp"
#include "brast/gui/PopupTutoHint.hpp"
#include "brast/gui/PopupTutoInfo.hpp"
#include "brast/gui/PopupTutoMage.hpp"
#include "brast/gui/PopupTutoTip.hpp"
#include "brast/gui/PopupTutoWall.hpp"
#include "brast/gui/TipsSetting.hpp"
#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/rules/SpritesData.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/events/Event.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "tools/gui/TutorialSpotlight.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using i18n::I18n;
using lvld::AMapContainer;
using lvld::GridPoint;
using platform::DisplayObject;
using platform::DisplayObjectContainer;

namespace {

constexpr const char* DESTROY_CURRENT_GAME = "DESTROY_CURRENT_GAME";

// Gives each manager its own listener group, "TutorialMgr#1", "TutorialMgr#2" and so on, so that
// destroying one does not remove the listeners of its successor.
int nextSerial() {
    static int serial = 0;
    return ++serial;
}

// setLimit indexes this by Button, so the order has to follow that enum.
const char* const kButtonClass[4] = {"TowerFootman1", "TowerArcher1", "TowerMage1", "Wall1"};

// The start-of-map hints: map, picture, title key, text key.
struct StartHint {
    const char* map;
    const char* picture;
    const char* title;
    const char* text;
};
// openStartHint takes the first entry whose map matches. Several maps share a picture and differ
// only in their texts: Map_1 and Map_2 both show "PopupTutoFootman3b".
constexpr StartHint kStartHints[] = {
    {"Map_6", "PopupTutoUpgradesLvl2", "_POPUP_UPGRADE_LVL2_TITLE", "_POPUP_UPGRADE_LVL2_TEXT"},
    {"Map_13", "PopupTutoSuperBaliste", "_POPUP_SUPERBALISTE_TITLE", "_POPUP_SUPERBALISTE_TEXT"},
    {"Map_1", "PopupTutoFootman3b", "_POPUP_FOOTMAN3B_TITLE", "_POPUP_FOOTMAN3B_TEXT"},
    {"Map_7", "PopupTutoArcher3b", "_POPUP_ARCHER3B_TITLE", "_POPUP_ARCHER3B_TEXT"},
    {"Map_15", "PopupTutoMage3b", "_POPUP_MAGE3B_TITLE", "_POPUP_MAGE3B_TEXT"},
    {"Map_34", "PopupTutoWall3b", "_POPUP_WALL3B_TITLE", "_POPUP_WALL3B_TEXT"},
    {"Map_2", "PopupTutoFootman3b", "_POPUP_FOOTMAN4B_TITLE", "_POPUP_FOOTMAN4B_TEXT"},
    {"Map_33", "PopupTutoArcher3b", "_POPUP_ARCHER4B_TITLE", "_POPUP_ARCHER4B_TEXT"},
    {"Map_12", "PopupTutoMage3b", "_POPUP_MAGE4B_TITLE", "_POPUP_MAGE4B_TEXT"},
    {"Map_4", "PopupTutoWall3b", "_POPUP_WALL4B_TITLE", "_POPUP_WALL4B_TEXT"},
    {"Map_5", "PopupTutoArcher3a", "_POPUP_ARCHER3A_TITLE", "_POPUP_ARCHER3A_TEXT"},
    {"Map_22", "PopupTutoFootman3a", "_POPUP_FOOTMAN3A_TITLE", "_POPUP_FOOTMAN3A_TEXT"},
    {"Map_29", "PopupTutoMage3a", "_POPUP_MAGE3A_TITLE", "_POPUP_MAGE3A_TEXT"},
    {"Map_16", "PopupTutoWall3a", "_POPUP_WALL3A_TITLE", "_POPUP_WALL3A_TEXT"},
    {"Map_10", "PopupTutoWall3a", "_POPUP_WALL4A_TITLE", "_POPUP_WALL4A_TEXT"},
    {"Map_14", "PopupTutoArcher3a", "_POPUP_ARCHER4A_TITLE", "_POPUP_ARCHER4A_TEXT"},
    {"Map_44", "PopupTutoFootman3a", "_POPUP_FOOTMAN4A_TITLE", "_POPUP_FOOTMAN4A_TEXT"},
    {"Map_45", "PopupTutoMage3a", "_POPUP_MAGE4A_TITLE", "_POPUP_MAGE4A_TEXT"},
};

// These are the maps that showStep has a run method for; a name added here needs a branch there
// too.
bool guided(const std::string& map) {
    return map == "Map_19" || map == "Map_58" || map == "Map_6" || map == "Map_1";
}

std::shared_ptr<DisplayObject> makePointer() {
    return std::make_shared<GUITutorialPointer>();
}

// The shade's calls take shared pointers while the bar, the map and the menu button come as raw
// ones. Null stays null.
std::shared_ptr<DisplayObject> shared(DisplayObject* o) {
    return o ? o->sharedFromThis() : nullptr;
}

}  // namespace

// Listens on the global bus, which does not belong to this object, so the destructor has to remove
// the group before the captured this goes away.
TutorialMgr::TutorialMgr() : group_("TutorialMgr#" + std::to_string(nextSerial())) {
    onGameGone_ = platform::makeListener([this](platform::Event&) { onGameGone(); });
    tools::ListenerMgr::gI().addListener(tools::GlobalEventBus::gI(), DESTROY_CURRENT_GAME, onGameGone_,
                                         group_);
}

TutorialMgr::~TutorialMgr() {
    tools::ListenerMgr::gI().destroyGroup(group_);
}

// The match query may be unset, and that counts as single player.
bool TutorialMgr::multiplayer() const {
    const auto& match = game::GameLinks::get().hasCurrentMatch;
    return match && match();
}

void TutorialMgr::onGameGone() {
    destroyStep();
    // The start hint closes with the game without telling: the flag goes with it, so that a restarted
    // map shows its monster level notice.
    isStartHintShowing_ = false;
    startHint_.reset();
    if (speedPointer_) {
        // The frame listener goes before its target is destroyed, and the removal needs the same
        // listener object that showSpeedX2 stored.
        tools::ListenerMgr::gI().removeListener(speedPointer_, platform::Event::ENTER_FRAME, onSpeedFrame_,
                                                group_);
        tools::Tools::destroyDO(speedPointer_);
        speedPointer_.reset();
    }
}

// ---------------------------------------------------------------- map start

void TutorialMgr::startMap(const std::string& mapClassPath) {
    destroyStep();
    // Keeps what follows the last dot or colon: "a.b::Map_19" gives "Map_19", and a bare "Map_19"
    // stays whole. All later choices compare this short name.
    const auto dot = mapClassPath.find_last_of(".:");
    mapName_ = dot == std::string::npos ? mapClassPath : mapClassPath.substr(dot + 1);
    cells_.clear();
    targetCell_.reset();
    // -1 means that no step has been shown; showStep sets both numbers.
    step_ = subStep_ = -1;
    isGuidedMap_ = isTowerMenuStep_ = isWaitingForBuildingTap_ = false;
    placedOnTarget_ = false;
    const bool match = multiplayer();
    // A match has no lessons, even on a map from the guided list.
    isGuidedMap_ = !match && guided(mapName_);
    const bool developer = tools::GameConfig::cheats && tools::GameConfig::debugLevel >= 3 &&
                           game::DevOptions::ofRunningMap().BUILD_ANYTHING;
    // A match and the developer's build option are passed on as one flag, so both get the same
    // unlocks.
    unlocks_.fillFor(mapName_, match || developer);
    if (!match) openStartHint();
}

void TutorialMgr::openStartHint() {
    // Raised before the popup opens, so it already holds while initTuto runs, and lowered again
    // below when the map has no hint.
    isStartHintShowing_ = true;
    for (const auto& h : kStartHints) {
        if (mapName_ != h.map) continue;
        auto popup = std::make_shared<PopupTutoHint>(std::string(h.picture));
        startHint_ = popup;
        popup->initTuto(
            I18n::tr(h.text), [this] { onStartMapHintClosed(); }, nullptr, I18n::tr(h.title));
        return;
    }
    isStartHintShowing_ = false;
}

void TutorialMgr::onStartMapHintClosed() {
    // The state is cleared before the game is told, so the game already finds no hint showing when
    // it reacts.
    isStartHintShowing_ = false;
    startHint_.reset();
    if (auto* game = game::AGameContent::getCurrent()) game->onStartMapHintClosed();
}

// Cells may arrive in any order: index 4 arriving first grows the list to five entries. A repeated
// index replaces the earlier cell, and a negative one is ignored.
void TutorialMgr::registerTutorialCell(int column, int row, int index) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= cells_.size()) cells_.resize(static_cast<std::size_t>(index) + 1);
    cells_[static_cast<std::size_t>(index)] = GridPoint{column, row};
}

// Gives nothing for an index past the registered cells, which makes cellPointer and the callers in
// the run methods draw no pointer.
std::optional<GridPoint> TutorialMgr::tutorialCell(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= cells_.size()) return std::nullopt;
    return cells_[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- steps

void TutorialMgr::destroyStep() {
    // Removes what is drawn and the conditions for going on, but leaves the step numbers and build
    // limits, because later sub-steps rely on limits set by earlier ones.
    if (shade_) shade_->destroy();
    shade_.reset();
    // The objects sit in different parents, the map and the ground, so they are destroyed one by
    // one from this list.
    for (const auto& o : stepObjects_) tools::Tools::destroyDO(o);
    stepObjects_.clear();
    targetCell_.reset();
    isTowerMenuStep_ = false;
    isWaitingForBuildingTap_ = false;
    placedOnTarget_ = false;
}

// The numbers are stored before the run methods, which read them to pick their branch. In a match
// they are still stored, but nothing is drawn.
void TutorialMgr::showStep(int step, int subStep) {
    destroyStep();
    step_ = step;
    subStep_ = subStep;
    if (multiplayer()) return;
    if (isGuidedMap_) {
        if (mapName_ == "Map_19") runMap19();
        if (mapName_ == "Map_58") runMap58();
        if (mapName_ == "Map_6") runMap6();
        if (mapName_ == "Map_1") runMap1();
    }
    // Tied to sub-step 0 so that a tip opens once in a step and not again at each sub-step.
    if (subStep == 0) hintsAndTips();
    // Comes after the run methods since they create the shade; without a shade there is nothing to
    // cut holes into.
    if (shade_) menuAndSpeedRegions();
}

// Past the last sub-step no branch draws anything, so the call just clears the previous drawing.
void TutorialMgr::nextSubStep() {
    showStep(step_, subStep_ + 1);
}

void TutorialMgr::onNextWave(int waveIndex) {
    (void)waveIndex;
    if (!isGuidedMap_) return;
    destroyStep();
    // The step is counted here by one and not taken from the wave index. The sub-step keeps its
    // value until showStep sets it.
    ++step_;
    // On these two maps steps 1 to 3 begin with a shade over the bar that leaves only the menu and
    // speed holes, with no popup.
    if ((mapName_ == "Map_19" || mapName_ == "Map_58") && step_ < 4) {
        if (makeShade(false)) menuAndSpeedRegions();
        // A pure pointer: without a mark, and not a target, so building there does not move the
        // lesson on.
        if (mapName_ == "Map_19" && step_ == 3) cellPointer(3, false, false);
    }
}

void TutorialMgr::buildingPlaced(int column, int row) {
    // Only notes the hit; barBackIn moves on later, because the next sub-step cuts its holes
    // around the bar's buttons. A building placed elsewhere leaves the lesson where it is.
    if (isGuidedMap_ && targetCell_ && targetCell_->x == column && targetCell_->y == row)
        placedOnTarget_ = true;
}

// Clearing the flag first makes one placement count for one sub-step, however often the bar comes
// back.
void TutorialMgr::barBackIn() {
    if (!placedOnTarget_) return;
    placedOnTarget_ = false;
    nextSubStep();
}

// Taps are ignored unless the current sub-step asked for one through isWaitingForBuildingTap_.
void TutorialMgr::buildingTapped() {
    if (isGuidedMap_ && isWaitingForBuildingTap_) nextSubStep();
}

// Steps 0 and 1 each go from placing Footmen to the next-wave button: one on cell 0, then two on
// cells 1 and 2. Step 2 points straight at the next wave, and step 3 opens the Footman again with
// no shade.
void TutorialMgr::runMap19() {
    const int s = step_, k = subStep_;
    // Off in steps 0 and 1, on in steps 2 and 3. It is sent again at each sub-step, and from step
    // 4 on it is left alone.
    if (s <= 3) switchBaseShooters(s >= 2);
    if (s == 0 && k == 0) {
        makeShade(true);
        spellSwitchBlocker(true);
        setLimit(FOOTMAN, 1);
        open(std::make_shared<PopupTutoFootman>(), "_TUTO1A_TITLE", "_TUTO1A_TEXT");
        if (auto* b = bar()) circleOn(b->towerButtons()[FOOTMAN], true);
        cellPointer(0, true, true);
    } else if (s == 0 && k == 1) {
        makeShade(true);
        // The Footman is closed again once it is placed, which leaves the next-wave button as the
        // thing to press.
        setLimit(FOOTMAN, 0);
        if (auto* b = bar()) rectOn(b->btnNextWave(), true);
    } else if (s == 1 && (k == 0 || k == 1)) {
        makeShade(false);
        // Sub-step 1 opens no popup and keeps the limit of 1 set by sub-step 0.
        if (k == 0) {
            setLimit(FOOTMAN, 1);
            open(std::make_shared<PopupTutoFootman>(), "_TUTO2A_TITLE", "_TUTO2A_TEXT");
        }
        if (auto* b = bar()) circleOn(b->towerButtons()[FOOTMAN], true);
        cellPointer(k == 0 ? 1 : 2, true, true);
    } else if (s == 1 && k == 2) {
        makeShade(false);
        setLimit(FOOTMAN, 0);
        if (auto* b = bar()) rectOn(b->btnNextWave(), true);
    } else if (s == 2 && k == 0) {
        makeShade(false);
        setLimit(FOOTMAN, 0);
        open(std::make_shared<PopupTutoBaseShooter>(), "_TUTO3A_TITLE", "_TUTO3A_TEXT");
        if (auto* b = bar()) rectOn(b->btnNextWave(), true);
    } else if (s == 3 && k == 0) {
        setLimit(FOOTMAN, 1);
        open(std::make_shared<PopupTutoInfo>(), "_TUTO4A_TITLE", "_TUTO4A_TEXT");
    }
    // The limits above only change the stored unlocks; the button shows them after this call.
    refresh({FOOTMAN});
}

// Teaches walls in steps 0 and 1, two in each, then two archers in step 2 and a mage in step 3.
// Each new building is unlocked when its turn comes and closed again before the next wave, except
// the mage, which leads straight to free building.
void TutorialMgr::runMap58() {
    const int s = step_, k = subStep_;
    // Both helpers cut holes into the current shade, so makeShade has to run before them;
    // otherwise no hole appears.
    const auto nextWave = [this] {
        if (auto* b = bar()) rectOn(b->btnNextWave(), true);
    };
    const auto wallOn = [this](int cell) {
        if (auto* b = bar()) circleOn(b->towerButtons()[WALL], true);
        cellPointer(cell, true, true);
    };
    if (s == 0 && k == 0) {
        makeShade(true);
        spellSwitchBlocker(true);
        setLimit(ARCHER, 0);
        setLimit(MAGE, 0);
        setLimit(FOOTMAN, 0);
        // The Footman is refreshed on the spot because the refresh at the end of the method covers
        // only the other three buttons.
        refresh({FOOTMAN});
        setLimit(WALL, 1);
        open(std::make_shared<PopupTutoWall>(), "_TUTOB1A_TITLE", "_TUTOB1A_TEXT");
        wallOn(0);
    } else if (s == 0 && k == 1) {
        makeShade(true);
        wallOn(1);
    } else if (s == 0 && k == 2) {
        makeShade(true);
        setLimit(WALL, 0);
        nextWave();
    } else if (s == 1 && k == 0) {
        makeShade(false);
        setLimit(WALL, 1);
        open(std::make_shared<PopupTutoWall>(), "_TUTOB2A_TITLE", "_TUTOB2A_TEXT");
        wallOn(2);
    } else if (s == 1 && k == 1) {
        makeShade(false);
        wallOn(3);
    } else if (s == 1 && k == 2) {
        makeShade(false);
        setLimit(WALL, 0);
        nextWave();
    } else if (s == 2 && (k == 0 || k == 1)) {
        makeShade(false);
        // Sub-step 1 places a second archer under the same limit, so nothing has to be set again.
        if (k == 0) setLimit(ARCHER, 1);
        open(std::make_shared<PopupTutoArcher>(), k == 0 ? "_TUTOB3A_TITLE" : "_TUTOB3B_TITLE",
             k == 0 ? "_TUTOB3A_TEXT" : "_TUTOB3B_TEXT");
        if (auto* b = bar()) circleOn(b->towerButtons()[ARCHER], true);
        cellPointer(k == 0 ? 4 : 5, true, true);
    } else if (s == 2 && k == 2) {
        makeShade(false);
        setLimit(ARCHER, 0);
        nextWave();
    } else if (s == 3 && k == 0) {
        makeShade(false);
        setLimit(MAGE, 1);
        open(std::make_shared<PopupTutoMage>(), "_TUTOB4A_TITLE", "_TUTOB4A_TEXT");
        if (auto* b = bar()) circleOn(b->towerButtons()[MAGE], true);
        cellPointer(6, true, true);
    } else if (s == 3 && k == 1) {
        // The end of the lesson: with the mage at 1 since the sub-step before, all four buildings
        // are now at 1, the spell switch blocker goes, and no shade is made.
        setLimit(FOOTMAN, 1);
        refresh({FOOTMAN});
        setLimit(WALL, 1);
        setLimit(ARCHER, 1);
        spellSwitchBlocker(false);
        open(std::make_shared<PopupTutoInfo>(), "_TUTOB4B_TITLE", "_TUTOB4B_TEXT");
    } else if ((s == 4 || s == 5) && k == 0) {
        open(std::make_shared<PopupTutoInfo>(), s == 4 ? "_TUTOB5A_TITLE" : "_TUTOB6A_TITLE",
             s == 4 ? "_TUTOB5A_TEXT" : "_TUTOB6A_TEXT");
    }
    refresh({ARCHER, MAGE, WALL});
}

void TutorialMgr::runMap6() {
    if (step_ != 0) return;
    switch (subStep_) {
        case 0:
            makeShade(true);
            setLimit(ARCHER, 0);
            // The Footman may reach level 2 from the start, as the upgrade comes two sub-steps
            // later.
            setLimit(FOOTMAN, 2);
            setLimit(MAGE, 0);
            setLimit(WALL, 0);
            refresh({FOOTMAN, ARCHER, MAGE, WALL});
            if (auto* b = bar()) circleOn(b->towerButtons()[FOOTMAN], true);
            cellPointer(0, true, true);
            break;
        case 1:
            makeShade(true);
            // The Footman button shows unavailable while the upgrade is taught; its level 2 stays open.
            setLimit(FOOTMAN, 0);
            refresh({FOOTMAN});
            setLimit(FOOTMAN, 2);
            if (const auto cell = tutorialCell(0)) cellRegion(*cell);
            isWaitingForBuildingTap_ = true;
            break;
        case 2:
            makeShade(true);
            // Marks that the lesson waits for a choice in the tower menu; destroyStep clears the
            // mark with the step.
            isTowerMenuStep_ = true;
            menuChoiceRegion(0);
            break;
        case 3:
            for (Button b : {FOOTMAN, ARCHER, MAGE, WALL}) setLimit(b, 2);
            refresh({FOOTMAN, ARCHER, MAGE, WALL});
            open(std::make_shared<PopupTutoHint>(std::string("PopupTutoUpgradesLvl2")), "_TUTOC1A_TITLE",
                 "_TUTOC1A_TEXT");
            break;
        default:
            break;
    }
}

void TutorialMgr::runMap1() {
    if (step_ != 0) return;
    const auto footman = secondFootmanCell();
    // Without its Footman the map teaches nothing: the player goes straight to free play.
    const int k = footman ? subStep_ : std::max(subStep_, 4);
    switch (k) {
        case 0:
            makeShade(true);
            setLimit(ARCHER, 0);
            // Same order as on Map_6: the button is refreshed at 0, and the limit then goes to 2
            // so that the standing Footman can be upgraded.
            setLimit(FOOTMAN, 0);
            refresh({FOOTMAN});
            setLimit(FOOTMAN, 2);
            setLimit(MAGE, 0);
            setLimit(WALL, 0);
            refresh({ARCHER, MAGE, WALL});
            cellRegion(*footman);
            isWaitingForBuildingTap_ = true;
            break;
        case 1:
        case 3:
            makeShade(true);
            isTowerMenuStep_ = true;
            // Sub-step 1 points at the first choice shown in the menu and sub-step 3 at the
            // second; between them the player taps the same building again.
            menuChoiceRegion(k == 1 ? 0 : 1);
            break;
        case 2:
            makeShade(true);
            cellRegion(*footman);
            isWaitingForBuildingTap_ = true;
            break;
        case 4:
            // Stores the jump, so that the next sub-step is 5. Left at 0, it would lead to 1, and
            // that would open this popup a second time.
            if (subStep_ != k) subStep_ = k;
            for (Button b : {FOOTMAN, ARCHER, MAGE, WALL}) setLimit(b, 2);
            refresh({FOOTMAN, ARCHER, MAGE, WALL});
            open(std::make_shared<PopupTutoHint>(std::string("PopupTutoFootman3b")), "_TUTOD1A_TITLE",
                 "_TUTOD1A_TEXT");
            break;
        default:
            break;
    }
}

// Goes through the current player's sprites in their stored order and returns the cell of the
// second match. With no level, no player or fewer than two such Footmen it gives nothing, and
// runMap1 then skips the lesson.
std::optional<GridPoint> TutorialMgr::secondFootmanCell() const {
    auto* clock = lvld::ALvlD::getCurrent();
    const auto player = clock ? clock->currentPlayer() : nullptr;
    if (!player) return std::nullopt;
    int seen = 0;
    for (const auto& sprite : player->sprites()) {
        const auto* building = dynamic_cast<const lvld::sprites::ACellSprite*>(sprite.get());
        // The null test comes first: it also stops an empty sprite pointer before className is
        // called on it.
        if (!building || sprite->className() != rules::SpritesData::className("TowerFootman1")) continue;
        if (++seen == 2) return GridPoint{building->cellI(), building->cellJ()};
    }
    return std::nullopt;
}

// Opens at most one popup, chosen by map and step. It works on unguided maps too, since showStep
// calls it outside the guided branch.
void TutorialMgr::hintsAndTips() {
    struct Tip {
        const char* map;
        int step;
        // True for the entries that the player's tips setting can silence; the others open
        // regardless.
        bool needsTips;
        bool hint;
        bool checkBox;
        const char* picture;
        const char* title;
        const char* text;
    };
    // The entries for Map_6 and Map_1 use steps 3 and 5, where those maps' run methods draw
    // nothing, so two popups do not meet.
    static constexpr Tip tips[] = {
        {"Map_6", 3, true, false, true, "PopupTutoStratPos1", "_POPUP_STRATPOS1_TITLE",
         "_POPUP_STRATPOS1_TEXT"},
        {"Map_1", 5, true, true, false, "PopupTutoArmors", "_POPUP_ARMORS_TITLE", "_POPUP_ARMORS_TEXT"},
        {"Map_13", 2, false, true, false, "PopupTutoSpeedX2", "_POPUP_SPEEDX2_TITLE", "_POPUP_SPEEDX2_TEXT"},
        {"Map_33", 1, false, false, false, "PopupInfoShowPath", "_POPUP_SHOWPATHFIRSTTIME_TITLE",
         "_POPUP_SHOWPATHFIRSTTIME_TEXT"},
        {"Map_7", 9, true, false, true, "PopupTutoStratPoison", "_POPUP_STRATPOISON_TITLE",
         "_POPUP_STRATPOISON_TEXT"},
        {"Map_15", 9, true, false, true, "PopupTutoStratMageRed", "_POPUP_STRATMAGERED_TITLE",
         "_POPUP_STRATMAGERED_TEXT"},
        {"Map_10", 1, true, false, true, "PopupInfoShowPath", "_POPUP_SHOWPATH_TITLE",
         "_POPUP_SHOWPATH_TEXT"},
    };
    for (const auto& t : tips) {
        if (mapName_ != t.map || step_ != t.step) continue;
        // Returning is enough, because no map has a second entry in the table.
        if (t.needsTips && !TipsSetting::on()) return;
        std::shared_ptr<PopupTuto> popup;
        if (t.hint)
            popup = std::make_shared<PopupTutoHint>(std::string(t.picture));
        else
            popup = std::make_shared<PopupTutoTip>(std::string(t.picture));
        if (!t.checkBox) popup->destroyTipCheckBox();
        std::string text = I18n::tr(t.text);
        if (mapName_ == "Map_33") text = I18n::replaceFirst(text, "$X", "10");
        std::function<void()> closed;
        // The speed pointer waits until the popup is closed.
        if (mapName_ == "Map_13") closed = [this] { showSpeedX2(); };
        // Kept so that leaveLesson can dismiss the popup if it is still there.
        popup_ = popup;
        popup->initTuto(text, closed, nullptr, I18n::tr(t.title));
        return;
    }
}

void TutorialMgr::open(const std::shared_ptr<APopup>& popup, const std::string& titleKey,
                       const std::string& textKey, std::function<void()> onClosed) {
    // A popup that is not a PopupTuto is dropped without opening, and popup_ keeps its earlier
    // value.
    auto tuto = std::dynamic_pointer_cast<PopupTuto>(popup);
    if (!tuto) return;
    popup_ = popup;
    tuto->initTuto(I18n::tr(textKey), std::move(onClosed), nullptr, I18n::tr(titleKey));
}

// ---------------------------------------------------------------- shade and regions

GUIActionBar* TutorialMgr::bar() const {
    // Null without a HUD, and also when the HUD's action bar is of another class, so each caller
    // tests the result.
    auto* hud = GUIIngame::gI();
    return hud ? dynamic_cast<GUIActionBar*>(hud->actionBar().get()) : nullptr;
}

// A partial shade is given the bar's bounds in its parent's coordinates, hence the need for a
// parent; a full one gets no rectangle. The result replaces shade_, so destroyStep should have
// released the earlier one. False means that no shade was made.
bool TutorialMgr::makeShade(bool full) {
    auto* b = bar();
    if (!b || !b->parent()) return false;
    const auto barObject = shared(b);
    std::optional<platform::Rectangle> rect;
    if (!full) rect = b->getBounds(b->parent());
    shade_ = tools::gui::TutorialSpotlight::create(barObject, false, true, rect);
    return true;
}

// Does nothing without a shade, which lets the run methods call it even when makeShade failed.
void TutorialMgr::circleOn(const std::shared_ptr<DisplayObject>& target, bool pointer) {
    if (!shade_ || !target) return;
    auto* b = bar();
    auto barContainer = b ? std::dynamic_pointer_cast<DisplayObjectContainer>(shared(b)) : nullptr;
    // A build button takes its press on its inner button.
    std::shared_ptr<DisplayObject> forward;
    if (auto* build = dynamic_cast<GUITowerButton*>(target.get()); build && build->btn())
        forward = build->btn();
    shade_->addHole(target, 0xFFFFFF, 0, true, pointer ? makePointer : nullptr, barContainer, 0, 0, forward);
}

void TutorialMgr::rectOn(const std::shared_ptr<DisplayObject>& target, bool pointer, double dx, double dy) {
    if (!shade_ || !target) return;
    shade_->addHole(target, 0xFFFFFF, 0, false, pointer ? makePointer : nullptr, nullptr, 0, 0, nullptr, dx,
                    dy);
}

void TutorialMgr::menuAndSpeedRegions() {
    auto* b = bar();
    if (!shade_ || !b) return;
    if (b->btnMenu()) shade_->addHole(b->btnMenu());
    if (b->mcSpeed()) shade_->addHole(b->mcSpeed());
}

// The pointer's coordinates belong to the map container, so it becomes a child of the map. With
// isTarget the cell is also stored for buildingPlaced to compare against.
void TutorialMgr::cellPointer(int index, bool withMark, bool isTarget) {
    const auto cell = tutorialCell(index);
    auto* map = lvld::MapContainer::getCurrent();
    if (!cell || !map) return;
    if (isTarget) targetCell_ = cell;
    auto pointer = std::make_shared<GUITutorialPointer>();
    const double x = AMapContainer::cellCentreContainerX(cell->x);
    const double y = AMapContainer::cellCentreContainerY(cell->y);
    pointer->setX(x);
    pointer->setY(y);
    map->addChild(pointer);
    // Recorded before the early returns below, so the pointer is cleaned up even when it gets no
    // mark.
    stepObjects_.push_back(pointer);
    if (!withMark) return;
    auto mark = GUITools::child(*pointer, "mcCell");
    auto* game = game::AGameContent::getCurrent();
    const auto& ground = game ? game->groundContainer() : nullptr;
    if (!mark || !ground) return;
    // Worked out before the mark changes parents, since its own x and y count from the pointer
    // only until then. Going through global coordinates keeps it at the same place on screen.
    const auto global = pointer->localToGlobal({mark->x(), mark->y()});
    const auto there = ground->globalToLocal(global);
    mark->setVisible(true);
    ground->addChild(mark);
    mark->setX(utils::Rounding::round(there.x));
    mark->setY(utils::Rounding::round(there.y));
    // The multipliers remove the mark's own colours and the offset adds 200 of green, which gives
    // a flat green at 0.4 opacity.
    if (mapName_ == "Map_58") mark->setColorTransform(platform::ColorTransform(0, 0, 0, 0.4, 0, 200, 0, 0));
    // The mark no longer belongs to the pointer, so destroying the pointer would leave it behind
    // on the ground.
    stepObjects_.push_back(mark);
}

void TutorialMgr::cellRegion(const GridPoint& cell) {
    auto* map = lvld::MapContainer::getCurrent();
    if (!shade_ || !map) return;
    const double cw = AMapContainer::layout().cellWidth, ch = AMapContainer::layout().cellHeight;
    // The cell's rectangle in the map, 1 pixel in on each side and raised by a third of a cell (a tap
    // reads the cell a third of a cell below the pointer).
    const double left = (cell.x - 1) * cw + 1,
                 top = (cell.y - 0.5) * ch + 1 - AMapContainer::layout().thirdCellHeight;
    // Both corners are converted, not one corner and a size, so that the map's scale is taken into
    // the hole's width and height.
    const auto a = shade_->globalToLocal(map->localToGlobal({left, top}));
    const auto c = shade_->globalToLocal(map->localToGlobal({left + cw - 2, top + ch - 2}));
    shade_->addHoleRect(platform::Rectangle(a.x, a.y, c.x - a.x, c.y - a.y), shared(map), 0xFFFFFF, 0, false,
                        makePointer, nullptr, 0, 0, (c.x - a.x) / 2, (c.y - a.y) / 2);
}

// The upgrade button has to exist by now, so the tower menu must be there before this sub-step is
// drawn; otherwise no hole is cut.
void TutorialMgr::menuChoiceRegion(int shownIndex) {
    auto& menu = GUITowerMenu::gI();
    auto* button = menu.getUpgradeButton(shownIndex);
    if (!shade_ || !button) return;
    const double half = AMapContainer::layout().halfCellHeight;
    shade_->addHole(shared(button), 0xFFFFFF, 0, false, makePointer, nullptr, 0, 0, nullptr, half, half);
}

// Sent through the current level's own dispatcher; without a level nothing happens.
void TutorialMgr::switchBaseShooters(bool on) {
    if (auto* clock = lvld::ALvlD::getCurrent())
        clock->dispatchEvent(tools::events::LvlDEvent(tools::events::LvlDEvent::SWITCH_ABASE_SHOOTERS, on));
}

// The blocker is found by its name on the bar, which makes repeated calls harmless: a second "on"
// adds nothing and an "off" without a blocker does nothing. It is not a step object, so it stays
// from step to step until it is turned off.
void TutorialMgr::spellSwitchBlocker(bool on) {
    auto* b = bar();
    if (!b) return;
    if (!on) {
        if (auto blocker = b->getChildByName(SPELL_SWITCH_BLOCKER)) tools::Tools::destroyDO(blocker);
        return;
    }
    if (b->getChildByName(SPELL_SWITCH_BLOCKER)) return;
    auto& lib = platform::AssetLibrary::gI();
    const std::string symbol = std::string("com.quorl.brast.gui.") + BLOCKER_SYMBOL;
    if (!lib.hasSymbol(symbol)) return;
    auto blocker = lib.create(symbol);
    blocker->setName(SPELL_SWITCH_BLOCKER);
    // The blocker takes no mouse input itself.
    tools::Tools::disableMouseTree(*blocker);
    const auto& wall = b->wallButton();
    if (wall) {
        blocker->setX(wall->x());
        blocker->setY(wall->y());
        // Inserting at the wall button's index pushes that button up by one, so the blocker lies
        // directly beneath it.
        b->addChildAt(blocker, b->getChildIndex(wall.get()));
    } else {
        b->addChild(blocker);
    }
}

// Changes the stored unlocks only. The button on the bar keeps its look until refresh is called
// for it.
void TutorialMgr::setLimit(Button button, int limit) {
    unlocks_.setLimit(kButtonClass[button], limit);
}

// Needs the bar and the level's current player, because each button works out its state from that
// player; without either, the buttons stay as they are.
void TutorialMgr::refresh(std::initializer_list<Button> buttons) {
    auto* b = bar();
    auto* clock = lvld::ALvlD::getCurrent();
    const auto player = clock ? clock->currentPlayer() : nullptr;
    if (!b || !player) return;
    for (Button k : buttons)
        if (const auto& button = b->towerButtons()[static_cast<std::size_t>(k)])
            button->refreshState(player.get(), false);
}

void TutorialMgr::showSpeedX2() {
    auto* b = bar();
    auto root = GUITools::appRoot();
    if (!b || !b->mcSpeed() || !root) return;
    // Showing it again replaces a pointer that is still running.
    if (speedPointer_) tools::Tools::destroyDO(speedPointer_);
    const auto r = b->mcSpeed()->getBounds(root.get());
    // The pointer goes to the upper left of the speed button's rim, at 45 degrees, then half a
    // cell right and down. With bounds at (100, 10), size 40 x 40 and half a cell of 30, d is 14.1
    // and the pointer stands at (136, 46).
    const double d = r.width / 2 / std::sqrt(2.0);
    const double half = AMapContainer::layout().halfCellHeight;
    speedPointer_ = std::make_shared<GUITutorialPointer>();
    speedPointer_->setX(utils::Rounding::round(r.x + r.width / 2 - d + half));
    speedPointer_->setY(utils::Rounding::round(r.y + r.height / 2 - d + half));
    root->addChild(speedPointer_);
    auto clip = GUITools::childAs<platform::MovieClip>(*speedPointer_, "mcPointer");
    // Measured in frames of the pointer's own animation, or 30 where that clip is missing. The
    // minimum of 1 keeps the product from becoming zero through an empty clip.
    const int length = clip ? std::max(1, clip->totalFrames()) : 30;
    speedPointerFrames_ = SPEED_POINTER_RUNS * length;
    // Counts down once per frame and, at zero, removes itself and the pointer. onGameGone does the
    // same when the game ends sooner.
    onSpeedFrame_ = platform::makeListener([this](platform::Event&) {
        if (--speedPointerFrames_ > 0 || !speedPointer_) return;
        tools::ListenerMgr::gI().removeListener(speedPointer_, platform::Event::ENTER_FRAME, onSpeedFrame_,
                                                group_);
        tools::Tools::destroyDO(speedPointer_);
        speedPointer_.reset();
    });
    tools::ListenerMgr::gI().addListener(speedPointer_, platform::Event::ENTER_FRAME, onSpeedFrame_, group_);
}

// Dismisses the open popup and clears the step before the manager is replaced. A plain
// TutorialLink takes its place, so links.tutorial is not left empty; this happens even when no
// lesson was running.
void TutorialMgr::leaveLesson(brast::game::GameLinks& links) {
    if (auto* lesson = dynamic_cast<TutorialMgr*>(links.tutorial.get())) {
        if (auto shown = lesson->popup()) shown->dismiss();
        lesson->destroyStep();
    }
    links.tutorial = std::make_shared<brast::game::TutorialLink>();
}

}  // namespace brast::gui
