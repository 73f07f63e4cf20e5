#pragma once
// A scripted client of the game server for tests and benchmarks (not the game): it sends gateway
// calls as the game does (a form POST of the action and the JSON array of its parameters), keeps the
// session cookie the server sets, and waits for each reply.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace test_support {

class ScriptedPlayer {
  public:
    ScriptedPlayer(int port, std::string playerName, std::string playerPassword = "pass1234")
        : name(std::move(playerName)), password(std::move(playerPassword)), port_(port) {}

    std::string name, password;
    std::string sid;       // the session cookie, once the server set one
    std::int64_t jid = 0;  // after login
    std::string tag, oppTag;
    std::int64_t oppId = 0;
    nlohmann::json match;  // the match row, once matched
    std::optional<std::string> jidpelu;

    // Talks to another server process from now on (the session stays the store's).
    void usePort(int port) { port_ = port; }

    nlohmann::json call(const std::string& action, const nlohmann::json& params = nlohmann::json::array()) {
        httplib::Client http("127.0.0.1", port_);
        http.set_connection_timeout(10, 0);
        http.set_read_timeout(30, 0);
        httplib::Headers headers;
        if (!sid.empty()) headers.emplace("Cookie", "PHPSESSID=" + sid);
        httplib::Params form{{"action", action}, {"params", params.dump()}};
        if (jidpelu) form.emplace("jidpelu", *jidpelu);
        auto res = http.Post("/gdr/game/gateway.php", headers, form);
        if (!res) return {{"transportError", httplib::to_string(res.error())}};
        lastSetCookie = res->has_header("Set-Cookie");
        if (lastSetCookie) {
            const std::string c = res->get_header_value("Set-Cookie");
            auto p = c.find("PHPSESSID=");
            if (p != std::string::npos) sid = c.substr(p + 10, c.find(';', p) - p - 10);
        }
        auto j = nlohmann::json::parse(res->body, nullptr, false);
        return j.is_discarded() ? nlohmann::json{{"badBody", res->body}} : j;
    }

    nlohmann::json registerAccount() { return call("Register_registerNewPlayer", {name, password, ""}); }
    nlohmann::json login() {
        auto r = call("Joueur_login", {name, password, 5, 3});
        if (r.value("success", false)) jid = r["jid"].get<std::int64_t>();
        return r;
    }
    bool signUp() { return registerAccount().value("success", false) && login().value("success", false); }

    // Takes the side and opponent from a "gamestarted" reply.
    void joined(const nlohmann::json& reply) {
        match = reply["match"];
        tag = reply["jidtag"].get<std::string>();
        oppTag = tag == "1" ? "2" : "1";
        oppId = reply["opponent"]["id"].get<std::int64_t>();
    }
    // A match call: mid, own tag, opponent's tag, opponent's id, then `rest`.
    nlohmann::json matchCall(const std::string& action, const nlohmann::json& rest) {
        nlohmann::json p = {match["mid"], tag, oppTag, oppId};
        for (const auto& v : rest) p.push_back(v);
        return call(action, p);
    }

    bool lastSetCookie = false;

  private:
    int port_;
};

}  // namespace test_support
