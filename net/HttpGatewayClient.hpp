#pragma once
// Posts the calls to the server's gateway script: the form fields "action", "params" (the arguments
// as one JSON array), "PHPSESSID" in session mode once a reply has set the session cookie, and
// "jidpelu" when a test player id is set. Replies are read as JSON and given to the call's callback,
// or sent as a GatewayResultEvent when it had none.
//
// A reply that is empty or is not JSON (an HTML page, a cut text) ends its call with the failure
// reply {"success": false, "badReply": "empty" | "notJson"}, so the caller always hears of it.
//
// The optional HTTP login belongs to this client only: it goes with this client's requests to its
// host, never with any other request of the program, and it is never logged.
#include "net/AGatewayClient.hpp"
#include "net/GatewayTransport.hpp"

#include <memory>
#include <optional>
#include <string>

namespace net {

class HttpGatewayClient : public AGatewayClient {
  public:
    static constexpr const char* DEFAULT_URL = "gateway.php";
    // The session cookie's name; also the form field that carries the session id.
    static constexpr const char* SESSION_FIELD = "PHPSESSID";
    static constexpr const char* TEST_PLAYER_FIELD = "jidpelu";
    // errno of a reply that says the session is lost.
    static constexpr int SESSION_LOST_ERRNO = 10;
    // The setting with the time after which a request without reply fails (ms).
    static constexpr const char* TIMEOUT_SETTING = "gatewayTimeoutMs";
    static constexpr int DEFAULT_TIMEOUT_MS = 30000;

    // `user` set: `user` and `password` are sent to `host` (the url's host when none is given) with
    // this client's requests.
    explicit HttpGatewayClient(std::shared_ptr<GatewayTransport> transport, std::string url = DEFAULT_URL,
                               bool sessionMode = false, std::optional<std::string> host = std::nullopt,
                               std::optional<std::string> user = std::nullopt,
                               std::optional<std::string> password = std::nullopt);
    ~HttpGatewayClient() override;

    std::uint64_t call(const std::string& action, Callback callback,
                       nlohmann::json params = nlohmann::json::array()) override;

    // Called with a reply delivered to a callback whose "errno" is 10.
    void setOnSessionLost(Callback handler) { onSessionLost_ = std::move(handler); }

    // Ends every request under way; no callback and no event follows.
    void cancelAll();

    const std::string& url() const { return url_; }
    bool sessionMode() const { return sessionMode_; }
    const std::optional<std::string>& sessionId() const { return sessionId_; }
    GatewayTransport& transport() { return *transport_; }

    // Sent with every call in the field "jidpelu" when set (the developer load test).
    std::optional<std::string> testPlayerId;

    // The session id of a run of Set-Cookie header values: the value of the first one that names
    // the session cookie ("PHPSESSID=abc; path=/" -> "abc"); the empty text when the last header
    // names another cookie only; nothing when no header is a Set-Cookie.
    static std::optional<std::string> sessionIdFrom(const GatewayTransport::Fields& headers);
    // The host part of an address ("http://h:8080/x" -> "h").
    static std::string hostOf(const std::string& url);

  protected:
    // Hook between the fields "action" and "params"; empty here.
    virtual void completedURLVariables(GatewayTransport::Fields& fields) { (void)fields; }
    // The reply text of a finished request (nothing: the server gave no data).
    virtual void onReplyText(std::uint64_t id, const std::optional<std::string>& text);
    // A network failure: the callback gets null; a request without one ends silently.
    virtual void onNetworkError(std::uint64_t id);
    // After a reply reached the callback of request `id`.
    virtual void afterDelivery(std::uint64_t id) { (void)id; }

    // Decodes and delivers the text, then releases the request.
    void deliver(std::uint64_t id, const std::optional<std::string>& text);
    void release(std::uint64_t id);

  private:
    void onTransportDone(std::uint64_t id, const GatewayTransport::Reply& reply);

    std::shared_ptr<GatewayTransport> transport_;
    std::string url_;
    bool sessionMode_;
    std::optional<GatewayTransport::Login> login_;
    std::string loginHost_;
    long timeoutMs_;
    std::optional<std::string> sessionId_;
    Callback onSessionLost_;
    // Watched by the transport's callbacks: they do nothing once the client is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace net
