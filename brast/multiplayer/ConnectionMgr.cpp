/*
 * Checks the game version and logs a player in through the gateway, judging each reply by its
 * content before reporting success. Login takes two calls: the first yields the periods and the
 * player record, the second confirms that the session belongs to that player, and the caller hears
 * the outcome after that. Replies arrive through callbacks, which hold a weak reference to alive_
 * and give up once it has expired.
 */
#include "brast/multiplayer/ConnectionMgr.hpp"

#include "brast/multiplayer/RowFields.hpp"
#include "i18n/I18n.hpp"
#include "net/ServerResult.hpp"

#include <cmath>

namespace brast::multiplayer {

using nlohmann::json;

namespace {

std::optional<std::int64_t> field(const json& reply, const char* key) {
    // The key is tested first because indexing a const json object with a missing key is undefined
    // behaviour.
    if (!reply.is_object() || !reply.contains(key)) return std::nullopt;
    return RowFields::integer(reply[key]);
}

}  // namespace

ConnectionMgr::ConnectionMgr(std::shared_ptr<net::AGatewayClient> gateway, std::string gameVersion)
    : gateway_(std::move(gateway)), version_(std::move(gameVersion)) {}

bool ConnectionMgr::versionFits(const json& reply) {
    if (!net::ServerResult::isSuccess(reply)) return false;
    // An absent or unreadable field gives an empty optional, which equals no number, so such a
    // reply does not fit.
    return field(reply, "valueret") == VERSION_VALUE && field(reply, "valueparam1") == VERSION_PARAM1 &&
           reply.contains("valueparam2") && reply["valueparam2"] == VERSION_PARAM2;
}

std::optional<ConnectionMgr::Periods> ConnectionMgr::loginPeriods(const json& reply) {
    if (!net::ServerResult::isSuccess(reply)) return std::nullopt;
    auto jid = field(reply, "jid");
    auto cron = field(reply, "TIME_BETWEEN_CRON_MS");
    auto find = field(reply, "TIME_BETWEEN_CRON_FINDMATCH_MS");
    auto ping = field(reply, "TIME_BETWEEN_PING_MS");
    if (!jid || *jid <= 0 || !cron || !find || !ping) return std::nullopt;
    // The smallest periods accepted are 100, 500 and 200 ms.
    if (*cron <= 99 || *find <= 499 || *ping <= 199) return std::nullopt;
    // The ceiling is checked while the values are still 64-bit, before they are narrowed to int.
    if (*cron >= PERIOD_CEILING_MS || *find >= PERIOD_CEILING_MS || *ping >= PERIOD_CEILING_MS)
        return std::nullopt;
    return Periods{static_cast<int>(*cron), static_cast<int>(*find), static_cast<int>(*ping)};
}

bool ConnectionMgr::connectedFits(const json& reply, const std::string& name) {
    if (!net::ServerResult::isSuccess(reply)) return false;
    auto jid = field(reply, "jid");
    if (!jid || *jid <= 0) return false;
    const json* joueur = reply.contains("joueur") ? &reply["joueur"] : nullptr;
    // The type is checked before the value is taken, as get would throw on a name that is not a
    // string. The names must match exactly, case included.
    return joueur && joueur->is_object() && joueur->contains("name") && (*joueur)["name"].is_string() &&
           (*joueur)["name"].get<std::string>() == name;
}

void ConnectionMgr::testGameVersion(Result done) {
    std::weak_ptr<bool> alive = alive_;
    gateway_->call(
        VERSION_ACTION,
        [alive, done](const json& reply) {
            if (alive.expired() || !done) return;
            // A null reply is reported as a missing connection, apart from a reply that came but
            // does not fit.
            if (reply.is_null()) return done(false, i18n::I18n::tr("_MULTI_NOCONNECTIONPHP_ERROR"));
            if (versionFits(reply)) return done(true, "");
            done(false, net::ServerResult::errorText(reply, VERSION_ERROR));
        },
        json::array({VERSION_PARAM1, VERSION_PARAM2, version_}));
}

void ConnectionMgr::connectPlayer(Result done, const std::string& name, const std::string& password,
                                  int level, double itemLevel) {
    std::weak_ptr<bool> alive = alive_;
    name_ = name;
    gateway_->call(
        LOGIN_ACTION,
        [this, alive, done](const json& reply) {
            // Has to come before any use of this, since the reply may arrive after the manager is
            // gone.
            if (alive.expired()) return;
            auto periods = loginPeriods(reply);
            if (!periods) {
                if (done) done(false, net::ServerResult::errorText(reply, LOGIN_ERROR));
                return;
            }
            periods_ = *periods;
            player_ = PlayerRecord(reply.contains("joueur") ? reply["joueur"] : json::object());
            // Dereferencing is sound here because loginPeriods has already required a positive
            // jid.
            player_.id = *field(reply, "jid");
            // A session the server did not bind to this player is no login.
            testConnected([this, alive, done](bool ok, const std::string& error) {
                if (alive.expired()) return;
                // The record was stored ahead of the confirmation, so a failure has to clear it
                // again.
                if (!ok) player_ = PlayerRecord();
                if (done) done(ok, error);
            });
        },
        json::array({name, password, level, static_cast<std::int64_t>(std::lround(itemLevel))}));
}

void ConnectionMgr::testConnected(Result done) {
    std::weak_ptr<bool> alive = alive_;
    // Uses the name given at login, or the one in the player record if none was given. It is
    // copied into the callback, so a later login cannot change what this reply is compared with.
    const std::string name = name_.empty() ? player_.name : name_;
    gateway_->call(CONNECTED_ACTION, [alive, done, name](const json& reply) {
        if (alive.expired() || !done) return;
        if (connectedFits(reply, name)) return done(true, "");
        done(false, net::ServerResult::errorText(reply, CONNECTED_ERROR));
    });
}

}  // namespace brast::multiplayer
