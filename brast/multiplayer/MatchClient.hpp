#pragma once
// The client side of the match calls: the search for an opponent, the two reports of every wave
// (and the bot's, in a bot match), their pollings, the defeat or abandon and the wait for the result.
// Every call is checked before its reply is used: a refusal, a reply without the fields the step
// needs, or a match row whose lives, gold or steps are out of range ends the call with an error text
// (the server's reason, or the local error number of the step) and nothing of it is taken.
//
// Polling calls repeat at the login's period until the server says the awaited thing has happened;
// they are driven by the frame event of `host`.
#include "brast/multiplayer/ConnectionMgr.hpp"
#include "brast/multiplayer/MatchRecord.hpp"
#include "net/PollingRequest.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace brast::multiplayer {

class MatchClient {
  public:
    // Local error numbers of the steps.
    static constexpr int WAVE_KILLED_REFUSED = 20, WAVE_KILLED_POLL_REFUSED = 21,
                         WAVE_KILLED_POLL_NO_MATCH = 22;
    static constexpr int MATCH_LOST_REFUSED = 25, MATCH_LOST_BAD_REPLY = 26, WAVE_KILLED_NO_END = 27;
    static constexpr int END_WAVE_REFUSED = 30, END_WAVE_POLL_REFUSED = 31, END_WAVE_POLL_NO_MATCH = 32;
    static constexpr int BOT_END_WAVE_REFUSED = 33, BOT_WAVE_KILLED_REFUSED = 34;
    static constexpr int WAIT_RESULT_REFUSED = 41, WAIT_RESULT_NO_MATCH = 42, WAIT_RESULT_STILL_WAITING = 43;
    static constexpr int SEARCH_NOT_FOUND = 9, SEARCH_REFUSED = 10, SEARCH_BAD_REPLY = 11;
    static constexpr int SEARCH_POLL_REFUSED = 12, SEARCH_POLL_NO_GAME = 13;
    static constexpr int SEARCH_TIMEOUT_S = 3600;
    // Polling requests a match may run at once (its own and its ping are apart).
    static constexpr int MAX_POLLS = 4;

    // Who plays: the match id, the own tag and the opponent's, the opponent's player id.
    struct Sides {
        std::int64_t mid = 0;
        std::string you, opp;
        std::int64_t oppId = 0;
    };

    // The end of one call: `ok` with the reply, or the error text shown for it.
    struct Outcome {
        bool ok = false;
        std::string error;
        int errorNumber = 0;
        nlohmann::json reply;
        // The server says the match is over (another road brings its result).
        bool matchOver = false;
        // The match row of the reply, checked (when the reply has one).
        std::optional<MatchRecord> match;
        // "stillWaiting" of the reply, when present.
        std::optional<bool> stillWaiting;
    };
    using Done = std::function<void(const Outcome&)>;

    // A found match: the sides, the opponent and the match row.
    struct Found {
        Sides sides;
        PlayerRecord opponent;
        MatchRecord match;
        nlohmann::json matchRow;
    };
    using FoundDone = std::function<void(const std::optional<Found>& found, const std::string& error)>;

    MatchClient(std::shared_ptr<net::AGatewayClient> gateway, std::shared_ptr<platform::EventDispatcher> host,
                ConnectionMgr::Periods periods);
    ~MatchClient();
    MatchClient(const MatchClient&) = delete;
    MatchClient& operator=(const MatchClient&) = delete;

    // The search: a quick game (empty friend's name) or a friend's; `done` once a match is found, or
    // with the error text.
    void findMatch(const std::string& friendName, bool modeVisible, bool modeSpeedX2, bool modeQuickGame,
                   FoundDone done);
    void cancelSearch();

    void setSides(Sides sides) { sides_ = std::move(sides); }
    const Sides& sides() const { return sides_; }

    // The reports and their pollings; `monsters` and `waveRecord` are compressed texts.
    void startEndWave(int step, int lives, int gold, const std::string& monsters, Done done);
    void pollEndWave(int step, int timeoutS, Done done);
    void endWaveBotUpdate(int step, int botLives, int botGold, const std::string& botMonsters, Done done);
    void startWaveKilled(int step, int lives, int gold, const std::string& waveRecord, Done done);
    void pollWaveKilled(int step, int botWaveSeconds, int timeoutS, Done done);
    void waveKilledBotUpdate(int step, int botLives, int botGold, Done done);
    // `reason`: "lost_all_lives" or "abandon_game".
    void askMatchLost(int step, int lives, int gold, const std::string& reason, const std::string& waveRecord,
                      Done done);
    void pollWaitResult(int step, int timeoutS, Done done);

    // Ends every polling request under way (no callback follows).
    void stopPolls();

    // Reads a reply of a step: `needMatch` asks for a match row. Public for the tests of the checks.
    static Outcome read(const nlohmann::json& reply, int refusedNumber, int noMatchNumber, bool needMatch);
    static Outcome failure(const nlohmann::json& reply, int number);
    // Reads a found match from the search's reply; an error text when it is not one.
    static std::optional<Found> readFound(const nlohmann::json& reply, std::string& error);

  private:
    nlohmann::json params(std::initializer_list<nlohmann::json> rest) const;
    void send(const char* action, nlohmann::json params, int refusedNumber, Done done);
    void poll(const char* action, nlohmann::json rest, int timeoutS,
              std::function<void(const nlohmann::json&)> then);

    std::shared_ptr<net::AGatewayClient> gateway_;
    std::shared_ptr<platform::EventDispatcher> host_;
    ConnectionMgr::Periods periods_;
    Sides sides_;
    std::vector<std::shared_ptr<net::PollingRequest>> polls_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brast::multiplayer
