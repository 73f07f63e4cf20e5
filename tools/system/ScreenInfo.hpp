#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Stage;
class DisplayObjectContainer;
}  // namespace platform

namespace tools::system {

// The screen and application globals that nearly every part reads: screen and target sizes, the
// chosen design width (one of the shipped version_<N> folders) with its height, the scales, the
// letterbox offsets, two reference points in root coordinates, the language and the application's
// identity. It also owns the rule that chooses the design width.
//
// The root is the entry object on the stage; its transform is a scale and a translation. When `root`
// is set, placeRoot() reads its scales and moves it, and the reference points come from its own
// coordinate conversion. Without one (tests, tools) rootScaleX/rootScaleY stand for its scales and
// rootMover, when given, is told where to put it.
class ScreenInfo {
  public:
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };

    // Class-level globals only: making an instance throws "dont instanciate".
    ScreenInfo();

    // The runtime's stage and the entry object (held weakly: the runtime owns them).
    static inline std::weak_ptr<platform::Stage> stage;
    static inline std::weak_ptr<platform::DisplayObjectContainer> root;

    static constexpr const char* VERSION_FOLDER_PREFIX = "version_";
    static constexpr int REFERENCE_WIDTH = 2048;
    static constexpr double WIDTH_CHOICE_FACTOR = 1.7;

    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
    static inline int targetWidth = 0;
    static inline int targetHeight = 0;
    static inline int designWidth = 2048;
    static inline int designHeight = 1536;
    static inline int referenceHeight = 1536;
    static inline double designScale = 1.0;
    static inline double aspect = 4.0 / 3.0;
    static inline double maxAspect = 1.68421052631579;
    static inline double subScaleY = 1.0;
    static inline int offsetX = 0;
    static inline int offsetY = 0;
    static inline std::optional<Point> screenCentre;
    static inline std::optional<Point> visibleBottomRight;
    static inline std::vector<int> versionWidths;
    static inline std::string LANG = "en";
    static inline bool isHD = false;
    static inline std::string appVersion = "EN DUR Web 0.0.210";
    static inline std::string appId = "NOT SET YET";
    static inline std::string assetBase;
    static inline bool showDebugMarks = true;
    // The teaser-trailer build lifts the root by 41 pixels where there is no letterbox.
    static inline bool isTeaserTrailer = false;

    // The root's current scales and the way to move it (set by the start-up).
    static inline double rootScaleX = 1.0;
    static inline double rootScaleY = 1.0;
    static inline std::function<void(int x, int y)> rootMover;

    // Builds versionWidths once from the version_<N> folders of the application folder (or of
    // `folder`): positive numbers only, ascending. A second call is reported (level 1) and keeps the
    // list; a folder whose suffix is no positive integer is skipped and reported (level 1).
    static void listVersionFolders();
    static void listVersionFolders(const std::filesystem::path& folder);
    static bool hasVersionWidths() { return versionWidthsBuilt_; }
    // Sets the list by hand (tests, or a build that knows its folders).
    static void setVersionWidths(std::vector<int> widths);

    // The width chosen for `target` among ascending `widths` (0 when the list is empty): the first
    // width not below the target, unless the lower neighbour is nearer by the 1.7 rule.
    static int chooseWidth(const std::vector<int>& widths, int target);

    // Sets designWidth, designHeight and referenceHeight from targetWidth (lists the folders first
    // when needed). Throws std::runtime_error when there is no version folder at all.
    static void chooseDesignWidth();

    // designWidth = width, designHeight from the table (a width not in it keeps the old height, with
    // an assertion of level 1), referenceHeight = round(1536 * width / 2048).
    static void setDesignWidth(int width);
    static std::optional<int> designHeightFor(int width);
    static int referenceHeightFor(int width);

    // The width of each of the two black bars that frame a 1024 layout on a 1136-wide screen
    // (round((1136 - 1024) / 2) = 56), or 0 for any other pair.
    static int blackBorderWidth(int targetWidth, int designWidth);

    // Offsets, root placement, reference points, ScreenDPI::pixelsPerCm and designScale.
    static void finishScreenSetup(int referenceWidth = REFERENCE_WIDTH);
    // Offsets from the root's current scales; moves the root there.
    static void placeRoot();
    // How much a layout made for `ratio` overshoots the visible bottom (0 when it does not).
    static int heightShortfall(double ratio);

    // Stage point -> root point for the root's current placement, rounded.
    static Point stageToRoot(double x, double y);
    // The stage's size in layout pixels, through the root's scales (a 2048 layout shown on a 1024 stage
    // spans 2048 of them), each rounded up; (0, 0) before the stage is measured.
    static Point screenSizeInLayout();

    // Rounds halves toward plus infinity.
    static int roundHalfUp(double v);

    // Back to the defaults (tests).
    static void reset();

  private:
    static inline bool versionWidthsBuilt_ = false;
};

}  // namespace tools::system
