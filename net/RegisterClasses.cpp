/*
 * Hands StaticStates a named reset for each class listed here, so that their singletons and static
 * lists can be cleared from one place.
 */
#include "net/RegisterClasses.hpp"

#include "net/BrowserDetect.hpp"
#include "net/CloudSaveMgr.hpp"
#include "net/DeviceRegistration.hpp"
#include "net/InternetMonitor.hpp"
#include "net/PollingRequest.hpp"
#include "net/SocialLoginMgr.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace net {

void registerClasses() {
    using platform::StaticStates;
    StaticStates::add("net::PollingRequest", [] {
        // Destroying comes first: resetForTests only drops references and zeroes counters, without
        // taking the frame listeners off their hosts.
        PollingRequest::destroyAllInstances(true);
        PollingRequest::resetForTests();
    });
    StaticStates::add("net::SocialLoginMgr", &SocialLoginMgr::destroyInstance);
    StaticStates::add("net::BrowserDetect", &BrowserDetect::resetForTests);
    StaticStates::add("net::CloudSaveMgr", &CloudSaveMgr::resetForTests);
    StaticStates::add("net::InternetMonitor", &InternetMonitor::destroyInstance);
    StaticStates::add("net::DeviceRegistration", &DeviceRegistration::resetForTests);
}

}  // namespace net
