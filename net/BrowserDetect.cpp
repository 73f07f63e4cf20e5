/*
 * Works out the browser kind from the page's user-agent text and keeps it in kind_ until the
 * bridge changes.
 */
#include "net/BrowserDetect.hpp"

namespace net {

std::string BrowserDetect::kindOfUserAgent(const std::string& ua) {
    // The order of the tests decides when several names occur: a text with both Chrome and Safari
    // gives BROWSER_SAFARI.
    if (ua.find("Safari") != std::string::npos) return BROWSER_SAFARI;
    if (ua.find("Firefox") != std::string::npos) return BROWSER_FIREFOX;
    if (ua.find("Chrome") != std::string::npos) return BROWSER_CHROME;
    if (ua.find("MSIE") != std::string::npos) return BROWSER_IE;
    if (ua.find("Opera") != std::string::npos) return BROWSER_OPERA;
    return BROWSER_OTHER;
}

const std::string& BrowserDetect::browserKind() {
    if (!kind_) {
        std::optional<std::string> ua;
        if (bridge_) {
            try {
                ua = bridge_("window.navigator.userAgent.toString");
            } catch (const std::exception&) {
                // A bridge that throws counts as no page, giving NOT_BROWSER.
                ua.reset();
            }
        }
        kind_ = ua ? kindOfUserAgent(*ua) : std::string(NOT_BROWSER);
    }
    return *kind_;
}

void BrowserDetect::setPageBridge(PageBridge bridge) {
    bridge_ = std::move(bridge);
    // The kept kind came from the former bridge.
    kind_.reset();
}

void BrowserDetect::resetForTests() {
    bridge_ = nullptr;
    kind_.reset();
}

}  // namespace net
