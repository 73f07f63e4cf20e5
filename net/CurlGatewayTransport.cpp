/*
 * Sends the gateway client's requests as form POSTs through a platform HTTP client and turns the
 * responses back into replies. post() starts a transfer, pump() lets the HTTP client move on, and
 * destruction cancels what is still open.
 */
#include "net/CurlGatewayTransport.hpp"

#include "net/HttpGatewayClient.hpp"
#include "platform/net/HttpClient.hpp"

namespace net {

CurlGatewayTransport::CurlGatewayTransport() : http_(std::make_shared<platform::HttpClient>()) {}

CurlGatewayTransport::~CurlGatewayTransport() {
    http_->cancelAll();
}

std::uint64_t CurlGatewayTransport::post(Request request, Done done) {
    if (request.login) {
        std::string host = HttpGatewayClient::hostOf(request.url);
        // The HTTP client is given a host's login once, with the first request that carries it;
        // later requests to that host skip this.
        if (!loginHosts_.count(host)) {
            http_->setLogin(host, request.login->user, request.login->password);
            loginHosts_.insert(host);
        }
    }
    auto http = platform::HttpRequest::postForm(request.url, std::move(request.fields));
    if (request.timeoutMs > 0) {
        http.timeoutMs = request.timeoutMs;
        if (http.connectTimeoutMs > request.timeoutMs) http.connectTimeoutMs = request.timeoutMs;
    }
    http.maxRedirects = 0;
    return http_->send(std::move(http), [done = std::move(done)](const platform::HttpResponse& r) {
        Reply reply;
        reply.networkError = !r.replied();
        reply.error = r.errorText;
        reply.status = r.status;
        reply.headers = r.headers.entries();
        // The body stays unset after a failed transfer, which is not the same as an empty body.
        if (r.replied()) reply.body = r.body;
        done(reply);
    });
}

void CurlGatewayTransport::cancel(std::uint64_t id) {
    http_->cancel(id);
}

void CurlGatewayTransport::pump() {
    http_->pump();
}

std::size_t CurlGatewayTransport::pendingCount() const {
    return http_->pendingCount();
}

}  // namespace net
