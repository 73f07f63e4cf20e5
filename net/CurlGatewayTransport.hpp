#pragma once
// The game's transport for the gateway client: the platform's HTTP client (libcurl's multi interface),
// which moves its transfers on once a frame on the main thread. Each transport has its own HTTP client,
// so a login given to one gateway client is seen by no other request of the program.
#include "net/GatewayTransport.hpp"

#include <memory>
#include <set>
#include <string>

namespace platform {
class HttpClient;
}

namespace net {

class CurlGatewayTransport : public GatewayTransport {
  public:
    CurlGatewayTransport();
    ~CurlGatewayTransport() override;

    std::uint64_t post(Request request, Done done) override;
    void cancel(std::uint64_t id) override;
    void pump() override;
    std::size_t pendingCount() const override;

    platform::HttpClient& http() { return *http_; }

  private:
    std::shared_ptr<platform::HttpClient> http_;
    std::set<std::string> loginHosts_;
};

}  // namespace net
