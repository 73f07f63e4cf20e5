/*
 * Plays one online match without a person, as a state machine that frame() moves on a step at a
 * time. The steps wait either for a screen of the game or for a server answer, whose callback sets
 * the next step or ends the run through finish(). Once a match is current, play() runs each frame:
 * it checks for errors and the result, lets watchWave() and watchReplay() report, then acts in the
 * construction phase. screens_ is shared with the online session, so errors shown there reach
 * play().
 */
#include "app/DevMatchClient.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

#include "brast/game/AGameContent.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/BattleDigest.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUIMatchScreens.hpp"
#include "brast/gui/GUIMultiAttackRow.hpp"
#include "brast/gui/GUITowerButton.hpp"
#include "brast/gui/PopupMultiAttack.hpp"
#include "brast/gui/PopupMultiEndWave.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/replay/ReplayKinds.hpp"
#include "brast/lvld/replay/ReplayReader.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/multiplayer/ConnectionMgr.hpp"
#include "brast/multiplayer/MatchBattleHost.hpp"
#include "brast/multiplayer/MultiMatch.hpp"
#include "brast/multiplayer/MultiMgr.hpp"
#include "brast/multiplayer/MultiReplayMgr.hpp"
#include "brast/multiplayer/OnlineSession.hpp"
#include "net/CurlGatewayTransport.hpp"
#include "net/GatewayClient.hpp"
#include "platform/runtime/Random.hpp"

namespace app {

using brast::multiplayer::MultiMatch;

// Splits at the commas, takes the optional words off the end, then reads what is left by position.
// "URL,NAME,5,2,towers=4,visible" loses visible, then towers=4, and leaves four parts: buy 5,
// quitAfterWaves 2. Empty parts are kept, so "URL,NAME," fails on an empty BUY.
std::optional<DevMatchClient::Plan> DevMatchClient::parse(const std::string& text, std::string& error) {
    Plan plan;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Gives -1 for text that isn't wholly a number: "3x" stops after one of two characters, and an
    // empty or too large one makes stoi throw. The callers refuse anything negative, so -1 serves
    // as the error value.
    auto number = [](const std::string& t) {
        try {
            std::size_t used = 0;
            const int n = std::stoi(t, &used);
            return used == t.size() ? n : -1;
        } catch (const std::exception&) {
            return -1;
        }
    };
    // Taken from the back, visible before towers, so the order is fixed: in "visible,towers=2" the
    // word visible would be left over and read as BUY. The size check keeps URL and NAME from
    // being taken for options.
    if (parts.size() > 2 && parts.back() == "visible") {
        plan.visible = true;
        parts.pop_back();
    }
    static constexpr std::string_view TOWERS = "towers=";
    if (parts.size() > 2 && parts.back().rfind(TOWERS, 0) == 0) {
        plan.towers = number(parts.back().substr(TOWERS.size()));
        if (plan.towers < 0 || plan.towers > 50) {
            error = "--dev-match builds 0 to 50 towers a phase, not \"" + parts.back() + "\"";
            return std::nullopt;
        }
        parts.pop_back();
    }
    if (parts.size() < 2 || parts.size() > 4 || parts[0].rfind("http://", 0) != 0 || parts[1].empty()) {
        error = "--dev-match needs URL,NAME[,BUY[,QUIT]][,towers=T][,visible] with an http:// URL, not \"" +
                text + "\"";
        return std::nullopt;
    }
    plan.url = parts[0];
    plan.name = parts[1];
    // A QUIT after "hand" is still checked for form, but play() returns before using it.
    if (parts.size() >= 3 && parts[2] == "hand") {
        plan.hand = true;
    } else if (parts.size() >= 3) {
        plan.buy = number(parts[2]);
        if (plan.buy < 0 || plan.buy > 50) {
            error = "--dev-match buys 0 to 50 monsters a wave, not \"" + parts[2] + "\"";
            return std::nullopt;
        }
    }
    if (parts.size() == 4) {
        plan.quitAfterWaves = number(parts[3]);
        if (plan.quitAfterWaves < 0) {
            error = "--dev-match gives up after 0 or more waves, not \"" + parts[3] + "\"";
            return std::nullopt;
        }
    }
    return plan;
}

DevMatchClient::DevMatchClient(Plan plan, std::uint64_t botSeed,
                               std::function<brast::game::AppFlowMgr*()> flow, std::function<void(int)> exit)
    : plan_(std::move(plan)), botSeed_(botSeed), flow_(std::move(flow)), exit_(std::move(exit)) {}

// Defined here because session_ is a unique_ptr to a type the header only declares; deleting it
// needs the full type.
DevMatchClient::~DevMatchClient() = default;

// The first call wins: Done makes later ones return, so a late error callback can't print a second
// ending or exit with another status.
void DevMatchClient::finish(int status, const std::string& line) {
    if (step_ == Step::Done) return;
    step_ = Step::Done;
    std::printf("galdrun: %s\n", line.c_str());
    std::fflush(stdout);
    // A match played by hand goes on to its result popups and the lobby; only an error ends it here.
    if (plan_.hand && status == 0) return;
    if (exit_) exit_(status);
}

void DevMatchClient::frame() {
    auto* flow = flow_ ? flow_() : nullptr;
    if (!flow || step_ == Step::Done) return;
    // The callbacks below hold a plain this and may outlive the client. alive_ dies with it, so an
    // expired weak pointer tells them to leave the members alone.
    std::weak_ptr<bool> alive = alive_;
    switch (step_) {
        case Step::Start:
            if (flow->currentScreenName() != brast::game::AppFlowMgr::CHOOSE_SLOT) return;
            // The step changes before the call, so the next frame can't choose the slot again.
            step_ = Step::Menu;
            flow->chooseSlot(0);
            return;
        case Step::Menu: {
            if (flow->currentScreenName() != brast::game::AppFlowMgr::MAIN_MENU) return;
            step_ = Step::Registering;
            // These two callbacks copy flow_ instead of holding this, so they work without the
            // client, and they ask for the flow anew each time because it may be gone.
            screens_ = std::make_shared<brast::gui::GUIMatchScreens>([flows = flow_] {
                if (auto* f = flows ? flows() : nullptr) f->gotoMainMenu(false);
            });
            session_ = std::make_unique<brast::multiplayer::OnlineSession>(
                std::make_shared<net::GatewayClient>(std::make_shared<net::CurlGatewayTransport>(), plan_.url,
                                                     true),
                "0.1", nullptr, screens_);
            session_->multi().startMap = [flows = flow_](brast::game::AppFlowMgr::MapStart start) {
                if (auto* f = flows ? flows() : nullptr) f->startMap(std::move(start));
            };
            // A name already registered is refused here and only logged in.
            session_->gateway()->call(
                "Register_registerNewPlayer",
                [this, alive](const nlohmann::json&) {
                    if (!alive.expired()) step_ = Step::LoggingIn;
                },
                nlohmann::json::array({plan_.name, PASSWORD, ""}));
            return;
        }
        case Step::LoggingIn:
            // Moved on before the call, so the login is sent once. Searching then covers both the
            // login and the search, and an error in either ends the run through finish().
            step_ = Step::Searching;
            session_->connection().connectPlayer(
                [this, alive](bool ok, const std::string& error) {
                    if (alive.expired()) return;
                    if (!ok) return finish(ERROR_STATUS, "match error " + error);
                    // The match's chat speaks for the logged-in player.
                    session_->takePlayerFromLogin();
                    session_->multi().searchAndStart(
                        "", plan_.visible, false, false,
                        [this, alive](const std::string& e) {
                            if (!alive.expired()) finish(ERROR_STATUS, "match error " + e);
                        },
                        botSeed_);
                },
                plan_.name, PASSWORD, 5, 0);
            return;
        case Step::Searching:
            // The search has no success callback here; the match becoming current is the sign that
            // it has started.
            if (auto* match = brast::multiplayer::MultiMgr::currentMatch()) {
                step_ = Step::Playing;
                std::printf("galdrun: match started mid %lld\n", static_cast<long long>(match->sides().mid));
                std::fflush(stdout);
            }
            return;
        case Step::Playing:
            return play();
        default:
            return;
    }
}

// Until there is a match this is true, since registering, login and search all wait on the server.
// During a match it turns false for a running wave and for as long as watchReplay() holds replay_.
bool DevMatchClient::paced() const {
    if (step_ == Step::Done) return false;
    auto* match = step_ == Step::Playing ? brast::multiplayer::MultiMgr::currentMatch() : nullptr;
    if (!match) return true;
    // A replay is the map's own business: it runs at full speed too.
    return match->state() != MultiMatch::State::WaveRunning && !replay_;
}

namespace {

// Adds up the kills of all kinds for the whole match so far; watchWave() takes the difference of
// two such totals to get one wave's kills.
int killsOf(const brast::game::LvlMg& lvlMg) {
    int kills = 0;
    for (const auto& [kind, n] : lvlMg.monstersKilled()) kills += n;
    return kills;
}

// "c=3 m=40 ..." for the kinds of records counted.
std::string countsText(const std::map<std::string, std::size_t>& counts) {
    // The kinds come in a fixed order, with 0 for one that is absent, so that lines can be
    // compared: one c and two m give "c=1 m=2 r=0 d=0 s=0 wd=0 wr=0". A kind outside this list
    // isn't printed.
    std::string text;
    for (const char* kind : {"c", "m", "r", "d", "s", "wd", "wr"}) {
        const auto it = counts.find(kind);
        text += std::string(text.empty() ? "" : " ") + kind + "=" +
                std::to_string(it == counts.end() ? 0 : it->second);
    }
    return text;
}

std::map<std::string, std::size_t> countsOf(const std::vector<brast::lvld::replay::ReplayAction>& actions) {
    std::map<std::string, std::size_t> counts;
    for (const auto& a : actions) ++counts[a.action];
    return counts;
}

// What the replay must give back: the battle's digest, its sprite ids, its tick and its random stream.
std::string mapState(brast::game::AGameContent& game) {
    // Parts that don't exist are left out, and the result is only ever compared for equality.
    // Including the random stream means that a replay which drew even one number from it shows up
    // as a change.
    std::string text;
    if (auto player = game.lvlMg() ? game.lvlMg()->player() : nullptr)
        text += brast::game::BattleDigest::digest({player});
    if (game.battle()) text += " ids " + std::to_string(game.battle()->lastSpriteId);
    if (game.lvlD()) text += " tick " + std::to_string(game.lvlD()->tickCount());
    if (game.random)
        for (const auto word : game.random->state()) text += " " + std::to_string(word);
    return text;
}

}  // namespace

// Called every frame, it finds a wave's start and end by comparing the match state with waveOn_.
// The first frame in WaveRunning stores the totals, and the first one after it prints the
// differences: lives going from 20 to 17 print as 3.
void DevMatchClient::watchWave(brast::game::AGameContent& game, const MultiMatch& match) {
    auto lvlMg = game.lvlMg();
    if (!lvlMg) return;
    // currentWave() counts from 0, the printed lines from 1.
    const int wave = lvlMg->currentWave() + 1;
    if (match.state() == MultiMatch::State::WaveRunning) {
        if (!waveOn_) {
            waveOn_ = true;
            killedInWave_ = false;
            killsAtStart_ = killsOf(*lvlMg);
            livesAtStart_ = lvlMg->livesLeft();
        }
        // At most one kill a wave, and only with two monsters alive, so that another is still on
        // the map when the first one goes.
        if (plan_.visible && !killedInWave_) {
            const auto living = brast::lvld::sprites::monsters::AMonster::livingMonsters();
            if (living.size() >= 2) {
                killedInWave_ = true;
                living.front()->killAll(true);
            }
        }
        return;
    }
    if (!waveOn_) return;
    waveOn_ = false;
    std::printf("galdrun: wave %d played kills %d lives %d\n", wave, killsOf(*lvlMg) - killsAtStart_,
                livesAtStart_ - lvlMg->livesLeft());
    std::fflush(stdout);
}

// Follows a replay from the first frame the host has one to the first frame it has none. replay_
// shares ownership, so the counts of the applied records can still be read after the host has let
// go.
void DevMatchClient::watchReplay(brast::game::AGameContent& game,
                                 const brast::multiplayer::MatchBattleHost& host, const MultiMatch& match) {
    using brast::lvld::replay::ReplayReader;
    const int wave = game.lvlMg() ? game.lvlMg()->currentWave() + 1 : 0;
    if (auto replay = host.replay()) {
        if (!replay_) {
            replay_ = replay;
            // Taken once, at the first sight of the replay; the comparison at the end is against
            // this moment.
            mapBefore_ = mapState(game);
            mostDying_ = mostMarks_ = 0;
            // The own record of the wave, as the server holds it for the opponent.
            std::string error;
            const auto& own = match.record().side(match.sides().you).screenData;
            // If the own record can't be split, only the "sent" line is left out; the replay is
            // followed all the same.
            if (auto pieces = ReplayReader::splitWaveRecord(own, error)) {
                const auto& grid = game.civMap()->gridSize();
                ReplayReader::Rules rules;
                rules.columns = grid.x;
                rules.rows = grid.y;
                rules.kinds = &brast::lvld::replay::ReplayKinds::table();
                const auto sent = ReplayReader::read(pieces->second, rules);
                std::printf("galdrun: wave %d sent %s\n", wave, countsText(countsOf(sent.actions)).c_str());
            }
            std::printf("galdrun: replay of wave %d read %s skipped %zu\n", wave,
                        countsText(countsOf(replay->read().actions)).c_str(), replay->read().skippedTotal());
            std::fflush(stdout);
        }
        // Both values are those of the moment, so the highest seen in any frame is kept for the
        // closing line.
        mostDying_ = std::max(mostDying_, replay->monstersDying());
        mostMarks_ = std::max(mostMarks_, replay->livesLostMarks());
        return;
    }
    if (!replay_) return;
    const bool whole = mapState(game) == mapBefore_;
    std::printf("galdrun: replay of wave %d ended applied %s dying %zu marks %zu map %s\n", wave,
                countsText(replay_->applied()).c_str(), mostDying_, mostMarks_, whole ? "whole" : "changed");
    std::fflush(stdout);
    // Makes room for the next wave's replay and lets paced() wait for the clock again.
    replay_.reset();
}

// Walks the grid along j within each i and tries the first tower button on each fitting cell,
// until plan_.towers are built, the cells run out or the player can't use the button any more.
int DevMatchClient::buildDefence(brast::gui::GUIActionBar& bar) {
    using brast::lvld::MapCell;
    auto* map = brast::lvld::MapContainer::getCurrent();
    const auto& button = bar.towerButtons().front();
    const auto player = brast::gui::AGUITowerSpellButton::currentPlayer();
    // The button's unit is moved from cell to cell as the ghost; if it isn't a cell sprite there
    // is nothing to place, and the result is 0.
    auto* ghost = button ? dynamic_cast<brast::lvld::sprites::ACellSprite*>(button->unit().get()) : nullptr;
    if (!map || !ghost || !player) return 0;
    // The monsters walk the road's middle: a tower on its border leaves the way open.
    const auto isMiddle = [map](int i, int j) {
        const auto* cell = map->cellAt(i, j);
        return cell && cell->kind == "RoadCenter";
    };
    int built = 0;
    const auto& grid = map->gridSize();
    for (int i = 0; i < grid.x && built < plan_.towers; ++i) {
        for (int j = 0; j < grid.y && built < plan_.towers; ++j) {
            const auto* cell = map->cellAt(i, j);
            if (!cell || cell->kind != "RoadBorder" || !cell->isBuildableUnit()) continue;
            // Only the four direct neighbours count; a border cell that touches the middle just at
            // a corner is passed over.
            if (!isMiddle(i - 1, j) && !isMiddle(i + 1, j) && !isMiddle(i, j - 1) && !isMiddle(i, j + 1))
                continue;
            // Asked again before each tower, because the one just placed may have used up what the
            // next one needs.
            if (!button->canUse(*player)) return built;
            // The button's drop with its ghost released over the cell, as a player's drag ends.
            button->unit()->init();
            ghost->setCell(i, j, true);
            // A refused drop isn't counted, so the search goes on to the next cell with the same
            // number still to build.
            if (button->dropAllowed()) {
                button->place(player);
                ++built;
            }
            if (button->unit()->displayClip()) button->unit()->releaseContent();
        }
    }
    brast::gui::AGUITowerSpellButton::endSelection(true);
    return built;
}

// Takes at most one turn a frame, and the order matters: errors and the result come first because
// they end the run. The watchers come before the hand check, so a match played by hand prints its
// wave and replay lines too.
void DevMatchClient::play() {
    if (!screens_->errors.empty()) return finish(ERROR_STATUS, "match error " + screens_->errors.front());
    auto* game = brast::game::AGameContent::getCurrent();
    auto* host = game ? brast::multiplayer::MatchBattleHost::of(*game) : nullptr;
    auto* match = host ? host->match() : nullptr;
    if (!match) return;
    if (const auto& result = match->result()) {
        const auto& row = match->record();
        return finish(
            0, "match ended " + *result + " mid " + std::to_string(row.mid) + " endResult " + row.endResult);
    }
    watchWave(*game, *match);
    watchReplay(*game, *host, *match);
    if (plan_.hand) return;
    // An open end-of-wave popup is closed first and the phase's work waits for a later frame.
    if (auto popup = screens_->endOfWavePopup(); popup && popup->isOpen()) return popup->close();
    if (!game->gameReady() || match->state() != MultiMatch::State::Construction) return;
    auto* hud = brast::gui::GUIIngame::gI();
    auto bar = hud ? std::dynamic_pointer_cast<brast::gui::GUIActionBar>(hud->actionBar()) : nullptr;
    if (!bar) return;
    const int phase = game->lvlMg() ? game->lvlMg()->currentWave() : -1;
    // One round of building and buying per phase. boughtInPhase_ starts at -2 so that it differs
    // even from phase -1.
    if (phase == boughtInPhase_ || gaveUp_) return;
    // phase + 1 is the number of waves played. With QUIT 2, phases -1 and 0 give 0 and 1 and play
    // on, while phase 1 gives 2 and the match is given up; QUIT 0 gives up in the first phase.
    if (plan_.quitAfterWaves >= 0 && phase + 1 >= plan_.quitAfterWaves) {
        gaveUp_ = true;
        return host->giveUp();
    }
    // The popup may not be there with its rows straight away. The phase is marked as done only
    // after that check, so until then each frame tries again.
    if (!bar->attackPopup()) bar->onNextWave();
    auto popup = std::dynamic_pointer_cast<brast::gui::PopupMultiAttack>(bar->attackPopup());
    if (!popup || popup->rows().empty()) return;
    boughtInPhase_ = phase;
    if (plan_.towers > 0) {
        const int built = buildDefence(*bar);
        towersBuilt_ += built;
        // The wave to come is phase + 2 in the printed count: phase -1 comes before wave 1.
        std::printf("galdrun: before wave %d built %d towers standing %d\n", phase + 2, built, towersBuilt_);
        std::fflush(stdout);
    }
    // Stops at the first refused tap, so fewer than BUY may be bought; Ready is still said.
    for (int k = 0; k < plan_.buy; ++k)
        if (!popup->rows().front()->tapPlus()) break;
    // Comes last, once the phase's towers and monsters are in place.
    bar->readyForNextWave();
}

}  // namespace app
