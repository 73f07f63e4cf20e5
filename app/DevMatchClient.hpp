#pragma once
// A developer and test option of the program: the game plays one online match by itself against a
// game server, as a scripted player would, through the real screens and the real match map.
//
//     galdrun --headless --frames N --dev-match URL,NAME[,BUY[,QUIT]][,towers=T][,visible] ...
//
// After the start-up it takes the first save slot, registers NAME on the server at URL (a name already
// there is only logged in), searches a quick match and plays it: in every construction phase it opens
// the send-monsters popup with the next-wave button, buys BUY more SkullRed (3 by default) through the
// popup's first row and says Ready (with QUIT, it gives the match up instead once QUIT waves are played,
// as the pause menu does); it closes each end-of-wave popup. With towers=T it first builds up to T Footmen
// in each construction phase (none by default), each as the Footman button's drop on a buildable cell
// beside the road's middle that it can pay for ("galdrun: before wave W built B towers standing S"). Once its
// map plays the match it prints "galdrun: match started mid MID"; at the result it prints "galdrun: match
// ended RESULT mid MID endResult END" and quits with status 0; a match that ends on an error prints "galdrun:
// match error TEXT" and quits with status 5. With BUY "hand" the player plays the match (in the window, or by
// an input script; the HUD's chat button opens the match's chat with the opponent): the client only logs in,
// finds the match and prints its start and its result, and the program goes on until the player quits.
//
// With "visible" the match is searched with the option that shows each side the replay of the other's
// wave, and, having no towers, the side kills the first of the monsters on its map once a second one has
// come, as the developer options do. It prints what each wave did on its map ("galdrun: wave W played
// kills K lives L"), the records of the wave it sent and of the opponent's it replays, counted by kind
// ("galdrun: wave W sent c=.. d=.." and "galdrun: replay of wave W read c=.. d=.."), and once the
// replay is over what it showed and whether the map came back whole ("galdrun: replay of wave W ended
// applied c=.. dying D marks M map whole|changed").
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brast::game {
class AGameContent;
class AppFlowMgr;
}  // namespace brast::game

namespace brast::gui {
class GUIActionBar;
class GUIMatchScreens;
}  // namespace brast::gui

namespace brast::multiplayer {
class MatchBattleHost;
class MultiMatch;
class MultiReplayMgr;
class OnlineSession;
}  // namespace brast::multiplayer

namespace app {

class DevMatchClient {
  public:
    static constexpr int ERROR_STATUS = 5;
    static constexpr const char* PASSWORD = "devmatch";

    struct Plan {
        std::string url, name;
        int buy = 3;
        int quitAfterWaves = -1;
        // The player plays by hand.
        bool hand = false;
        // The match shows the replays of the opponent's waves.
        bool visible = false;
        // Footmen built in each construction phase.
        int towers = 0;
    };
    // The plan of "URL,NAME[,BUY[,QUIT]][,towers=T][,visible]"; none (with the reason) for a malformed one.
    static std::optional<Plan> parse(const std::string& text, std::string& error);

    // flow: the application flow once it exists; exit: ends the program with that status.
    DevMatchClient(Plan plan, std::uint64_t botSeed, std::function<brast::game::AppFlowMgr*()> flow,
                   std::function<void(int)> exit);
    ~DevMatchClient();
    DevMatchClient(const DevMatchClient&) = delete;
    DevMatchClient& operator=(const DevMatchClient&) = delete;

    // Once a frame.
    void frame();
    // Whether the next frame waits for the wall clock: a headless run keeps a clock of its own that runs
    // as fast as the frames do, but the server's waits are in seconds; only the waves run at full speed.
    bool paced() const;

  private:
    enum class Step { Start, Menu, Registering, LoggingIn, Searching, Playing, Done };
    void play();
    void finish(int status, const std::string& line);
    // What the own waves do, and the kill of a visible plan.
    void watchWave(brast::game::AGameContent& game, const brast::multiplayer::MultiMatch& match);
    // The replays of the opponent's waves, from their start to the map given back.
    void watchReplay(brast::game::AGameContent& game, const brast::multiplayer::MatchBattleHost& host,
                     const brast::multiplayer::MultiMatch& match);
    // The phase's defence: up to plan_.towers Footmen dropped from the bar's button; how many were built.
    int buildDefence(brast::gui::GUIActionBar& bar);

    Plan plan_;
    std::uint64_t botSeed_;
    std::function<brast::game::AppFlowMgr*()> flow_;
    std::function<void(int)> exit_;
    Step step_ = Step::Start;
    std::shared_ptr<brast::gui::GUIMatchScreens> screens_;
    // The online play of this client: its gateway, connection, match manager and the match's chat.
    std::unique_ptr<brast::multiplayer::OnlineSession> session_;
    int boughtInPhase_ = -2;
    int towersBuilt_ = 0;
    bool gaveUp_ = false;
    // The own wave running: kills and lives when it began, and whether a monster was killed in it.
    bool waveOn_ = false, killedInWave_ = false;
    int killsAtStart_ = 0, livesAtStart_ = 0;
    // The replay shown, and the map as it stood when it began.
    std::shared_ptr<brast::multiplayer::MultiReplayMgr> replay_;
    std::string mapBefore_;
    std::size_t mostDying_ = 0, mostMarks_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
