/*
 * Keeps one shared monitor for the program; replacing or destroying it stops the old monitor
 * before the slot lets go of it, while passing in the monitor already held leaves it running.
 */
#include "net/InternetMonitor.hpp"

#include "net/InternetMonitorAir.hpp"

namespace net {

std::shared_ptr<InternetMonitor>& InternetMonitor::instance() {
    static std::shared_ptr<InternetMonitor> monitor;
    return monitor;
}

void InternetMonitor::ensureStarted() {
    if (instance()) return;
    auto m = std::make_shared<InternetMonitorAir>();
    instance() = m;
    m->start();
}

void InternetMonitor::setInstance(std::shared_ptr<InternetMonitor> monitor) {
    if (instance() && instance() != monitor) instance()->stop();
    instance() = std::move(monitor);
}

void InternetMonitor::destroyInstance() {
    if (auto& m = instance()) {
        m->stop();
        m->removeAllEventListeners();
        m.reset();
    }
}

}  // namespace net
