#pragma once
// What a match shows around the map it is played on: the wait popup, the end-of-wave popup, the bar of
// the opponent's wave replay, the match's chat with the opponent and the road back to the main menu with
// an error. The screens layer derives from it; this base is the headless stand-in: it keeps every call in
// `calls` and answers the end-of-wave popup at once.
#include "brast/multiplayer/MatchClient.hpp"
#include "brast/multiplayer/MatchRecord.hpp"
#include "brast/multiplayer/PlayerRecord.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brast::game {
class AGameContent;
}

namespace brast::multiplayer {

class OnlineSession;
class ReplayScreen;

class MatchScreens {
  public:
    // What the end-of-wave popup shows.
    struct EndOfWave {
        MatchRecord match;
        MatchClient::Sides sides;
        PlayerRecord you, opponent;
        int livesLostYou = 0, livesLostOpp = 0;
        // The number of the wave just played (from 1).
        int waveNumber = 0;
    };

    // Who plays the match whose map is ready.
    struct MatchStart {
        MatchClient::Sides sides;
        PlayerRecord you, opponent;
    };

    virtual ~MatchScreens() = default;

    // The online session of the run (its chat sender and whisper peers), told by the session that
    // holds these screens; none when the screens serve a match without one.
    void attachSession(OnlineSession* session) { session_ = session; }
    OnlineSession* session() const { return session_; }

    // The match's map is ready: its chat with the opponent begins.
    virtual void matchStarted(const MatchStart& start);
    // One reply of the in-game ping (the match's chat lines).
    virtual void onMatchPing(const nlohmann::json& reply) { (void)reply; }

    // The wait popup with the text given (already translated); "" closes it.
    virtual void showWaiting(const std::string& text);
    virtual bool waiting() const { return !waitText_.empty(); }
    // The end-of-wave popup; `closed` runs once the player has seen it.
    virtual void showEndOfWave(const EndOfWave& wave, std::function<void()> closed);
    // The screens' side of a replay of the opponent's wave on the map (the bar with both names); none
    // here: the replay shows no bar.
    virtual std::shared_ptr<ReplayScreen> replayScreen(const std::shared_ptr<game::AGameContent>& game,
                                                       const std::string& ownName,
                                                       const std::string& opponentName) {
        (void)game;
        (void)ownName;
        (void)opponentName;
        return nullptr;
    }
    // Leaves the match for the main menu and shows the error there. Called from inside the match: the
    // road is taken on a later frame, never while the match that asks is still running its call.
    virtual void leaveWithError(const std::string& text);

    std::vector<std::string> calls;
    std::vector<EndOfWave> endOfWaves;
    std::vector<std::string> errors;

  private:
    std::string waitText_;
    OnlineSession* session_ = nullptr;
};

}  // namespace brast::multiplayer
