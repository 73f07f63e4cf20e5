/*
 * Runs the bottom bar of a battle. init wires the buttons, the shared links and the wave events,
 * and from then on refreshForPhase switches the bar between construction and wave whenever one of
 * them starts. Frame listeners drive the slide and, in a match, the countdown that can end in
 * readyForNextWave. The callbacks that need the bar hold it weakly, so init must run on a bar
 * already owned by a shared pointer. The listeners are registered under the bar's group, which
 * destroy drops as a whole.
 */
#include "brast/gui/GUIActionBar.hpp"

#include "brast/rules/BattleParts.hpp"

#include "brast/game/GameLinks.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/DevOptions.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/gui/GUIChest.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUINextWaveBubble.hpp"
#include "brast/gui/GUIPathPreview.hpp"
#include "brast/gui/GUISpellButton.hpp"
#include "brast/gui/GUIToast.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerButton.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/gui/PopupMultiAttack.hpp"
#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/HudLink.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/multiplayer/MatchBattleHost.hpp"
#include "brast/multiplayer/MultiMatch.hpp"
#include "brast/rules/SkillValues.hpp"
#include "brast/rules/SpritesData.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/gui/TutorialSpotlight.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

#include <cmath>

namespace brast::gui {

namespace {
using Cooldowns = lvld::sprites::spells::SpellCooldowns;
tools::ListenerMgr& lm() {
    return tools::ListenerMgr::gI();
}
// The construction time before the first wave, in seconds.
constexpr int FIRST_CONSTRUCTION_SECONDS = 90;

// One build button: its child on the bar, the short class name looked up in SpritesData, the
// content name given to SpriteFactory, and the child that serves as its thumbnail.
struct BuildKind {
    const char* child;
    const char* shortClass;
    const char* content;
    const char* thumb;
};
// The position here is the index into towers_. Entries 0 to 2 are the towers that showSpells
// toggles, and entry 3 must stay the wall, which refreshForPhase and wallButton() address by
// number.
constexpr std::array<BuildKind, 4> BUILD_KINDS = {{
    {"mcBtnTower1", "TowerFootman1", "com.quorl.brast.parseid.monster.Fantassin1", "mcThumb1"},
    {"mcBtnTower2", "TowerArcher1", "com.quorl.brast.parseid.monster.Archer1", "mcThumb2"},
    {"mcBtnTower3", "TowerMage1", "com.quorl.brast.parseid.monster.Mage1", "mcThumb3"},
    {"mcBtnWall1", "Wall1", "com.quorl.brast.parseid.Wall_wall1", "mcThumb4"},
}};
// The order must match SPELL_UNLOCK_LEVELS, the Cooldowns::Spell values and the arguments of
// setCooldownsLeft, since all of them are paired with the buttons by position.
constexpr std::array<const char*, 3> SPELL_CHILDREN = {"mcBtnSpell1", "mcBtnSpell2", "mcBtnSpell3"};
}  // namespace

bool GUIActionBar::computeSlidesAway() {
    if (!tools::system::DeviceInfo::isComputer()) return true;
    if (tools::system::ScreenInfo::isTeaserTrailer) return true;
    // A scale of exactly 0.95 still slides, and so does a NaN, for which the comparison is false.
    return !(tools::system::ScreenInfo::subScaleY > 0.95);
}

GUIActionBar::GUIActionBar() : AGUIStatusBar(SYMBOL) {
    // Worked out once, here. A later change of the screen's scale reaches the bar only through
    // setSlidesAway.
    slidesAway_ = computeSlidesAway();
    // An entry of towers_ or spells_ may be null, so the bar tests the pointer before each use,
    // and new code has to do the same.
    for (std::size_t k = 0; k < BUILD_KINDS.size(); ++k)
        towers_[k] = GUITools::childAs<GUITowerButton>(*this, BUILD_KINDS[k].child);
    for (std::size_t k = 0; k < SPELL_CHILDREN.size(); ++k)
        spells_[k] = GUITools::childAs<GUISpellButton>(*this, SPELL_CHILDREN[k]);
    btnShowTowers_ = GUITools::child(*this, "btnShowTowers");
    btnShowSpells_ = GUITools::child(*this, "btnShowSpells");
    speed_ = GUITools::childAs<platform::MovieClip>(*this, "mcSpeed");
    // The clip's current frame is the stored game speed (see speedFrame), so it must not play on
    // by itself.
    if (speed_) tools::Tools::stopTree(*speed_);
    // The map's tower menu, made with its bar (a bar made outside every map has none).
    if (rules::BattleParts::running()) GUITowerMenu::gI();
}

GUIActionBar::~GUIActionBar() = default;

GUIActionBar* GUIActionBar::current() {
    auto* hud = GUIIngame::gI();
    // Null without a HUD, and also when the HUD's bar is not a GUIActionBar.
    return hud ? dynamic_cast<GUIActionBar*>(hud->actionBar().get()) : nullptr;
}

std::shared_ptr<lvld::APlayer> GUIActionBar::player() const {
    return AGUITowerSpellButton::currentPlayer();
}

void GUIActionBar::showToast(const std::string& text) const {
    if (auto* hud = GUIIngame::gI(); hud && hud->toast()) hud->toast()->showMessage(text);
}

void GUIActionBar::init(std::shared_ptr<platform::DisplayObjectContainer> chatPanel, bool hideChat) {
    // 1.
    AGUIStatusBar::init(std::move(chatPanel), hideChat);
    auto* game = game::AGameContent::getCurrent();
    const std::string mapName = game ? game->mapName() : std::string();
    // 2.
    if (!isMulti() && (mapName == "Map_13" || mapName == "Map_35"))
        for (auto& b : towers_)
            if (b) b->mapLocked = true;
    // 3.
    if (auto* clock = lvld::ALvlD::getCurrent()) clock->ticksPerFrame = 1;
    // 4.
    const double bgY = mcBg_ ? mcBg_->y() : 0;
    // The top edge of the background once the bar is open, wherever the bar stands now: an openY
    // of 700 and a background at -20 give 680. As openY is in the parent's coordinates, it is the
    // parent that converts the value, and without a parent barTopGlobal_ keeps its 0.
    barTop_ = static_cast<int>(std::lround(openY() + bgY));
    if (auto* p = parent())
        barTopGlobal_ = static_cast<int>(std::lround(p->localToGlobal({0, static_cast<double>(barTop_)}).y));
    // The slide scales with the map's cells: a cell width of 106 gives 25 pixels a frame, 53 gives
    // 12.5, rounded up to 13. Rounding up keeps at least one pixel for a positive width.
    slideSpeed_ = static_cast<int>(
        std::ceil(SLIDE_SPEED * std::max(0, lvld::AMapContainer::layout().cellWidth) / 106.0));
    // The buttons reach the bar, the toast and the tower menu through these.
    auto& links = AGUITowerSpellButton::links();
    // The links are shared and not part of the bar, so a strong pointer in them would keep the bar
    // alive until they are emptied. With a weak one, a late call finds no bar and does nothing.
    const std::weak_ptr<GUIActionBar> thisBar = std::static_pointer_cast<GUIActionBar>(sharedFromThis());
    links.slideBar = [self = thisBar](bool in) {
        if (auto bar = self.lock()) bar->slideBar(in);
    };
    links.slidesAway = [self = thisBar] {
        auto bar = self.lock();
        return bar && bar->slidesAway_;
    };
    links.wallBuilt = [self = thisBar](int column, int row) {
        if (auto bar = self.lock()) bar->updatePaths(column, row);
    };
    links.showToast = [self = thisBar](const std::string& text) {
        if (auto bar = self.lock()) bar->showToast(text);
    };
    links.priceFor = [](const std::string& buildingClass, int level) {
        return &GUITowerMenu::priceFor(buildingClass, level);
    };
    links.showBuildPreview = [](lvld::sprites::ASprite& ghost) {
        if (auto* tower = dynamic_cast<lvld::sprites::towers::ATower*>(&ghost))
            GUITowerMenu::initBuildTower(*tower);
    };
    links.removeTowerMenu = [] { GUITowerMenu::remove(); };
    // Tells whether a point belongs to the HUD rather than to the map. The walk up the target's
    // parents answers at once when it meets the HUD or the bar. Otherwise the point, in stage
    // coordinates, is tested against the bounds of the bar's background, which counts only while
    // the bar is visible and on the stage.
    links.onHud = [self = thisBar](const platform::DisplayObject* target, double x, double y) {
        const auto bar = self.lock();
        const platform::DisplayObject* hud = GUIIngame::gI();
        for (const platform::DisplayObject* o = target; o; o = o->parent()) {
            // The tutorial's shade lies over the map as well: a release on it is judged by its place.
            if (dynamic_cast<const tools::gui::TutorialSpotlight*>(o)) break;
            if (o == hud || (bar && o == bar.get())) return true;
        }
        const auto& bg = bar ? bar->mcBg_ : nullptr;
        return bg && bar->visible() && bg->stage() && bg->getBounds(bg->stage()).contains(x, y);
    };
    // A pause, a resume and the end of a wave end any drag.
    lvld::sprites::HudLink::get().cancelInteractions = [] { AGUITowerSpellButton::endSelection(); };
    links.setBuildMode = [](bool on) { GUITowerMenu::setBuildMode(on); };
    // A wall that falls or stands again on the map changes the paths through its cell.
    lvld::sprites::HudLink::get().refreshPathPreview = [self = thisBar](int column, int row) {
        if (auto bar = self.lock()) bar->updatePaths(column, row);
    };
    // 5.
    const auto owner = player();
    for (std::size_t k = 0; k < BUILD_KINDS.size(); ++k) {
        auto& b = towers_[k];
        if (!b) continue;
        // The argument is the player level that unlocks the button: 0 leaves the build buttons
        // without such a limit, while each spell below passes its own level.
        b->init(0);
        b->setUnit(
            lvld::sprites::SpriteFactory::make(rules::SpritesData::className(BUILD_KINDS[k].shortClass),
                                               BUILD_KINDS[k].content, 0, 0, owner, true));
    }
    // 6.
    for (std::size_t k = 0; k < spells_.size(); ++k) {
        auto& b = spells_[k];
        if (!b) continue;
        b->init(lvld::APlayer::SPELL_UNLOCK_LEVELS[k]);
        b->makeUnit();
        b->setCooldown();
    }
    // 7.
    for (std::size_t k = 0; k < BUILD_KINDS.size(); ++k)
        if (towers_[k]) towers_[k]->useThumbnail(GUITools::child(*this, BUILD_KINDS[k].thumb));
    // 8.
    bindUi();
    // 9.
    resetSpeedToMin();
    // Carries the chosen frame over to the clock, which step 3 left at one tick: a match at x2
    // stands on frame 2 and gets 2 ticks.
    applySpeed();
    // 10.
    constructionDeadline_ = platform::Runtime::nowMs() + FIRST_CONSTRUCTION_SECONDS * 1000.0;
    // 11. The construction timer belongs to a match.
    if (!isMulti()) {
        // In solo no countdown listener is added, so the deadline set above is not enforced there.
        if (auto timer = mcConstructionTimer()) tools::Tools::destroyDO(timer);
    } else {
        std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
        onTimerFrame_ = platform::makeListener([self](platform::Event&) {
            if (auto me = std::static_pointer_cast<GUIActionBar>(self.lock())) me->onConstructionTimer();
        });
        lm().addListener(shared_from_this(), platform::Event::ENTER_FRAME, onTimerFrame_, barGroup_);
    }
    // 12.
    resetDoShowPath();
    refreshForPhase();
    // Relies on pathShown_, which resetDoShowPath has just decided. While that is false, nothing
    // is drawn.
    updatePaths();
    // The chest of consumables (closed).
    if (auto chest = this->chest()) chest->init();
}

// Looked up afresh at each call rather than kept, so callers test the result for null.
std::shared_ptr<GUIChest> GUIActionBar::chest() const {
    return GUITools::childAs<GUIChest>(*this, "mcChest");
}

void GUIActionBar::bindUi() {
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    // Wraps an action on the bar as a listener. The bar stores these listeners in its own members,
    // so capturing it strongly would close a cycle and the bar would never be freed.
    auto call = [self](auto fn) {
        return platform::makeListener([self, fn](platform::Event&) {
            if (auto me = std::static_pointer_cast<GUIActionBar>(self.lock())) fn(*me);
        });
    };
    onNextWave_ = call([](GUIActionBar& b) { b.onNextWave(); });
    onWaveStart_ = call([](GUIActionBar& b) { b.onWaveStart(); });
    onWaveEnd_ = call([](GUIActionBar& b) { b.onWaveEnd(); });
    onSpeed_ = call([](GUIActionBar& b) { b.nextSpeed(); });
    onShowSpells_ = call([](GUIActionBar& b) { b.showSpells(true); });
    onShowTowers_ = call([](GUIActionBar& b) { b.showSpells(false); });
    if (auto b = btnNextWave()) lm().addListener(b, platform::MouseEvent::CLICK, onNextWave_, barGroup_);
    const auto& bus = tools::GlobalEventBus::gI();
    // The bus outlives the bar, so these two registrations last until destroy drops the group.
    lm().addListener(bus, lvld::Wave::WAVE_LAUNCHED, onWaveStart_, barGroup_);
    lm().addListener(bus, lvld::Wave::WAVE_ENDED, onWaveEnd_, barGroup_);
    if (speed_) {
        speed_->setButtonMode(true);
        // With its children out of the mouse's reach, a click on a part of the clip has the clip
        // itself as its target.
        speed_->setMouseChildren(false);
        lm().addListener(speed_, platform::MouseEvent::CLICK, onSpeed_, barGroup_);
    }
    // Only a SimpleButton gets a label and a click. A child of another type would still be shown
    // and hidden by showSpells.
    if (auto b = std::dynamic_pointer_cast<platform::SimpleButton>(btnShowSpells_)) {
        GUITools::labelButton(*b, i18n::I18n::tr(SPELLS_LABEL, "Spells"));
        lm().addListener(b, platform::MouseEvent::CLICK, onShowSpells_, barGroup_);
    }
    if (auto b = std::dynamic_pointer_cast<platform::SimpleButton>(btnShowTowers_)) {
        GUITools::labelButton(*b, i18n::I18n::tr(BUILD_LABEL, "Build"));
        lm().addListener(b, platform::MouseEvent::CLICK, onShowTowers_, barGroup_);
    }
}

// The base class refreshes its own part first, then the build buttons judge their state against
// the same player. The spell buttons take no part.
void GUIActionBar::updateResources(const lvld::APlayer& player, bool refreshPrices) {
    AGUIStatusBar::updateResources(player, refreshPrices);
    for (auto& b : towers_)
        if (b) b->refreshState(&player, refreshPrices);
}

void GUIActionBar::onNextWave() {
    // A drag still going on must not carry over into the popup or the wave.
    AGUITowerSpellButton::endSelection();
    // A match sends its monsters through its own popup; in solo the next wave is called.
    if (isMulti()) return openAttackPopup();
    if (auto* m = game::LvlMg::gI()) m->launchNextWave();
}

// Opens one popup at a time, and only in the construction state of the running match. attackPopup_
// is weak, so the bar does not keep the popup alive, and once it is freed the test below lets a
// new one open.
void GUIActionBar::openAttackPopup() {
    auto* host = multiplayer::MatchBattleHost::ofRunning();
    auto* match = host ? host->match() : nullptr;
    if (!match || match->state() != multiplayer::MultiMatch::State::Construction || attackPopup()) return;
    auto* game = game::AGameContent::getCurrent();
    const bool flying = game && game->civMap() && game->civMap()->hasFlyingStart();
    auto popup = std::make_shared<PopupMultiAttack>();
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    popup->open(*match, player(), flying, [self] {
        if (auto me = std::static_pointer_cast<GUIActionBar>(self.lock())) me->readyForNextWave();
    });
    attackPopup_ = popup;
    // The countdown passes its text on only when it changes, so without this call a new popup
    // would wait up to a second for its first number.
    popup->showTimer(timerText_, constructionDeadline_ < platform::Runtime::nowMs());
}

// Reached both from the popup's own callback and from the countdown. The local pointer holds the
// popup until dismiss has returned, and the host hears of it last, with no popup left open.
void GUIActionBar::readyForNextWave() {
    if (auto popup = std::dynamic_pointer_cast<PopupMultiAttack>(attackPopup())) popup->dismiss();
    attackPopup_.reset();
    if (auto* host = multiplayer::MatchBattleHost::ofRunning()) host->readyForNextWave();
}

void GUIActionBar::onConstructionTimer() {
    auto* host = multiplayer::MatchBattleHost::ofRunning();
    auto* match = host ? host->match() : nullptr;
    if (!match || match->state() != multiplayer::MultiMatch::State::Construction || host->waiting() ||
        lvld::Wave::isWaveRunning())
        return;
    auto timer = mcConstructionTimer();
    if (timer) timer->setVisible(true);
    // Rounding up shows 13 with 12.3 seconds left. Just past the deadline -0.4 becomes 0, so s
    // turns negative only a full second after it.
    const int s = static_cast<int>(std::ceil((constructionDeadline_ - platform::Runtime::nowMs()) / 1000.0));
    const std::string text = std::to_string(s);
    // This runs each frame, so the last text is kept to touch the field and the popup only when
    // the number changes.
    if (text != timerText_) {
        timerText_ = text;
        if (auto tf = GUITools::txt(timer)) {
            tf->setText(text);
            tf->setTextColor(s < 0 ? 0xFF0000u : 0xF5F0E1u);
        }
        if (auto popup = std::dynamic_pointer_cast<PopupMultiAttack>(attackPopup()))
            popup->showTimer(text, s < 0);
    }
    // Past the deadline the gold drains; once it is gone, or three seconds on, the wave is called.
    auto p = player();
    if (s >= 0 || !p || p->wood() <= 0) return;
    // Taken on each frame of overtime: 1000 gold loses 1 + 2 = 3, and 100 gold loses 1, as 0.2
    // rounds to 0. The 1 makes small sums drain as well, and the minimum keeps the gold from
    // falling below zero.
    const int drain = std::min(p->wood(), 1 + static_cast<int>(utils::Rounding::round(p->wood() * 0.002)));
    p->changeResources(-drain, 0, false, "none");
    // The gold has just dropped beneath the open popup, so its rows are brought up to date.
    if (auto popup = std::dynamic_pointer_cast<PopupMultiAttack>(attackPopup())) popup->refreshRows();
    if (p->wood() <= 0 || s < -3) readyForNextWave();
}

void GUIActionBar::refreshForPhase() {
    // 1.
    const bool open = lvld::Wave::canBuildWalls() || game::DevOptions::ofRunningMap().WALLS_DURING_WAVE;
    // 2. and 3.
    if (auto b = btnNextWave()) {
        b->setColorTransform(open ? neutralFilter() : darkFilter());
        // 4.
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(b.get())) io->setMouseEnabled(open);
    }
    // The bubbles at the entrances tell what the next wave brings; none while a wave runs.
    if (open) {
        std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
        const auto bar = [self] { return std::static_pointer_cast<GUIActionBar>(self.lock()); };
        // The first callback makes a tap on a bubble act as the next-wave button. The second gives
        // the bar's top edge in global coordinates at the time of asking, or 0 once the bar is
        // gone.
        GUINextWaveBubble::showForNextWave(nullptr, {[bar] {
                                                         if (auto b = bar()) b->onNextWave();
                                                     },
                                                     [bar] {
                                                         auto b = bar();
                                                         return b ? static_cast<double>(b->barTopGlobal())
                                                                  : 0.0;
                                                     }});
    } else
        GUINextWaveBubble::destroyAllInstances();
    if (towers_[3]) towers_[3]->setVisible(open);
    // 5.
    const bool spellsOpen =
        spells_[0] && !spells_[0]->isLevelLocked() && !getChildByName("mcSwitchSpellUnavailable");
    // The spells come up only in a wave and when they are usable. During construction, or in a
    // wave with the first spell still locked, this passes false and the tower buttons stay.
    showSpells(spellsOpen ? !open : false);
    // 6. No switch between build and spell buttons while the spells are still locked to the player's
    // level either: a Spells button would lead to three locked spells.
    const bool spellsLocked = !spells_[0] || spells_[0]->isLevelLocked();
    // Must follow showSpells, which always leaves one of the two switches visible.
    if (open || spellsLocked) {
        if (btnShowTowers_) btnShowTowers_->setVisible(false);
        if (btnShowSpells_) btnShowSpells_->setVisible(false);
    }
}

// Each switch leads to the other set of buttons, so the one to the towers shows while the spells
// do, and the other way round.
void GUIActionBar::showSpells(bool show) {
    if (btnShowTowers_) btnShowTowers_->setVisible(show);
    if (btnShowSpells_) btnShowSpells_->setVisible(!show);
    for (auto& s : spells_)
        if (s) s->setVisible(show);
    // Stops before index 3: the wall follows the wave phase, not this switch, and refreshForPhase
    // sets it.
    for (std::size_t k = 0; k < 3; ++k)
        if (towers_[k]) towers_[k]->setVisible(!show);
}

void GUIActionBar::onWaveStart() {
    refreshForPhase();
    updateWave();
    // The roads were drawn for the wave that has now begun. Only the drawing goes: pathShown_
    // keeps its value until onWaveEnd decides it anew.
    destroyPaths(false);
}

void GUIActionBar::onWaveEnd() {
    AGUITowerSpellButton::endSelection();
    // Comes before updatePaths, so that a preview bought with a chest item for the last wave does
    // not carry over to the next one.
    resetDoShowPath();
    refreshForPhase();
    onConstructionStart();
    updatePaths();
}

void GUIActionBar::onConstructionStart() {
    const int wave = game::LvlMg::gI() ? game::LvlMg::gI()->currentWave() : -1;
    // Without a manager, or with currentWave at -1, the time is 90 seconds. Wave 0 gives 50 and
    // wave 5 gives 55, so later waves get a little longer.
    const int seconds = wave + 1 <= 0 ? FIRST_CONSTRUCTION_SECONDS : 50 + wave;
    constructionDeadline_ = platform::Runtime::nowMs() + seconds * 1000.0;
}

// ---- speed

int GUIActionBar::speedFrame() const {
    return speed_ ? speed_->currentFrame() : 1;
}

// Moves only the clip. The clock keeps its rate until applySpeed runs, as it does right after this
// in init.
void GUIActionBar::resetSpeedToMin() {
    auto* host = isMulti() ? multiplayer::MatchBattleHost::ofRunning() : nullptr;
    // A match played at x2 starts (and stays) at x2.
    if (speed_) speed_->gotoAndStop(host && host->speedX2() ? 2 : 1);
}

void GUIActionBar::nextSpeed() {
    if (!speed_) return;
    // Limited by the clip as well, so that it is not sent past its last frame.
    const int last = std::min(SPEED_FRAMES, speed_->totalFrames());
    int frame = speedFrame() >= last ? 1 : speedFrame() + 1;
    if (frame > 2) {
        // Frames above 2 need the speedX skill, whose value plus 2 is the highest frame allowed. A
        // value of 1 allows frame 3 and wraps from there to 1. Without the skill, frames 1 and 2
        // alternate.
        const auto second = lvld::APlayer::skillValue(player().get(), "speedX", 2);
        if (!second || *second + 2 < frame) frame = 1;
    }
    // A match played at x2 never goes below x2.
    auto* host = isMulti() ? multiplayer::MatchBattleHost::ofRunning() : nullptr;
    // Has to come after both wraps, since they are what yields 1. Without the skill, such a match
    // goes from 2 to 3, back to 1 and so to 2: the speed does not change.
    if (frame == 1 && host && host->speedX2()) frame = 2;
    speed_->gotoAndStop(frame);
    applySpeed();
}

void GUIActionBar::applySpeed() {
    // Frames 1 to 4 give 1, 2, 4 and 8 ticks. A bar without the speed clip counts as frame 1.
    if (auto* clock = lvld::ALvlD::getCurrent()) clock->ticksPerFrame = 1 << (speedFrame() - 1);
}

// ---- cool-downs

std::string GUIActionBar::cooldownsText() const {
    std::string out;
    for (std::size_t k = 0; k < spells_.size(); ++k) {
        if (k) out += "$";
        // Without a button the value comes straight from Cooldowns, so the text holds three
        // numbers whatever the bar shows, as in 12$0$40.
        out += std::to_string(spells_[k] ? spells_[k]->cooldownLeft()
                                         : Cooldowns::remaining(static_cast<Cooldowns::Spell>(k)));
    }
    return out;
}

void GUIActionBar::setCooldownsLeft(int firebolt, int freeze, int berserk) {
    const int values[] = {firebolt, freeze, berserk};
    for (std::size_t k = 0; k < spells_.size(); ++k)
        if (spells_[k]) spells_[k]->setCooldownLeft(values[k]);
}

// ---- chest items

bool GUIActionBar::usePathItem(bool showRefusal) {
    // The reasons are tested in order and only the first that applies is told. A refusal changes
    // nothing.
    const char* refusal = nullptr;
    if (lvld::Wave::isWaveRunning())
        refusal = "_CHESTITEMS_PATH_NOT_INWAVE";
    else if (isMulti())
        refusal = "_CHESTITEMS_PATH_NOT_MULTI";
    else if (pathShown_)
        refusal = "_CHESTITEMS_PATH_ALREADY_DONE";
    if (refusal) {
        if (showRefusal) showToast(i18n::I18n::tr(refusal));
        return false;
    }
    // Lasts until resetDoShowPath runs, so a second item used before the same wave is refused.
    pathShown_ = true;
    updatePaths();
    return true;
}

bool GUIActionBar::useResetSpellsItem(bool showRefusal) {
    // The reverse of the path item: it needs a running wave, an unlocked first spell and at least
    // one spell still cooling.
    const char* refusal = nullptr;
    if (!lvld::Wave::isWaveRunning())
        refusal = "_CHESTITEMS_RESETSPELLS_ONLY_INWAVE";
    else if (spells_[0] && spells_[0]->isLevelLocked())
        refusal = "_CHESTITEMS_RESETSPELLS_NOSPELLS_YET";
    else if (!Cooldowns::anyCooling())
        refusal = "_CHESTITEMS_RESETSPELLS_ALREADY_DONE";
    if (refusal) {
        if (showRefusal) showToast(i18n::I18n::tr(refusal));
        return false;
    }
    setCooldownsLeft(0, 0, 0);
    return true;
}

// ---- path preview

bool GUIActionBar::pathPreviewAllowed() const {
    auto* game = game::AGameContent::getCurrent();
    // Rules out the same modes and map as resetDoShowPath but knows no level limits, and that
    // difference is what leaves room for the free preview there.
    return game && !game->hardcore() && !isMulti() && game->mapName() != "Map_13";
}

void GUIActionBar::resetDoShowPath() {
    auto* game = game::AGameContent::getCurrent();
    const int level = game ? game->level() : 0;
    // Solo maps show the roads at levels 2 to 7, except Map_13 and hardcore games. A debug level
    // of 3 or more lifts all of these limits but not the one on matches. Without a game the level
    // counts as 0, which hides them.
    const bool hidden =
        isMulti() ||
        (tools::GameConfig::debugLevel < 3 &&
         (level < 2 || level > 7 || (game && game->mapName() == "Map_13") || (game && game->hardcore())));
    pathShown_ = !hidden;
    // A free preview can open the roads at level 1 or 8, say, where only the level had hidden
    // them.
    if (!pathShown_ && pathPreviewAllowed() && game && game->hasFreeShowPath()) pathShown_ = true;
}

void GUIActionBar::updatePaths(int column, int row) {
    if (!pathShown_) return;
    // A wall away from the drawn roads changes none of them.
    if (column >= 0 && row >= 0 && pathPreview_ && !pathPreview_->isOnPath(column, row)) return;
    auto* manager = game::LvlMg::gI();
    const auto* paths = manager ? manager->previewNextWave() : nullptr;
    // With nothing to preview, a drawing already on the map stays as it is.
    if (!paths) return;
    if (!pathPreview_) pathPreview_ = std::make_shared<GUIPathPreview>(pathCells_);
    pathPreview_->showPaths(*paths);
}

// After the reset the next updatePaths makes a new preview, and until then no cell is filtered out
// there, as no roads are drawn to compare it with.
void GUIActionBar::destroyPaths(bool keepPool) {
    if (!pathPreview_) return;
    pathPreview_->destroy(keepPool);
    pathPreview_.reset();
}

// ---- sliding

void GUIActionBar::tellTutorialBarIn() {
    if (const auto& tutorial = game::GameLinks::get().tutorial) tutorial->barBackIn();
}

void GUIActionBar::slideBar(bool in) {
    if (!slidesAway_) {
        // A fixed bar is already in place, so the tutorial hears at once what a sliding bar
        // reports only on reaching openY.
        if (in) tellTutorialBarIn();
        return;
    }
    // Negative steps move the bar up. A call during a slide only changes the direction, as
    // sliding_ keeps the frame listener from being added twice.
    slideStep_ = in ? -slideSpeed_ : slideSpeed_;
    if (!sliding_) {
        std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
        onSlide_ = platform::makeListener([self](platform::Event&) {
            if (auto me = std::static_pointer_cast<GUIActionBar>(self.lock())) me->onSlideFrame();
        });
        lm().addListener(this, platform::Event::ENTER_FRAME, onSlide_, barGroup_);
        sliding_ = true;
    }
}

void GUIActionBar::onSlideFrame() {
    const double y = this->y() + slideStep_;
    bool done = false;
    // The end position is set exactly, not overshot: with openY at 600, a bar at 610 and a step of
    // -25 would reach 585 and is put at 600.
    if (slideStep_ < 0 && y <= openY()) {
        setY(openY());
        done = true;
        tellTutorialBarIn();
    } else if (slideStep_ > 0 && y >= closedY()) {
        setY(closedY());
        done = true;
    } else {
        setY(y);
    }
    if (done) {
        lm().removeListener(this, platform::Event::ENTER_FRAME, onSlide_, barGroup_);
        // Must be cleared along with the listener, or the next slideBar would add none and the bar
        // would stand still.
        sliding_ = false;
    }
}

void GUIActionBar::destroy() {
    if (barDestroyed_) return;
    barDestroyed_ = true;
    // Ends a drag while the buttons and the links still exist.
    AGUITowerSpellButton::endSelection(false);
    for (auto& b : towers_)
        if (b) b->destroy();
    for (auto& s : spells_)
        if (s) s->destroy();
    destroyPaths(false);
    if (auto c = chest()) c->destroy();
    lm().destroyGroup(barGroup_);
    lm().destroyGroup(spellGroup_);
    // These links and the HudLink callbacks are shared, and init overwrites them. An old bar must
    // therefore be destroyed before a new one is initialised, or this would empty the new bar's
    // links.
    AGUITowerSpellButton::links() = {};
    lvld::sprites::HudLink::get().cancelInteractions = nullptr;
    lvld::sprites::HudLink::get().refreshPathPreview = nullptr;
    GUINextWaveBubble::destroyAllInstances();
    AGUIStatusBar::destroy();
}

}  // namespace brast::gui
