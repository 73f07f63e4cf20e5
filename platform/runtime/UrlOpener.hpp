#pragma once
// Opens a web page in the player's browser. The screens are handed one (the window's, or a test's
// own) instead of calling the system themselves.
#include <string>
#include <string_view>

namespace platform {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    // Asks the system to open `url`; false when it was refused or the system could not. Only https
    // addresses are ever opened: a setting cannot make the game start another program or open a file.
    virtual bool open(const std::string& url) = 0;

    // True for an address "https://" followed by a host and no space or control character.
    static bool isWebAddress(const std::string& url) {
        constexpr std::string_view kScheme = "https://";
        if (url.size() <= kScheme.size() || url.compare(0, kScheme.size(), kScheme) != 0) return false;
        if (url[kScheme.size()] == '/') return false;
        for (unsigned char c : url)
            if (c <= 0x20 || c == 0x7f) return false;
        return true;
    }
};

}  // namespace platform
