/*
 * Sends the calls of a match through the gateway and turns each JSON reply into a checked Outcome
 * or Found before the caller sees it. Reports go out once and pollings repeat through a
 * PollingRequest; both drop replies that arrive after the client is gone. The calls of a running
 * match start with the four values of sides_, so findMatch must have found a match, or setSides
 * been called, before them. The shared checks are in read, and some steps add their own on its
 * result.
 */
#include "brast/multiplayer/MatchClient.hpp"

#include "brast/multiplayer/RowFields.hpp"
#include "i18n/I18n.hpp"
#include "net/ServerResult.hpp"

#include <algorithm>

namespace brast::multiplayer {

using nlohmann::json;

namespace {

constexpr const char* BAD_REPLY_KEY = "_MULTI_BADREPLY_ERROR";

// Strict on purpose of the checks below: a missing key, null, 1 or "true" all count as false. The
// test for the key comes first because reading an absent key of a const json is undefined.
bool flagTrue(const json& reply, const char* key) {
    return reply.is_object() && reply.contains(key) && reply[key].is_boolean() && reply[key].get<bool>();
}

std::string badReplyText(int number) {
    return i18n::I18n::replaceFirst(i18n::I18n::tr(BAD_REPLY_KEY), "$X", std::to_string(number));
}

}  // namespace

MatchClient::MatchClient(std::shared_ptr<net::AGatewayClient> gateway,
                         std::shared_ptr<platform::EventDispatcher> host, ConnectionMgr::Periods periods)
    : gateway_(std::move(gateway)), host_(std::move(host)), periods_(periods) {}

// The list only shares the requests, so they are ended explicitly and not just let go.
MatchClient::~MatchClient() {
    stopPolls();
}

// The reply is kept for the caller to look at, but `match` and `stillWaiting` stay unset even if
// the reply had them.
MatchClient::Outcome MatchClient::failure(const json& reply, int number) {
    Outcome o;
    o.reply = reply;
    o.errorNumber = number;
    o.error = net::ServerResult::errorText(reply, number);
    return o;
}

// The checks run in a fixed order: refusal, match over, match row, then the need for a row.
// `noMatchNumber` covers both a missing row and one that is malformed or out of range.
MatchClient::Outcome MatchClient::read(const json& reply, int refusedNumber, int noMatchNumber,
                                       bool needMatch) {
    if (!net::ServerResult::isSuccess(reply)) return failure(reply, refusedNumber);
    Outcome o;
    o.reply = reply;
    // Returns before the row is looked at, so the outcome is ok with no `match` even under
    // `needMatch`. Callers must test matchOver before they use the row.
    if (flagTrue(reply, "matchover")) {
        o.ok = true;
        o.matchOver = true;
        return o;
    }
    // A null row is treated like an absent one, which is an error only if the step needs it.
    if (reply.contains("match") && !reply["match"].is_null()) {
        if (!reply["match"].is_object() || MatchRecord::rangeFault(reply["match"])) {
            o.errorNumber = noMatchNumber;
            o.error = badReplyText(noMatchNumber);
            return o;
        }
        o.match = MatchRecord(reply["match"]);
    }
    // The server accepted the call but left out what the step needs. The bare success object
    // carries no reason, so the text is built from the local number.
    if (needMatch && !o.match) return failure(json{{"success", true}}, noMatchNumber);
    // A field that is absent or not a boolean leaves the optional unset, which the steps below
    // tell apart from false.
    if (reply.contains("stillWaiting") && reply["stillWaiting"].is_boolean())
        o.stillWaiting = reply["stillWaiting"].get<bool>();
    o.ok = true;
    return o;
}

// `error` is written only on failure. Nothing is stored in the client here: findMatch takes over
// the sides from the result.
std::optional<MatchClient::Found> MatchClient::readFound(const json& reply, std::string& error) {
    const json* match = reply.contains("match") ? &reply["match"] : nullptr;
    const json* opponent = reply.contains("opponent") ? &reply["opponent"] : nullptr;
    // A missing or non-string tag becomes empty and so fails the test for "1" or "2" below.
    const std::string tag = reply.contains("jidtag") && reply["jidtag"].is_string()
                                ? reply["jidtag"].get<std::string>()
                                : std::string();
    if (!flagTrue(reply, "gamestarted") || !match || !match->is_object() || !opponent ||
        !opponent->is_object() || (tag != "1" && tag != "2")) {
        error = net::ServerResult::errorText(json{{"success", true}}, SEARCH_BAD_REPLY);
        return std::nullopt;
    }
    // The raw row is checked before a MatchRecord is built from it.
    if (MatchRecord::rangeFault(*match)) {
        error = badReplyText(SEARCH_BAD_REPLY);
        return std::nullopt;
    }
    Found f;
    f.match = MatchRecord(*match);
    f.matchRow = *match;
    f.opponent = PlayerRecord(*opponent);
    f.sides.mid = f.match.mid;
    f.sides.you = tag;
    // The two tags are "1" and "2", so the opponent has the one that is not ours.
    f.sides.opp = tag == "1" ? "2" : "1";
    f.sides.oppId = f.opponent.id;
    // The opponent named must be the one the row puts on the other side.
    if (f.sides.mid <= 0 || f.sides.oppId <= 0 || f.match.side(f.sides.opp).jid != f.sides.oppId) {
        error = badReplyText(SEARCH_BAD_REPLY);
        return std::nullopt;
    }
    return f;
}

// A match can come at once, in the first reply, or later: the server then confirms with
// "insertedSearch" that the search is queued, and a polling waits for the game. A reply with
// neither flag ends the search with an error.
void MatchClient::findMatch(const std::string& friendName, bool modeVisible, bool modeSpeedX2,
                            bool modeQuickGame, FoundDone done) {
    std::weak_ptr<bool> alive = alive_;
    gateway_->call(
        "Findmatch_startFindMatch",
        [this, alive, done](const json& reply) {
            // The callback holds a raw `this`, so this test must stay ahead of any use of a
            // member.
            if (alive.expired()) return;
            if (!net::ServerResult::isSuccess(reply)) {
                const auto errnb = reply.is_object() && reply.contains("errnb")
                                       ? RowFields::integer(reply["errnb"])
                                       : std::nullopt;
                // Codes 11 and 120 give local number 9; other codes, and a reply without a
                // readable one, give 10.
                const int number =
                    errnb && (*errnb == 11 || *errnb == 120) ? SEARCH_NOT_FOUND : SEARCH_REFUSED;
                std::string text = net::ServerResult::errorText(reply, number);
                // The invitation to try again goes with number 10 alone, and not for codes 110 and
                // 111. A refusal without a code does get it.
                if (number == SEARCH_REFUSED && !(errnb && (*errnb == 110 || *errnb == 111)))
                    text += "\n" + i18n::I18n::tr("_MULTI_PLEASETRYAGAIN");
                return done(std::nullopt, text);
            }
            if (flagTrue(reply, "gamestarted")) {
                std::string error;
                auto found = readFound(reply, error);
                // Stored before `done` runs, so the caller may start match calls from within it.
                if (found) sides_ = found->sides;
                return done(found, error);
            }
            if (!flagTrue(reply, "insertedSearch"))
                return done(std::nullopt,
                            net::ServerResult::errorText(json{{"success", true}}, SEARCH_BAD_REPLY));
            // No sides are sent, as they are not known before a match is found. The callback uses
            // `this` without a test of its own because poll makes that test before calling it.
            poll("Findmatch_checkCronLikeFindMatch", json::array(), SEARCH_TIMEOUT_S,
                 [this, done](const json& r) {
                     if (!net::ServerResult::isSuccess(r))
                         return done(std::nullopt, net::ServerResult::errorText(r, SEARCH_POLL_REFUSED));
                     if (!flagTrue(r, "gamestarted"))
                         return done(std::nullopt, net::ServerResult::errorText(json{{"success", true}},
                                                                                SEARCH_POLL_NO_GAME));
                     std::string error;
                     auto found = readFound(r, error);
                     if (found) sides_ = found->sides;
                     done(found, error);
                 });
        },
        json::array({friendName, modeVisible, modeSpeedX2, modeQuickGame}));
}

void MatchClient::cancelSearch() {
    // Ended before the server is told, so a polling under way brings no more answers to the
    // search's callback.
    stopPolls();
    gateway_->execute("Findmatch_cancelSearch");
}

// With match 77, tags "1" and "2" and opponent 9, params({3, 20, 150}) gives [77, "1", "2", 9, 3,
// 20, 150]. The server reads by position, so the order counts.
json MatchClient::params(std::initializer_list<json> rest) const {
    json p = json::array({sides_.mid, sides_.you, sides_.opp, sides_.oppId});
    for (const auto& v : rest) p.push_back(v);
    return p;
}

// `done` may be empty: the reply is then ignored. No match row is asked for, but one that comes is
// still checked, and a bad one fails with the same number as a refusal.
void MatchClient::send(const char* action, json p, int refusedNumber, Done done) {
    std::weak_ptr<bool> alive = alive_;
    gateway_->call(
        action,
        [alive, refusedNumber, done](const json& reply) {
            if (alive.expired() || !done) return;
            done(read(reply, refusedNumber, refusedNumber, false));
        },
        std::move(p));
}

void MatchClient::poll(const char* action, json rest, int timeoutS, std::function<void(const json&)> then) {
    std::weak_ptr<bool> alive = alive_;
    net::PollingRequest::Options o;
    o.maxInstances = MAX_POLLS;
    // Compared as a std::string because == on two char pointers would compare addresses, not text.
    // The search has its own period; the other pollings share cronMs.
    o.intervalMs = action == std::string("Findmatch_checkCronLikeFindMatch") ? periods_.cronFindMatchMs
                                                                             : periods_.cronMs;
    o.timeoutS = timeoutS;
    auto request = net::PollingRequest::create(
        gateway_, host_, action,
        [alive, then](const json& reply) {
            if (!alive.expired() && then) then(reply);
        },
        o, std::move(rest));
    // Finished requests are swept out each time a new one is added, so the list does not grow over
    // a long match.
    polls_.erase(std::remove_if(polls_.begin(), polls_.end(), [](const auto& r) { return r->isDestroyed(); }),
                 polls_.end());
    polls_.push_back(std::move(request));
}

void MatchClient::stopPolls() {
    for (auto& r : polls_)
        if (!r->isDestroyed()) r->destroy();
    polls_.clear();
}

void MatchClient::startEndWave(int step, int lives, int gold, const std::string& monsters, Done done) {
    send("Match_startEndWave", params({step, lives, gold, monsters}), END_WAVE_REFUSED, std::move(done));
}

// Needs a match row in the answer, unless the server says that the match is over.
void MatchClient::pollEndWave(int step, int timeoutS, Done done) {
    poll("Match_checkCronLikeEndWave", json::array({sides_.mid, sides_.you, sides_.opp, sides_.oppId, step}),
         timeoutS,
         [done](const json& r) { done(read(r, END_WAVE_POLL_REFUSED, END_WAVE_POLL_NO_MATCH, true)); });
}

void MatchClient::endWaveBotUpdate(int step, int botLives, int botGold, const std::string& botMonsters,
                                   Done done) {
    send("Match_endWaveBotUpdate", params({step, botLives, botGold, botMonsters}), BOT_END_WAVE_REFUSED,
         std::move(done));
}

void MatchClient::startWaveKilled(int step, int lives, int gold, const std::string& waveRecord, Done done) {
    send("Match_startWaveKilled", params({step, lives, gold, waveRecord}), WAVE_KILLED_REFUSED,
         std::move(done));
}

void MatchClient::pollWaveKilled(int step, int botWaveSeconds, int timeoutS, Done done) {
    poll("Match_checkCronLikeWaveKilled", params({step, botWaveSeconds}), timeoutS, [done](const json& r) {
        // An unset stillWaiting is not equal to false, so for a match with a result the check
        // below fails a reply that lacks the field as well as one that says true. Without a
        // result, either value passes.
        Outcome o = read(r, WAVE_KILLED_POLL_REFUSED, WAVE_KILLED_POLL_NO_MATCH, true);
        // An ended match must say that nobody waits any more.
        if (o.ok && o.match && o.match->result() && o.stillWaiting != false)
            o = failure(json{{"success", true}}, WAVE_KILLED_NO_END);
        done(o);
    });
}

void MatchClient::waveKilledBotUpdate(int step, int botLives, int botGold, Done done) {
    send("Match_waveKilledBotUpdate", params({step, botLives, botGold}), BOT_WAVE_KILLED_REFUSED,
         std::move(done));
}

// Does not go through send because it needs a match row and a check of its own on the reply.
void MatchClient::askMatchLost(int step, int lives, int gold, const std::string& reason,
                               const std::string& waveRecord, Done done) {
    std::weak_ptr<bool> alive = alive_;
    gateway_->call(
        "Match_askMatchLost",
        [alive, done](const json& reply) {
            if (alive.expired() || !done) return;
            Outcome o = read(reply, MATCH_LOST_REFUSED, MATCH_LOST_BAD_REPLY, true);
            // The field must be present, whether true or false, so that the caller knows if a wait
            // for the result follows. A match that is already over is exempt.
            if (o.ok && !o.matchOver && !o.stillWaiting)
                o = failure(json{{"success", true}}, MATCH_LOST_BAD_REPLY);
            done(o);
        },
        params({step, lives, gold, reason, waveRecord}));
}

void MatchClient::pollWaitResult(int step, int timeoutS, Done done) {
    poll("Match_checkCronLikeWaitingResultEndGame", params({step}), timeoutS, [done](const json& r) {
        Outcome o = read(r, WAIT_RESULT_REFUSED, WAIT_RESULT_NO_MATCH, true);
        if (o.ok && !o.stillWaiting) o = failure(json{{"success", true}}, WAIT_RESULT_NO_MATCH);
        // The line above has already failed a reply without the field, so the optional read here
        // has a value. True is an error at this point, because the polling should end only once
        // nobody waits.
        if (o.ok && *o.stillWaiting) o = failure(json{{"success", true}}, WAIT_RESULT_STILL_WAITING);
        done(o);
    });
}

}  // namespace brast::multiplayer
