#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Stage;
}

namespace tools::system {

// What the game runs on: one of six device kinds (these exact texts go to the server), derived once
// from the runtime's version text and the operating-system text, and the screen's size and dots per
// inch. Our runtime's version text begins with "LNX" on Linux, so a Linux desktop is a computer.
//
// The screen is measured from SDL when its video part is running; headless, it is what the command
// line gave (setScreen) or the fixed default below.
class DeviceInfo {
  public:
    // Class-level only: making an instance throws "Don't instantiate!".
    DeviceInfo();

    static constexpr const char* ANDROID_DEVICE = "ANDROID_DEVICE";
    static constexpr const char* IOS_DEVICE = "IOS_DEVICE";
    static constexpr const char* WIN_MOBILE_DEVICE = "WIN_MOBILE_DEVICE";
    static constexpr const char* COMPUTER_WIN_DEVICE = "COMPUTER_WIN_DEVICE";
    static constexpr const char* COMPUTER_MAC_DEVICE = "COMPUTER_MAC_DEVICE";
    static constexpr const char* COMPUTER_LINUX_DEVICE = "COMPUTER_LINUX_DEVICE";

    static constexpr int DEFAULT_SCREEN_WIDTH = 1280;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 800;
    static constexpr double DEFAULT_DPI = 96.0;
    // A screen whose diagonal is at most this many inches is small.
    static constexpr double SMALL_SCREEN_INCHES = 5.0;

    // The kind and its flags; the first query detects them, later ones give the same answer.
    static const std::string& device();
    static bool isComputer();
    static bool isMobile();
    static bool isSmallScreen();

    // Remembers the stage size, which from then on stands for the screen in the small-screen test.
    static void init(int stageWidth, int stageHeight);
    static void init(const platform::Stage& stage);

    // The kind for a runtime version text and a system text. A version prefix that none of the rules
    // knows, or a "MAC" runtime that names neither phone nor Mac, is taken as a Linux computer (the
    // only desktop that runs this build).
    static std::string classify(std::string_view runtimeVersion, std::string_view osText);
    // True when the screen of that size and density measures at most 5 inches across.
    static bool isSmallScreenFor(double longSidePx, double shortSidePx, double dpi);

    // Our runtime's version text ("LNX 0.1.0" on Linux) and the system text ("Linux 6.1.0 x86_64").
    static std::string runtimeVersion();
    static std::string osText();
    // Replaces both texts and forgets the detection (tests; other front ends).
    static void setRuntimeTexts(std::string runtimeVersion, std::string osText);

    // The screen: resolution in pixels and dots per inch.
    static int screenResolutionX();
    static int screenResolutionY();
    static double screenDpi();
    // Sets the screen by hand (headless runs, command line); a value of 0 or less keeps the default.
    static void setScreen(int widthPx, int heightPx, double dpi = 0.0);
    // Reads the screen from SDL's first display; false (and nothing changed) when SDL's video part is
    // not running or does not answer.
    static bool measureScreenFromSdl();

    // Back to nothing detected and the default screen (tests).
    static void reset();

  private:
    static void detect();

    static inline bool detected_ = false;
    static inline std::string device_;
    static inline bool isComputer_ = false;
    static inline bool isMobile_ = false;
    static inline bool isSmallScreen_ = false;
    static inline std::optional<std::string> runtimeVersion_;
    static inline std::optional<std::string> osText_;
    static inline std::optional<std::pair<int, int>> stageSize_;
    static inline int screenX_ = DEFAULT_SCREEN_WIDTH;
    static inline int screenY_ = DEFAULT_SCREEN_HEIGHT;
    static inline double dpi_ = DEFAULT_DPI;
};

}  // namespace tools::system
