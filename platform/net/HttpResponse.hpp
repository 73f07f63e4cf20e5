#pragma once
// The outcome of one HTTP request: either a reply (status, headers, body) or the reason none came.
// An HTTP error status (404, 500 ...) is a reply, not a transport error: `ok()` tells both apart from
// success.
#include <cstdint>
#include <string>

#include "platform/net/HttpHeaders.hpp"

namespace platform {

enum class HttpError {
    None,             // a reply came (whatever its status)
    BadRequest,       // the request itself was refused before sending (scheme, address)
    CouldNotResolve,  // the host name is unknown
    CouldNotConnect,  // nobody answers at that address and port
    Timeout,          // the connection or the whole exchange took longer than allowed
    TooLarge,         // the body went above the request's maxBodyBytes
    Truncated,        // the connection closed before the announced body was complete
    Failed,           // any other transport failure (see errorText)
};

struct HttpResponse {
    std::uint64_t id = 0;
    // The address of the final reply (after redirects), without any user name or password it held.
    std::string url;
    HttpError error = HttpError::None;
    // A readable reason when error is not None; never holds a login.
    std::string errorText;
    // The HTTP status of the final reply (after redirects), 0 when none came.
    int status = 0;
    HttpHeaders headers;
    std::string body;

    bool replied() const { return error == HttpError::None; }
    // A reply with a 2xx status.
    bool ok() const { return replied() && status >= 200 && status < 300; }
    // What went wrong, for messages: the transport error, else "HTTP <status>"; "" when ok().
    std::string describe() const {
        if (!replied()) return errorText;
        if (ok()) return {};
        return "HTTP " + std::to_string(status);
    }
};

}  // namespace platform
