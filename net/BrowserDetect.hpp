#pragma once
// Whether the game runs inside a web page and in which browser. The desktop program has no hosting
// page, so the kind is NOT_BROWSER; a front end that has one gives its page bridge (setPageBridge).
#include <functional>
#include <optional>
#include <string>

namespace net {

class BrowserDetect {
  public:
    BrowserDetect() = delete;

    static constexpr const char* BROWSER_SAFARI = "BROWSER_SAFARI";
    static constexpr const char* BROWSER_FIREFOX = "BROWSER_FIREFOX";
    static constexpr const char* BROWSER_CHROME = "BROWSER_CHROME";
    static constexpr const char* BROWSER_IE = "BROWSER_IE";
    static constexpr const char* BROWSER_OPERA = "BROWSER_OPERA";
    static constexpr const char* BROWSER_OTHER = "BROWSER_OTHER";
    static constexpr const char* NOT_BROWSER = "NOT_BROWSER";

    // Asks the hosting page to run a script function and gives its text, or nothing (no page, refused).
    using PageBridge = std::function<std::optional<std::string>(const std::string& function)>;

    // Worked out on the first call, then kept for the run.
    static const std::string& browserKind();
    static bool isBrowser() { return browserKind() != NOT_BROWSER; }
    // The kind for a user-agent text (the first of Safari, Firefox, Chrome, MSIE, Opera it holds).
    static std::string kindOfUserAgent(const std::string& userAgent);

    static void setPageBridge(PageBridge bridge);
    static void resetForTests();

  private:
    static inline std::optional<std::string> kind_;
    static inline PageBridge bridge_;
};

}  // namespace net
