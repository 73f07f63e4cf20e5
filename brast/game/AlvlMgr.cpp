/*
 * Runs the end of a map or a match: the level clock stops, the game picture freezes, the reward is
 * worked out, and a chain of popups leads to the loot wheel, a restart, the main menu or the
 * multiplayer lobby. The popup callbacks capture no manager pointer; they go through withManager
 * for the next step. The reward is the state these steps share: it has to be prepared before the
 * first popup opens, and it is settled when its own popup closes or, at the latest, when the
 * manager is destroyed.
 */
#include "brast/game/AlvlMgr.hpp"

#include "brast/lvld/Battle.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/IngameHud.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/lvld/ALvlD.hpp"
#include "brast/multiplayer/MatchOutcome.hpp"
#include "tools/Assert.hpp"

namespace brast::game {

namespace {

GameLinks& links() {
    return GameLinks::get();
}

void sound(const std::string& name) {
    if (links().playSound) links().playSound(name);
}

void pauseClock() {
    if (auto* clock = lvld::ALvlD::getCurrent()) clock->switchPause(true);
}

void stopMapClips() {
    if (auto* game = AGameContent::getCurrent()) AGameContent::stopAllClips(*game);
}

// False without a current map or while that map is being destroyed; winMap and loseMap then return
// before they touch anything.
bool mapPlayable() {
    auto* game = AGameContent::getCurrent();
    return game && !game->destroying();
}

// What a reward of this map asks of its popups: they are taken while the map runs (the reward may be
// settled after its battle stopped) and held weakly, since the popups keep the reward their reward
// popup counts. tellsCap: whether the reward tells when the experience cap holds.
MapEndReward::Host rewardHost(bool tellsCap) {
    MapEndReward::Host host;
    const std::weak_ptr<MapEndPopups> popups = links().popups;
    // Locked at each call: once the popups are gone this answers false, and the cap message below
    // is dropped.
    host.saveSlot = [popups] {
        const auto p = popups.lock();
        return p && p->saveSlot();
    };
    if (tellsCap)
        host.capReached = [popups](const std::string& text) {
            if (const auto p = popups.lock()) p->open({"PopupInfo", text, "", 0, false, nullptr});
        };
    return host;
}

// The reward of the map end, when there is one.
std::shared_ptr<MapEndReward> currentReward() {
    auto* m = AlvlMgr::getCurrent();
    return m ? m->sharedReward() : nullptr;
}
// The text of a reward popup: the reward's lines, for a popup that shows text only.
std::string rewardText(const std::shared_ptr<MapEndReward>& r) {
    return r ? r->summaryText() : std::string();
}

}  // namespace

// Registers the manager in the running battle, which is where getCurrent finds it. Without a
// running battle it stays unregistered. The battle is held weakly, so the manager doesn't keep it
// alive.
AlvlMgr::AlvlMgr() {
    lvld::Battle* battle = lvld::Battle::running();
    if (!battle) return;
    battle_ = battle->weakFromThis();
    auto& current = battle->part<Current>();
    if (current.manager) tools::Assert::raise("AlvlMgr singleton", 1);
    current.manager = this;
}

AlvlMgr* AlvlMgr::getCurrent() {
    const auto* current = lvld::Battle::runningPart<Current>();
    return current ? current->manager : nullptr;
}

// A popup chain that was cut short still gets its reward settled here, before the manager gives up
// its place in the battle.
AlvlMgr::~AlvlMgr() {
    settleReward();
    clearCurrent();
}

// An unfinished reward is kept, so a repeated call can't replace one that popups already show; a
// finished one makes room for the next. Without a human player or a map result there is no reward,
// and the popups get an empty text and a null pointer.
void AlvlMgr::prepareReward(bool won) {
    if (reward_ && !reward_->done()) return;
    reward_.reset();
    auto* players = PlayersMgr::gI();
    auto human = players ? std::dynamic_pointer_cast<HumanPlayer>(players->currentPlayer()) : nullptr;
    const auto map = mapEndResult();
    if (!human || !map) return;
    reward_ = std::make_shared<MapEndReward>(won, *map, *human, rewardHost(true));
}

// The done check makes repeated calls harmless, which matters because both the popup callbacks and
// the destructor come through here.
void AlvlMgr::settleReward() {
    if (reward_ && !reward_->done()) reward_->finish();
}

void AlvlMgr::clearCurrent() {
    if (const auto battle = battle_.lock()) {
        auto& current = battle->part<Current>();
        // Clears the place only if it is still this manager's, so another one registered there
        // stays.
        if (current.manager == this) current.manager = nullptr;
    }
}

void AlvlMgr::winMap() {
    if (!mapPlayable()) return;
    pauseClock();
    AGameContent::getCurrent()->endGameFreeze();
    if (links().fadeOutMusic) links().fadeOutMusic();
    sound("_winmap");
    if (links().updateMapReached) links().updateMapReached();
    prepareReward(true);
    links().popups->open({"PopupWonMap", "_SOLO_ENDGAME_YOUWON", "", END_POPUP_HELD_FRAMES, false,
                          [](bool) { withManager([](AlvlMgr& m) { m.onWinPopupClosed(); }); }});
}

void AlvlMgr::onWinPopupClosed() {
    stopMapClips();
    // Yes shows the experience summary, no goes straight to the choice of bonus; both close into
    // onRewardXpClosed, so the reward is settled on either path.
    links().popups->open(
        {"PopupYesNo", "_WATCH_XP_SUMMARY_", "", 0, true, [](bool yes) {
             if (yes) {
                 const auto reward = currentReward();
                 links().popups->open(
                     {"PopupRewardXP won", rewardText(reward), "_POPUP_REWARDXP_TITLE", 0, false,
                      [](bool) { withManager([](AlvlMgr& m) { m.onRewardXpClosed(); }); }, false, reward});
             } else {
                 links().popups->open({"GUIChooseBonusXP won", "", "", 0, false,
                                       [](bool) { withManager([](AlvlMgr& m) { m.onRewardXpClosed(); }); },
                                       false, currentReward()});
             }
         }});
}

void AlvlMgr::onRewardXpClosed() {
    settleReward();
    auto* game = AGameContent::getCurrent();
    links().popups->gotoLootWheel(game ? game->level() : 0);
}

void AlvlMgr::loseMap() {
    if (!mapPlayable()) return;
    auto* game = AGameContent::getCurrent();
    pauseClock();
    game->endGameFreeze();
    if (links().fadeOutMusic) links().fadeOutMusic();
    sound("_losemap");
    prepareReward(false);
    const bool help = game->hasScreenData(0);
    std::string text = "_SOLO_ENDGAME_YOULOST";
    if (help) {
        text = "_SOLO_ENDGAME_YOULOST_SHOWHELP";
    } else {
        const auto& hud = game->getGui();
        const bool previewOn = hud && hud->pathPreviewOn();
        // The free path hint is for a solo map that is not hardcore and not Map_13, with the
        // preview off; a missing HUD counts as off. A normal solo game on Map_13 therefore keeps
        // the plain _SOLO_ENDGAME_YOULOST.
        const bool freeShowPath = !game->hardcore() && !game->multiplayer() && game->mapName() != "Map_13";
        if (!previewOn && freeShowPath) text = "_SOLO_ENDGAME_YOULOST_FREESHOWPATH";
    }
    // help is captured by value because the callback may run after this method has returned. A
    // popup opened without the help offer never leads to the help, whatever it reports.
    links().popups->open({"PopupLostMap", text, "", END_POPUP_HELD_FRAMES, help, [help](bool yes) {
                              withManager([&](AlvlMgr& m) { m.onLostPopupClosed(help && yes); });
                          }});
}

void AlvlMgr::onLostPopupClosed(bool showHelp) {
    auto* game = AGameContent::getCurrent();
    // The chain pauses here with the reward unsettled, until showRewardXpAfterLoss carries it on
    // or the destructor settles it.
    if (showHelp && game) {
        game->showScreenData(0);
        return;
    }
    showRewardXpAfterLoss();
}

void AlvlMgr::showRewardXpAfterLoss() {
    stopMapClips();
    // The experience of the attempt, then the question of playing the map again.
    links().popups->open(
        {"PopupRewardXP lost", rewardText(currentReward()), "_POPUP_MAPEND_LOST_TITLE", 0, true,
         [](bool restart) { withManager([&](AlvlMgr& m) { m.onLossRewardClosed(restart); }); }, false,
         currentReward()});
}

void AlvlMgr::onLossRewardClosed(bool restart) {
    // Must come before the restart: prepareReward would keep an unfinished reward and use it again
    // for the next end.
    settleReward();
    auto* game = AGameContent::getCurrent();
    if (restart && game) {
        game->restartGame();
        return;
    }
    links().popups->gotoMainMenu();
}

void AlvlMgr::endMap(bool won) {
    if (won)
        winMap();
    else
        loseMap();
}

// Unlike prepareReward, this drops an earlier reward even if unfinished. The map result is
// optional here: without it the match still gets its reward from the ratings, with kills and
// kindInfo left at their defaults.
void AlvlMgr::prepareMatchReward(const multiplayer::MatchOutcome& outcome) {
    reward_.reset();
    auto* players = PlayersMgr::gI();
    auto human = players ? std::dynamic_pointer_cast<HumanPlayer>(players->currentPlayer()) : nullptr;
    if (!human) return;
    MapEndReward::Match match;
    match.oldElo = outcome.oldElo();
    match.newElo = outcome.newElo();
    if (const auto map = mapEndResult()) {
        match.kills = map->kills;
        match.kindInfo = map->kindInfo;
    }
    reward_ = MapEndReward::forMatch(match, *human, rewardHost(false));
}

void AlvlMgr::endMultiMatch(std::shared_ptr<const multiplayer::MatchOutcome> outcome) {
    if (gameOver_) {
        tools::Assert::raise("AlvlMgr::endMultiMatch a second result", 2);
        return;
    }
    if (!outcome) return;
    std::string kind, text, title;
    bool won = false;
    switch (outcome->result()) {
        case multiplayer::MatchOutcome::Result::Won:
            kind = "PopupMultiWon", text = "_MULTI_ENDGAME_YOUWON", title = "_VICTORY", won = true;
            break;
        case multiplayer::MatchOutcome::Result::Lost:
            kind = "PopupMultiLost", text = "_MULTI_ENDGAME_YOULOST", title = "_DEFEAT";
            break;
        case multiplayer::MatchOutcome::Result::Draw:
            kind = "PopupMultiDraw", text = "_MULTI_ENDGAME_DRAW", title = "_DRAW";
            break;
        default:
            tools::Assert::raise("AlvlMgr::endMultiMatch unknown result " + outcome->match.endResult, 5);
            return;
    }
    // Set only once the result is recognised, so a null outcome or an unknown result doesn't block
    // a later valid one.
    gameOver_ = true;
    pauseClock();
    if (auto* game = AGameContent::getCurrent()) game->endGameFreeze();
    // The extra part extends the text key itself: a won match with extra "_A" asks for
    // _MULTI_ENDGAME_YOUWON_A.
    if (!outcome->extra.empty()) text += outcome->extra;
    if (links().fadeOutMusic) links().fadeOutMusic();
    // A draw leaves won false and so plays the sound of a loss.
    sound(won ? "_winmap" : "_losemap");
    prepareMatchReward(*outcome);
    // The outcome is moved into the popup, so everything that reads it, such as
    // prepareMatchReward, has to run before this.
    links().popups->open({kind, text, title, END_POPUP_HELD_FRAMES, false,
                          [](bool) { withManager([](AlvlMgr& m) { m.onMatchResultClosed(); }); }, false,
                          nullptr, std::move(outcome)});
}

void AlvlMgr::onMatchResultClosed() {
    stopMapClips();
    links().popups->open({"PopupRewardXPMulti", rewardText(reward_), "_POPUP_REWARDXP_TITLE", 0, false,
                          [](bool) {
                              // The reward is settled before the lobby opens; the lobby call
                              // stands outside withManager and doesn't depend on it.
                              withManager([](AlvlMgr& m) { m.settleReward(); });
                              links().popups->gotoMultiLobby();
                          },
                          false, reward_});
}

}  // namespace brast::game
