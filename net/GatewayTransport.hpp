#pragma once
// How the gateway client reaches the server: one form POST per call, answered later on the main
// thread. The game's transport is the HTTP client of the platform (CurlGatewayTransport); tests may
// give their own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net {

class GatewayTransport {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // An HTTP basic login, sent with the requests of the one client that holds it.
    struct Login {
        std::string user;
        std::string password;
    };

    struct Request {
        std::string url;
        Fields fields;  // form-encoded by the transport (UTF-8)
        std::optional<Login> login;
        long timeoutMs = 0;  // 0: the transport's own
    };

    struct Reply {
        // True for a network failure (no connection, time-out, refused, bad address).
        bool networkError = false;
        std::string error;  // what went wrong, for the log
        long status = 0;
        // The reply headers in the order they came, names as the server wrote them.
        Fields headers;
        // The reply text; nothing when the server gave no data at all.
        std::optional<std::string> body;
    };

    using Done = std::function<void(const Reply&)>;

    virtual ~GatewayTransport() = default;

    // Starts the request and returns at once; `done` is called exactly once, from pump() on the
    // main thread, unless the request is cancelled first. Ids are never 0 and never reused.
    virtual std::uint64_t post(Request request, Done done) = 0;
    // Forgets a request: its `done` is not called.
    virtual void cancel(std::uint64_t id) = 0;
    // Moves the requests on and delivers the finished ones (once a frame).
    virtual void pump() = 0;
    virtual std::size_t pendingCount() const = 0;
};

}  // namespace net
