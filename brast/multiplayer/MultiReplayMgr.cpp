/*
 * Replays a recorded wave of the opponent over the player's own map, which is paused and hidden
 * meanwhile. start() reads the record and waits for the monsters' art, launch() swaps the
 * opponent's buildings and the fog in, and onReplayFrame() then applies the recorded actions as
 * the tick count reaches them. After the last action comes a short wait, then finish() tears the
 * show down and calls onDone. The object keeps itself alive through self_ until destroy(), which
 * is the one place that puts the player's map back, whichever way the replay ends.
 */
#include "brast/multiplayer/MultiReplayMgr.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/ScreenData.hpp"
#include "brast/game/ScreenDataReader.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/WavePackageLoader.hpp"
#include "brast/lvld/replay/ReplayData.hpp"
#include "brast/lvld/replay/ReplayKinds.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/effects/EffectClip.hpp"
#include "brast/lvld/sprites/effects/LoseLifeEffect.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/multiplayer/ReplayScreen.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Event.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <algorithm>
#include <cmath>

namespace brast::multiplayer {

namespace {

using lvld::sprites::DestroyReason;
using lvld::sprites::monsters::AMonster;

// The replay shown on a battle's map.
struct Showing {
    // Weak, so the battle can find its replay without keeping it alive; the owning reference is
    // the replay's own self_.
    std::weak_ptr<MultiReplayMgr> replay;
};

}  // namespace

// A replay that is torn down but still referenced somewhere counts as none.
std::shared_ptr<MultiReplayMgr> MultiReplayMgr::runningOn(lvld::Battle& battle) {
    auto replay = battle.part<Showing>().replay.lock();
    return replay && !replay->destroyed() ? replay : nullptr;
}

// When there is nothing to show, onDone is called at once and null is returned, so a caller can
// put its next step in onDone for both cases.
std::shared_ptr<MultiReplayMgr> MultiReplayMgr::start(game::AGameContent& game, Start start) {
    auto done = start.onDone;
    if (!start.modeVisible || game.destroying() || !game.civMap() || !game.battle()) {
        if (done) done();
        return nullptr;
    }
    // The earlier replay must give the map back before the new one starts. Otherwise launch()
    // would record the hidden sprites and the paused level as the player's own state, and the late
    // unlocking of the tower menu would undo the new replay's lock. Its onDone is not called.
    if (auto before = runningOn(*game.battle())) before->destroy();
    // The own wave's text was sent before the opponent's is shown: it starts again with the next wave.
    game.battle()->part<lvld::replay::ReplayData>().clear();
    auto replay = std::make_shared<MultiReplayMgr>(game, std::move(start));
    // Set here and not in the constructor, because no shared pointer to the object exists until
    // make_shared returns.
    replay->self_ = replay;
    game.battle()->part<Showing>().replay = replay;
    // The art of the declared kinds, from the allowed table; then the show.
    std::weak_ptr<MultiReplayMgr> weak = replay;
    // May run long after start() has returned, so it holds the replay weakly and does nothing once
    // that was destroyed.
    auto launch = [weak] {
        if (auto r = weak.lock(); r && !r->destroyed()) r->launch();
    };
    // Without a loader or without packages to load, the show is launched before start() returns.
    if (const auto& loader = game.battle()->wavePackages; loader && !replay->read_.packages.empty())
        loader->load(replay->read_.packages, launch);
    else
        launch();
    return replay;
}

// A wave record holds the screen data and the replay text in one string. If it can't be split, the
// replay counts as done at once, as in start().
std::shared_ptr<MultiReplayMgr> MultiReplayMgr::startFromWaveRecord(game::AGameContent& game,
                                                                    const std::string& waveRecord,
                                                                    Start start) {
    std::string error;
    auto pieces = lvld::replay::ReplayReader::splitWaveRecord(waveRecord, error);
    if (!pieces) {
        if (start.onDone) start.onDone();
        return nullptr;
    }
    start.screenData = std::move(pieces->first);
    start.replayText = std::move(pieces->second);
    return MultiReplayMgr::start(game, std::move(start));
}

MultiReplayMgr::MultiReplayMgr(game::AGameContent& game, Start start)
    : game_(std::static_pointer_cast<game::AGameContent>(game.shared_from_this())),
      battle_(game.battle()),
      start_(std::move(start)),
      settings_(start_.settings ? start_.settings : std::make_shared<ReplaySettings>()),
      group_(rules::BattleParts::groupOfRunning(LISTENER_GROUP)) {
    // The settings may be shared with the other replays of the match, so the index is brought into
    // range in the shared object itself; the later lookups in SPEED_STEPS rely on it.
    settings_->speedIndex = std::clamp(settings_->speedIndex, 0, static_cast<int>(SPEED_STEPS.size()) - 1);
    if (start_.screen) start_.screen->lockTowerMenu(true);
    const auto& grid = game.civMap()->gridSize();
    fog_ = std::make_unique<ReplayFog>(grid.x, grid.y, lvld::AMapContainer::layout().cellWidth,
                                       lvld::AMapContainer::layout().cellHeight);
    // The reader gets this map's size and the table of allowed kinds, so the record is read
    // against the map it will be shown on.
    lvld::replay::ReplayReader::Rules rules;
    rules.columns = grid.x;
    rules.rows = grid.y;
    rules.kinds = &lvld::replay::ReplayKinds::table();
    read_ = lvld::replay::ReplayReader::read(start_.replayText, rules);
    // Only the records are kept.
    start_.replayText.clear();
    start_.replayText.shrink_to_fit();
}

MultiReplayMgr::~MultiReplayMgr() {
    destroy();
}

// The index is stored in the shared settings, so it takes effect at the next frame and also holds
// for later replays that use them.
void MultiReplayMgr::setSpeedIndex(int index) {
    settings_->speedIndex = std::clamp(index, 0, static_cast<int>(SPEED_STEPS.size()) - 1);
}

void MultiReplayMgr::launch() {
    // 1.
    const auto game = game_.lock();
    // The game may have gone while the art was loading. running_ is still false here, so destroy()
    // leaves the map alone and just drops what the constructor set up.
    if (!game || game->destroying() || !game->civMap()) {
        auto done = start_.onDone;
        destroy();
        if (done) done();
        return;
    }
    // Set before the first change to the map, since destroy() undoes these changes only when it is
    // true.
    running_ = true;
    // 2. and 3. The game's own monsters and sprites hide; the level stops without telling them.
    tools::GlobalEventBus::gI()->dispatchEvent(
        tools::events::LvlDEvent(tools::events::LvlDEvent::SWITCH_SHOW_MONSTERS, false));
    hideOwnSprites();
    if (auto clock = game->lvlD()) {
        // Remembered before the pause, so a level the player had already paused stays paused after
        // the replay.
        levelWasPaused_ = clock->paused();
        clock->switchPause(true, false);
    }
    // 4. The opponent's buildings, each hidden until the fog over its cell lifts.
    std::string error;
    // Unreadable screen data does not stop the replay: the error is kept and the wave runs without
    // buildings. If only the building of the sprites fails, lives and gold are already taken over
    // for the bar.
    if (auto data = game::ScreenData::parse(start_.screenData, error)) {
        lives_ = static_cast<int>(data->lives);
        gold_ = static_cast<int>(data->gold);
        auto built = game::ScreenDataReader::buildSprites(*data, nullptr, true);
        if (built.ok) {
            buildings_ = std::move(built.built);
        } else {
            screenDataError_ = built.error;
        }
    } else {
        screenDataError_ = error;
    }
    start_.screenData.clear();
    for (const auto& b : buildings_)
        if (const auto& clip = b->displayClip())
            clip->setVisible(!fog_->mapCellFogged(b->cellI(), b->cellJ()));
    // 5. The fog over the map's sprites, the bar.
    frameSource_ = std::make_shared<platform::Sprite>();
    frameSource_->setName("replayFogHolder");
    frameSource_->setMouseEnabled(false);
    frameSource_->setMouseChildren(false);
    frameSource_->setX(lvld::AMapContainer::layout().mapOffsetX);
    frameSource_->setY(lvld::AMapContainer::layout().mapOffsetY);
    frameSource_->addChild(fog_->layer());
    if (const auto& container = game->getGameContainer()) container->addChild(frameSource_);
    if (start_.screen) {
        start_.screen->closePauseMenu();
        start_.screen->showBar(*this, lives_, gold_);
    }
    // 6.
    std::weak_ptr<MultiReplayMgr> weak = self_;
    // Both listeners hold the replay weakly and are registered under group_, so destroy() can
    // remove them with one call.
    onFrame_ = platform::makeListener([weak](platform::Event&) {
        if (auto r = weak.lock()) r->onReplayFrame();
    });
    onLeave_ = platform::makeListener([weak](platform::Event&) {
        if (auto r = weak.lock()) r->destroy();
    });
    auto& lm = tools::ListenerMgr::gI();
    lm.addListener(frameSource_, platform::Event::ENTER_FRAME, onFrame_, group_);
    lm.addListener(tools::GlobalEventBus::gI(), game::AGameContent::DESTROY_CURRENT_GAME, onLeave_, group_);
}

void MultiReplayMgr::hideOwnSprites() {
    const auto game = game_.lock();
    auto clock = game ? game->lvlD() : nullptr;
    const auto player = clock ? clock->currentPlayer() : nullptr;
    if (!player) return;
    for (const auto& s : player->sprites()) {
        const auto& clip = s->displayClip();
        if (!clip) continue;
        // The main ballista stays in sight above the hidden shot layer; its minis on the walls hide.
        const auto* ballista = dynamic_cast<const lvld::sprites::ballista::ABaseShooter*>(s.get());
        if (ballista && !ballista->mini() && clip->parent()) {
            auto* from = clip->parent();
            if (!shotLayerReplay_) {
                shotLayerReplay_ = std::make_shared<platform::Sprite>();
                shotLayerReplay_->setName("shootContainerReplay");
                shotLayerReplay_->setMouseEnabled(false);
                shotLayerReplay_->setMouseChildren(false);
                shotLayerReplay_->setX(from->x());
                shotLayerReplay_->setY(from->y());
                // One index above the layer the ballista came from, at the same position, so the
                // ballista doesn't move on screen.
                if (auto* holder = from->parent())
                    holder->addChildAt(shotLayerReplay_, holder->getChildIndex(from) + 1);
            }
            // Parent and index have to be read before addChild below, which takes the clip out of
            // its old parent.
            moved_.push_back(
                {clip, std::static_pointer_cast<platform::DisplayObjectContainer>(from->shared_from_this()),
                 from->getChildIndex(clip.get())});
            shotLayerReplay_->addChild(clip);
            continue;
        }
        // The old visibility is stored too, so a sprite that was hidden before the replay is not
        // shown by giving it back.
        hidden_.emplace_back(clip, clip->visible());
        clip->setVisible(false);
    }
}

void MultiReplayMgr::giveBackOwnSprites() {
    for (const auto& [weak, visible] : hidden_)
        if (auto clip = weak.lock()) clip->setVisible(visible);
    hidden_.clear();
    // Backwards, because each index was taken after the earlier clips had left. Say two clips sit
    // at 2 and 3: the first is noted at 2, the second slides down and is noted at 2 as well.
    // Putting back the second and then the first at 2 restores the order. The clamp covers a
    // parent that has fewer children by now.
    for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) {
        auto clip = it->clip.lock();
        auto from = it->from.lock();
        if (clip && from) from->addChildAt(clip, std::clamp(it->index, 0, from->numChildren()));
    }
    moved_.clear();
    if (shotLayerReplay_) {
        if (auto* p = shotLayerReplay_->parent()) p->removeChild(shotLayerReplay_.get());
        shotLayerReplay_.reset();
    }
}

std::size_t MultiReplayMgr::livesLostMarks() const {
    return static_cast<std::size_t>(std::count_if(effects_.begin(), effects_.end(), [](const auto& weak) {
        auto e = weak.lock();
        return e && !e->destroyed();
    }));
}

void MultiReplayMgr::onReplayFrame() {
    if (destroyed_ || !running_) return;
    // finish() below releases self_, so this reference keeps the object alive until the method
    // returns.
    const auto keep = self_;
    if (!waitingEnd_) replayTick_ += SPEED_STEPS[static_cast<std::size_t>(settings_->speedIndex)];
    dispatchEvent(platform::Event(lvld::sprites::ASprite::REPLAY_ACTION));
    stepDying();
    // The wait is measured in real time, not in replay ticks, so the chosen speed doesn't shorten
    // it. Deaths and marks were stepped above and so go on during it.
    if (waitingEnd_) {
        if (platform::Runtime::getTimer() - waitStart_ > END_WAIT_MS) finish();
        return;
    }
    // Everything due up to the new tick is applied in one frame: going from tick 10 to 14 applies
    // the actions of frames 11 to 14. The loop stops at the first later action. A record without
    // actions goes straight to the end wait.
    const auto& actions = read_.actions;
    while (next_ < actions.size() && actions[next_].frame <= replayTick_) apply(actions[next_++]);
    if (next_ >= actions.size()) {
        waitStart_ = platform::Runtime::getTimer();
        waitingEnd_ = true;
    }
}

// si and sj count thirds of a cell, and the monster is put in the middle of its third. For si = 4
// this gives 4.5 / 3 = 1.5 cell widths, the centre of cell 1.
void MultiReplayMgr::place(AMonster& m, int si, int sj) const {
    const auto& content = m.content();
    if (!content) return;
    content->setX((si + 0.5) * lvld::AMapContainer::layout().cellWidth / 3.0);
    content->setY((sj + 0.5) * lvld::AMapContainer::layout().cellHeight / 3.0);
}

void MultiReplayMgr::reveal(const std::vector<std::pair<int, int>>& cells) {
    for (const auto& [i, j] : cells)
        for (const auto& b : buildings_)
            if (b->cellI() == i && b->cellJ() == j)
                if (const auto& clip = b->displayClip()) clip->setVisible(true);
}

// Each action adds to exactly one count: skippedAtReplay_ when it doesn't fit what is on the map,
// or applied_ under its own name at the end. A misfit never stops the replay.
void MultiReplayMgr::apply(const lvld::replay::ReplayAction& a) {
    const auto found = monsters_.find(a.id);
    auto skip = [this] { ++skippedAtReplay_; };
    if (a.action == "c") {
        const auto kind = read_.declared.find(a.id);
        // An id must be declared and not in use. It is free again once its monster has died or
        // reached the goal, as both erase it from monsters_.
        if (kind == read_.declared.end() || found != monsters_.end()) return skip();
        // The class comes from the allowed kinds the reader checked the declaration against.
        auto sprite =
            lvld::sprites::SpriteFactory::make(std::string(lvld::Wave::MONSTER_CLASS_PREFIX) + kind->second,
                                               "", a.i / 3, a.j / 3, nullptr, true);
        auto monster = std::dynamic_pointer_cast<AMonster>(sprite);
        if (!monster) return skip();
        monster->init();
        monster->setFakeIdWarning(std::static_pointer_cast<platform::EventDispatcher>(shared_from_this()));
        monster->hideLifeBarForReplay();
        place(*monster, a.i, a.j);
        monsters_[a.id] = monster;
        reveal(fog_->revealPlus(a.i / 3, a.j / 3));
    } else if (a.action == "m") {
        if (found == monsters_.end()) return skip();
        place(*found->second, a.i, a.j);
        reveal(fog_->revealPlus(a.i / 3, a.j / 3));
    } else if (a.action == "s") {
        // Here i and j are whole cells, not thirds. The fog's own grid is numbered one higher in
        // both directions, hence the + 1, while the buildings are matched by the plain cell.
        if (fog_->clear(a.i + 1, a.j + 1)) reveal({{a.i, a.j}});
    } else if (a.action == "d") {
        if (found == monsters_.end()) return skip();
        // Its death (the "die" pictures, then the fade) steps with the replay like the rest of it.
        auto monster = found->second;
        monsters_.erase(found);
        monster->killFake();
        // From here dying_ owns the monster, so its death can play on after the id is gone. One
        // that ended at once inside killFake() needs no further steps.
        if (!monster->destroyReason) dying_.push_back(std::move(monster));
    } else if (a.action == "r") {
        if (found == monsters_.end()) return skip();
        auto monster = found->second;
        monsters_.erase(found);
        // The mark takes its place from the monster, so it has to be shown before the monster is
        // destroyed.
        showLivesLost(*monster);
        monster->destroy(DestroyReason::Cleared);
    } else if (a.action == "wd" || a.action == "wr") {
        // "wd" shows the wall as fallen, "wr" shows it standing again. Without a wall on that cell
        // the action counts as skipped.
        bool shown = false;
        for (const auto& b : buildings_) {
            auto* wall = dynamic_cast<lvld::sprites::walls::AWall*>(b.get());
            if (wall && wall->cellI() == a.i && wall->cellJ() == a.j) {
                wall->showReplayFallen(a.action == "wd");
                shown = true;
            }
        }
        if (!shown) return skip();
    } else {
        return skip();
    }
    ++applied_[a.action];
}

// The lives-lost mark where a monster reached the goal, for as many replay steps as it has pictures. A
// mark still showing on that spot starts again rather than another one drawn over it: monsters come to
// the goal in rows, and the marks look the same.
void MultiReplayMgr::showLivesLost(AMonster& monster) {
    using lvld::sprites::effects::LoseLifeEffect;
    const double x = monster.centerX(), y = monster.centerY();
    // Half a cell width in both directions counts as the same spot.
    const double near = lvld::AMapContainer::layout().cellWidth / 2;
    for (const auto& weak : effects_) {
        auto mark = std::dynamic_pointer_cast<LoseLifeEffect>(weak.lock());
        if (mark && !mark->destroyed() && std::abs(mark->x() - x) <= near &&
            std::abs(mark->y() - y) <= near) {
            mark->ticksShown = 0;
            mark->gotoAndStop(1);
            return;
        }
    }
    if (auto mark = lvld::sprites::effects::EffectClip::create<LoseLifeEffect>()) {
        mark->showAt(monster);
        mark->toReplayMode(std::static_pointer_cast<platform::EventDispatcher>(shared_from_this()));
        effects_.push_back(mark);
    }
}

// Deaths and marks keep the pace of the wave they come from: each takes as many recorded ticks as it did
// there (the replay's event gave them one step this frame; they take the others of the frame's ticks).
void MultiReplayMgr::stepDying() {
    // The event already gave one step, so a speed step of 1 leaves nothing to do here and a step
    // of 4 leaves three more rounds.
    const int more = SPEED_STEPS[static_cast<std::size_t>(settings_->speedIndex)] - 1;
    platform::Event step(lvld::sprites::ASprite::REPLAY_ACTION);
    for (int k = 0; k < more; ++k) {
        for (std::size_t n = 0; n < dying_.size(); ++n)
            if (const auto m = dying_[n]; !m->destroyReason) m->doAction();
        for (const auto& weak : effects_)
            if (auto e = weak.lock(); e && !e->destroyed()) e->onTick(step);
    }
    // Finished ones are dropped after all rounds, so neither list shrinks while it is being
    // walked.
    std::erase_if(dying_, [](const auto& m) { return m->destroyReason.has_value(); });
    std::erase_if(effects_, [](const auto& weak) {
        auto e = weak.lock();
        return !e || e->destroyed();
    });
}

// The map is given back before onDone runs, so the callback meets the player's own state and may
// start another replay. Both local copies keep the object and the callback valid across destroy().
void MultiReplayMgr::finish() {
    const auto keep = self_;
    auto done = start_.onDone;
    destroy();
    if (done) done();
}

// Can be reached from the end of the replay, from leaving the game, from a newer replay and from
// the destructor; the flag lets the work run once. It never calls onDone: its callers decide that.
void MultiReplayMgr::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    const auto keep = std::move(self_);
    // The listeners go first, so no frame event can reach a replay that is half taken down.
    tools::ListenerMgr::gI().destroyGroup(group_);
    for (auto& [id, m] : monsters_) m->destroy(DestroyReason::Cleared);
    monsters_.clear();
    for (auto& d : dying_) d->destroy(DestroyReason::Cleared);
    dying_.clear();
    for (auto& weak : effects_)
        if (auto e = weak.lock()) e->destroyEffect();
    effects_.clear();
    for (auto& b : buildings_) b->destroy(DestroyReason::Cleared);
    buildings_.clear();
    if (frameSource_) {
        if (auto* p = frameSource_->parent()) p->removeChild(frameSource_.get());
        frameSource_.reset();
    }
    fog_.reset();
    // Before launch() nothing on the map was changed, so there is nothing to give back.
    if (running_) {
        running_ = false;
        // The game's own sprites as they were, the level as it was.
        tools::GlobalEventBus::gI()->dispatchEvent(
            tools::events::LvlDEvent(tools::events::LvlDEvent::SWITCH_SHOW_MONSTERS, true));
        giveBackOwnSprites();
        // The level's clock is touched only while the game lives on; on leaving the map it is left
        // alone.
        if (auto game = game_.lock(); game && !game->destroying())
            if (auto clock = game->lvlD()) clock->switchPause(levelWasPaused_, false);
        if (start_.screen) {
            start_.screen->closePauseMenu();
            start_.screen->hideBar();
        }
    }
    // Outside the block above, because the constructor took this lock even if the show was never
    // launched.
    if (start_.screen) start_.screen->lockTowerMenu(false);
}

}  // namespace brast::multiplayer
