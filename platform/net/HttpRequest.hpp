#pragma once
// One HTTP request as the game asks for it: the method, the address, what goes in the body, and the
// limits within which the reply must come.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    enum class Method { Get, Post, Head };

    Method method = Method::Get;
    // http:// or https:// only; any other scheme is refused before anything is sent.
    std::string url;
    // POST: form fields, sent URL-encoded as application/x-www-form-urlencoded, in this order. When
    // empty, `body` is sent as it stands (binary data allowed) with `contentType`.
    std::vector<std::pair<std::string, std::string>> form;
    std::string body;
    std::string contentType = "application/octet-stream";
    // Extra request headers ("Cookie", "Accept" ...), sent as given.
    std::vector<std::pair<std::string, std::string>> headers;

    // The whole exchange must end within this many milliseconds; the connection within the second.
    long timeoutMs = 30000;
    long connectTimeoutMs = 10000;
    // A reply body above this size ends the request with HttpError::TooLarge.
    std::size_t maxBodyBytes = std::size_t(64) << 20;
    // Redirects to http/https addresses are followed up to this count (0: none). The login of the first
    // host is never sent to another one.
    long maxRedirects = 5;

    static HttpRequest get(std::string address) {
        HttpRequest r;
        r.url = std::move(address);
        return r;
    }
    static HttpRequest head(std::string address) {
        HttpRequest r;
        r.method = Method::Head;
        r.url = std::move(address);
        return r;
    }
    static HttpRequest postForm(std::string address,
                                std::vector<std::pair<std::string, std::string>> fields) {
        HttpRequest r;
        r.method = Method::Post;
        r.url = std::move(address);
        r.form = std::move(fields);
        return r;
    }
    static HttpRequest postBody(std::string address, std::string bytes,
                                std::string type = "application/octet-stream") {
        HttpRequest r;
        r.method = Method::Post;
        r.url = std::move(address);
        r.body = std::move(bytes);
        r.contentType = std::move(type);
        return r;
    }
};

}  // namespace platform
