/*
 * Runs one repeating request to the server and sorts its replies. While the request goes on, each
 * reply goes to the hook of the current mode; the reply that ends it clears the request and the
 * mode, then reaches the error or match-end handler. The end of a game ping is first read by a
 * static function without side effects, which turns the reply into a verdict that the manager acts
 * on.
 */
#include "brast/multiplayer/PingMgr.hpp"

#include "i18n/I18n.hpp"
#include "net/ServerResult.hpp"

namespace brast::multiplayer {

using nlohmann::json;

PingMgr::PingMgr(std::shared_ptr<net::AGatewayClient> gateway,
                 std::shared_ptr<platform::EventDispatcher> host, ConnectionMgr::Periods periods)
    : gateway_(std::move(gateway)), host_(std::move(host)), periods_(periods) {}

PingMgr::~PingMgr() {
    stopPing();
}

// Both modes start here. Any earlier request is stopped first, so two never run side by side, and
// the period is the one given at construction: new login periods need a new manager.
void PingMgr::start(const char* action, json rest, Mode mode) {
    stopPing();
    net::PollingRequest::Options o;
    o.intervalMs = periods_.pingMs;
    o.timeoutS = -1;
    o.pingMode = true;
    // The request's callbacks capture `this`, so they also hold a weak link to alive_, which dies
    // with the manager; a reply arriving later is dropped before any member is touched.
    std::weak_ptr<bool> alive = alive_;
    const bool game = mode == Mode::Game;
    request_ = net::PollingRequest::create(
        gateway_, host_, action,
        [this, alive, game](const json& reply) {
            if (alive.expired()) return;
            game ? onGameEnd(reply) : onMenuEnd(reply);
        },
        o, std::move(rest));
    request_->onPollProgress = [this, alive, game](const json& reply) {
        if (alive.expired()) return;
        // Looked up at each reply, so a hook may be set or changed while the ping runs.
        auto& hook = game ? onGameReply : onMenuReply;
        if (hook) hook(reply);
    };
    // The first call goes after a tenth of the period.
    request_->hurry(0.1);
    // Set after the stopPing() above, which puts the mode back to Void.
    mode_ = mode;
}

void PingMgr::startInMenu() {
    if (mode_ == Mode::Menu && isPinging()) return;
    start("Ping_pingInMenu", json::array({true, true, true}), Mode::Menu);
}

void PingMgr::startInGame(const MatchClient::Sides& sides, bool botMatch, std::string opponentName) {
    // A running game ping is kept with the sides and name it began with; a menu ping is replaced.
    if (mode_ == Mode::Game && isPinging()) return;
    opponentName_ = std::move(opponentName);
    start("Ping_pingInGame", json::array({sides.mid, sides.you, sides.opp, sides.oppId, botMatch}),
          Mode::Game);
}

void PingMgr::stopPing() {
    if (request_ && !request_->isDestroyed()) request_->destroy();
    request_.reset();
    mode_ = Mode::Void;
}

void PingMgr::onMenuEnd(const json& reply) {
    request_.reset();
    mode_ = Mode::Void;
    if (onError) onError(net::ServerResult::errorText(reply, MENU_ERROR));
}

// Exactly one of silent, error and end is set on every path, which onGameEnd relies on. The reason
// string picks the case and the success flag decides within it; an unknown reason and a missing
// one differ only in the error number.
PingMgr::GameVerdict PingMgr::readGameEnd(const json& reply, const std::string& opponentName) {
    GameVerdict v;
    auto fail = [&](const json& r, int n) {
        v.error = net::ServerResult::errorText(r, n);
        return v;
    };
    if (reply.is_null()) return fail(json::object(), GAME_NO_REPLY);
    const std::string reason = reply.contains("reason") && reply["reason"].is_string()
                                   ? reply["reason"].get<std::string>()
                                   : std::string();
    const bool ok = net::ServerResult::isSuccess(reply);
    // A match row counts only when its numbers pass the range check and it already holds a result;
    // otherwise the callers report GAME_WIN_NO_MATCH.
    auto matchOf = [&](json& r) -> std::optional<MatchRecord> {
        if (!r.contains("match") || !r["match"].is_object() || MatchRecord::rangeFault(r["match"]))
            return std::nullopt;
        MatchRecord m(r["match"]);
        if (!m.result()) return std::nullopt;
        return m;
    };
    if (reason == "_MULTI_PING_MATCH_ENDED_BUT_WASNT_DC") {
        v.silent = true;
        return v;
    }
    if (reason == "_MULTI_PING_MATCH_ENDED_DC_TOO_LONG") {
        // The reason names the case, it is no text to show.
        if (!ok) {
            json r = reply;
            r.erase("reason");
            return fail(r, GAME_DC_REFUSED);
        }
        json r = reply;
        auto m = matchOf(r);
        if (!m) return fail(json{{"success", true}}, GAME_WIN_NO_MATCH);
        v.end = MatchEnd{*m, reply, "\n(" + i18n::I18n::tr("_MULTI_ENDGAME_YOUDC") + ")", true};
        return v;
    }
    if (reason == "_MULTI_PING_WIN_ON_TIMEOUT" || reason == "_MULTI_PING_WIN_ON_OTHER_SETEND") {
        // The copy is altered for the error text alone: the case's name is replaced or removed
        // there, while `reason` and the reply stored in the match end stay as received.
        json r = reply;
        if (r.contains("errnb"))
            r["reason"] = "_MULTI_UNEXPECTED_ERROR";
        else
            r.erase("reason");
        if (!ok) return fail(r, GAME_WIN_REFUSED);
        auto m = matchOf(r);
        // A missing stillWaiting is not enough: the reply must hold an explicit false.
        const bool done = r.contains("stillWaiting") && r["stillWaiting"] == false;
        if (!m || !done) return fail(json{{"success", true}}, GAME_WIN_NO_MATCH);
        std::string extra;
        if (reason == "_MULTI_PING_WIN_ON_TIMEOUT")
            extra = "\n(" +
                    i18n::I18n::replaceFirst(i18n::I18n::tr("_MULTI_ENDGAME_OPPQUIT"), "$X", opponentName) +
                    ")";
        v.end = MatchEnd{*m, reply, extra, false};
        return v;
    }
    if (!reason.empty()) return fail(reply, GAME_OTHER_REASON);
    return fail(reply, GAME_NO_REASON);
}

// The request and mode are cleared before the handlers run, so a handler that starts another ping
// is not turned away as if one were still running.
void PingMgr::onGameEnd(const json& reply) {
    request_.reset();
    mode_ = Mode::Void;
    GameVerdict v = readGameEnd(reply, opponentName_);
    if (v.silent) return;
    if (v.error) {
        if (onError) onError(*v.error);
        return;
    }
    // A disconnection noticed after the level ended changes nothing.
    if (v.end->ownDisconnection && levelEnded && levelEnded()) return;
    if (onMatchEnded) onMatchEnded(*v.end);
}

}  // namespace brast::multiplayer
