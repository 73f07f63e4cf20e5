#pragma once
// The working connectivity monitor: every pollIntervalMs it sends one HEAD request to a public web
// site (the setting "internetProbeUrl") and sends CHANGED when the answer differs from the last one.
// It reports not connected until the first answer. Driven by the stage's frame event, under the
// listener group "InternetMonitor".
#include "net/InternetMonitor.hpp"
#include "platform/events/Listener.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class HttpClient;
}

namespace net {

class InternetMonitorAir : public InternetMonitor {
  public:
    static constexpr const char* GROUP = "InternetMonitor";
    static constexpr const char* PROBE_URL_SETTING = "internetProbeUrl";
    static constexpr const char* DEFAULT_PROBE_URL = "http://www.example.com/";

    // Starts one check of the address and calls the answer (reachable or not) once, later.
    using Answer = std::function<void(bool available)>;
    using Probe = std::function<void(const std::string& url, Answer answer)>;

    // Without a probe, the default one (a HEAD request through the platform's HTTP client).
    explicit InternetMonitorAir(Probe probe = nullptr);
    ~InternetMonitorAir() override;

    bool internetConnected() const override { return internetConnected_; }
    // A running monitor is kept unless forceRestart; else it is replaced by a new one.
    void start(bool forceRestart = false) override;
    void stop() override;

    bool running() const { return running_; }
    int pollIntervalMs = 2000;

    // The probe used when none is given.
    static void setDefaultProbe(Probe probe);
    static Probe defaultProbe();

    // One answer of the running check (also what the probe's answer calls).
    void onStatus(std::uint64_t generation, bool available);

  private:
    void onFrame();
    void check();

    Probe probe_;
    bool internetConnected_ = false;
    bool running_ = false;
    bool checking_ = false;
    std::uint64_t generation_ = 0;
    std::int64_t lastCheck_ = 0;
    std::string url_;
    platform::Listener frameListener_;
    std::shared_ptr<platform::EventDispatcher> host_;
    std::shared_ptr<platform::HttpClient> http_;  // the default probe's
    // Watched by the probe's answers: they do nothing once the monitor is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    static inline Probe defaultProbe_;
};

}  // namespace net
