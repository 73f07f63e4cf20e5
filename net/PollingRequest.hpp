#pragma once
// A server call repeated until the server says that the awaited thing has happened ("ended": true),
// until it reports a failure, until a time-out, or until the owner destroys it. Driven by the frame
// event of a host object: after each reply it waits its interval, which grows while the server is
// slow (by one to three base steps, never past 5 base intervals) and shrinks by half a step per fast
// reply, down to the base.
//
// A reply that does not come (the gateway's network failure, delivered as null) is counted in
// gotoMultiReceptionErrors; the request then sends again after its interval and its time-out is
// still watched, so it never hangs.
#include "net/AGatewayClient.hpp"
#include "platform/events/Listener.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {

class PollingRequest : public std::enable_shared_from_this<PollingRequest> {
  public:
    using Callback = std::function<void(const nlohmann::json& reply)>;

    static constexpr const char* GROUP = "PollingRequest";
    static constexpr double INTERVAL_CAP_FACTOR = 5;
    static constexpr const char* DEFAULT_TIMEOUT_KEY = "_MULTI_PHPLIKECRON_TIMEDOUT";

    struct Options {
        int maxInstances = 1;
        int intervalMs = 500;
        int timeoutS = 300;  // negative: never
        bool pingMode = false;
    };

    // Registers the request and subscribes to the host's frame event; the first send comes one
    // interval after creation.
    static std::shared_ptr<PollingRequest> create(std::shared_ptr<AGatewayClient> gateway,
                                                  std::shared_ptr<platform::EventDispatcher> host,
                                                  std::string action, Callback callback, Options options,
                                                  nlohmann::json rest = nlohmann::json::array());
    ~PollingRequest();
    PollingRequest(const PollingRequest&) = delete;
    PollingRequest& operator=(const PollingRequest&) = delete;

    // The next send comes after `fraction` of the current interval.
    void hurry(double fraction = 0.1);
    void sendNow();
    // Time-out minus the time since creation (ms).
    std::int64_t remainingMs() const;
    // Ends the request without calling anything; a reply under way is then ignored.
    void destroy();

    bool isDestroyed() const { return !action_; }
    int interval() const { return interval_; }
    int baseInterval() const { return baseInterval_; }
    bool waiting() const { return waiting_; }
    const std::optional<std::string>& action() const { return action_; }

    Callback onPollProgress;
    std::string timeoutKey = DEFAULT_TIMEOUT_KEY;
    bool verbose = true;

    // The interval after a reply that took `answerMs`, from interval `interval` and base `base`.
    static int adaptedInterval(int interval, int base, std::int64_t answerMs);

    static std::shared_ptr<PollingRequest> firstInstance();
    static bool isEnded(const nlohmann::json& reply);
    static void destroyAllInstances(bool alsoPing = false, std::function<void()> then = nullptr);
    static std::size_t instanceCount() { return instances_.size(); }
    static const std::shared_ptr<PollingRequest>& pingRequest() { return pingRequest_; }
    static void resetForTests();

    static inline unsigned gotoMultiReceptionErrors = 0;
    static inline unsigned pollSuccesses = 0;
    static inline unsigned chatSendErrors = 0;
    static inline unsigned chatSendSuccesses = 0;

  private:
    PollingRequest() = default;
    void onFrame();
    void send();
    void onReply(const nlohmann::json& reply);
    void subscribe(bool replace);
    void unsubscribe();

    std::shared_ptr<AGatewayClient> gateway_;
    std::shared_ptr<platform::EventDispatcher> host_;
    std::optional<std::string> action_;
    nlohmann::json rest_;
    Callback callback_;
    int baseInterval_ = 500;
    int interval_ = 500;
    std::int64_t timeoutMs_ = 300000;
    std::int64_t createdAt_ = 0;
    std::int64_t lastSend_ = 0;
    bool waiting_ = false;
    bool pingMode_ = false;
    platform::Listener frameListener_;

    static inline std::vector<std::shared_ptr<PollingRequest>> instances_;
    static inline std::shared_ptr<PollingRequest> pingRequest_;
};

}  // namespace net
