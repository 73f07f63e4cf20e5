#pragma once
// The game's HTTP client, on libcurl's multi interface. Nothing blocks: send() queues a request and
// returns its id at once; the transfers advance in pump(), which the client runs on every ENTER_FRAME of
// the runtime while it has work (or the owner calls pump() itself, as tests and tools do), and each
// finished request's callback runs there, on the main thread, between frames.
//
// Logins are per host and belong to one client: a request to a host with a login answers that host's
// authentication challenges (basic or digest); no other host ever sees it, also across redirects, and
// nothing is set process-wide.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "platform/net/HttpRequest.hpp"
#include "platform/net/HttpResponse.hpp"

namespace platform {

class HttpClient : public EventDispatcher {
  public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;
    // Bytes of the body received so far and the announced total (0 when unknown). Called from pump()
    // when the figures changed.
    using Progress = std::function<void(std::uint64_t received, std::uint64_t total)>;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request; the callback runs exactly once from a later pump() (never inside send), unless
    // the request is cancelled or the client destroyed first. A request refused before sending (not
    // http/https) is answered with HttpError::BadRequest in the next pump().
    RequestId send(HttpRequest request, Callback onDone, Progress onProgress = {});
    // Drops a request that has not been answered yet; its callback will not run. False when unknown.
    bool cancel(RequestId id);
    // Drops every request under way.
    void cancelAll();

    // The login for `host`: "name" for any port of it, "name:port" for one port (that one wins). Host
    // names are compared without case. An empty user name removes the login.
    void setLogin(const std::string& host, const std::string& user, const std::string& password);
    void clearLogin(const std::string& host) { setLogin(host, {}, {}); }
    bool hasLogin(const std::string& host) const;

    // Advances the transfers without waiting, reports progress and runs the callbacks of the requests
    // that ended. Returns how many ended. Callbacks may send and cancel requests.
    std::size_t pump();
    // Requests sent and not yet answered.
    std::size_t pendingCount() const;
    bool idle() const { return pendingCount() == 0; }

  private:
    struct Transfer;
    struct Login {
        std::string user;
        std::string password;
    };

    const Login* loginFor(const std::string& url) const;
    void startTransfer(Transfer& t);
    void finish(Transfer& t, int curlCode);
    void watchFrames(bool on);

    void* multi_ = nullptr;
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    std::map<std::string, Login> logins_;
    Listener framePump_;
    bool watching_ = false;
    bool pumping_ = false;
};

}  // namespace platform
