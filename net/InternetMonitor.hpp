#pragma once
// Whether the internet can be reached, with an event when that changes. This plain monitor always
// answers connected and does nothing on start and stop; InternetMonitorAir is the working one.
#include "platform/events/EventDispatcher.hpp"

#include <memory>

namespace net {

class InternetMonitor : public platform::EventDispatcher {
  public:
    static constexpr const char* CHANGED = "InternetMonitor.CHANGED";

    InternetMonitor() = default;
    ~InternetMonitor() override = default;

    // Makes an InternetMonitorAir and starts it when no monitor exists.
    static void ensureStarted();
    static const std::shared_ptr<InternetMonitor>& gI() { return instance(); }
    static void setInstance(std::shared_ptr<InternetMonitor> monitor);
    static void destroyInstance();

    virtual bool internetConnected() const { return true; }
    virtual void start(bool forceRestart = false) { (void)forceRestart; }
    virtual void stop() {}

  private:
    static std::shared_ptr<InternetMonitor>& instance();
};

}  // namespace net
