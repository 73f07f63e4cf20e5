/*
 * Chooses a design width from the available version folders, then centres the root on the screen
 * and derives the reference points and scales from that placement. The results live in static
 * members that other code reads directly. chooseDesignWidth() needs targetWidth, and
 * finishScreenSetup() needs the screen size, the design width and the root's scales, so the choice
 * comes first. With a live root its own scales and conversion are used; otherwise the stored
 * scales and offsets stand in.
 */
#include "tools/system/ScreenInfo.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/geom/Point.hpp"
#include "tools/Assert.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenDPI.hpp"
#include "utils/Rounding.hpp"

namespace tools::system {

namespace fs = std::filesystem;

namespace {

void raise(const std::string& text, int level) {
    tools::Assert::raise(text, level);
}

struct HeightRow {
    int width;
    int height;
};
// Heights are listed, not computed, because many differ from the 4:3 reference: 1280 maps to 800
// here, while referenceHeightFor(1280) gives 960.
constexpr HeightRow kHeights[] = {{2048, 1536}, {1280, 800}, {1136, 640}, {1024, 768},
                                  {960, 640},   {800, 480},  {480, 320}};

}  // namespace

ScreenInfo::ScreenInfo() {
    throw std::runtime_error("dont instanciate");
}

int ScreenInfo::roundHalfUp(double v) {
    return utils::Rounding::roundInt(v);
}

void ScreenInfo::listVersionFolders() {
    listVersionFolders(AppFolders::applicationFolder());
}

void ScreenInfo::listVersionFolders(const fs::path& folder) {
    if (versionWidthsBuilt_) {
        raise("ScreenInfo::listVersionFolders version folders already listed", 1);
        return;
    }
    std::vector<int> widths;
    std::error_code ec;
    const std::string prefix = VERSION_FOLDER_PREFIX;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop just
    // ends with the widths found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code dec;
        if (!it->is_directory(dec)) continue;
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = name.substr(prefix.size());
        int value = 0;
        auto [p, perr] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        // The whole suffix must be a number that fits an int: "version_1024" is taken,
        // "version_1024b" and "version_0" are reported and skipped.
        if (perr != std::errc() || p != rest.data() + rest.size() || value <= 0) {
            raise("ScreenInfo::listVersionFolders folder " + name + " has no positive width", 1);
            continue;
        }
        widths.push_back(value);
    }
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    versionWidths = std::move(widths);
    // Set even when no width was found, so chooseDesignWidth() then throws rather than listing
    // again.
    versionWidthsBuilt_ = true;
}

// Unlike listVersionFolders(), this replaces an existing list, and it keeps chooseDesignWidth()
// from reading the disk. Sorting and removing duplicates gives chooseWidth() the order its binary
// search relies on.
void ScreenInfo::setVersionWidths(std::vector<int> widths) {
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    versionWidths = std::move(widths);
    versionWidthsBuilt_ = true;
}

int ScreenInfo::chooseWidth(const std::vector<int>& widths, int target) {
    if (widths.empty()) return 0;
    auto it = std::lower_bound(widths.begin(), widths.end(), target);
    if (it == widths.end()) return widths.back();
    if (*it == target) return target;
    if (it == widths.begin()) return widths.front();
    const int upper = *it;
    const int lower = *(it - 1);
    // The larger width wins unless the upper gap is at least 1.7 times the lower gap.
    return WIDTH_CHOICE_FACTOR * static_cast<double>(target - lower) > static_cast<double>(upper - target)
               ? upper
               : lower;
}

void ScreenInfo::chooseDesignWidth() {
    if (!versionWidthsBuilt_) listVersionFolders();
    // Checked first because chooseWidth() would answer 0 for an empty list, and 0 would become the
    // design width.
    if (versionWidths.empty())
        throw std::runtime_error("ScreenInfo::chooseDesignWidth no version_<width> folder in " +
                                 AppFolders::applicationFolder().string() + ": the assets are not built");
    setDesignWidth(chooseWidth(versionWidths, targetWidth));
}

std::optional<int> ScreenInfo::designHeightFor(int width) {
    for (const auto& row : kHeights)
        if (row.width == width) return row.height;
    return std::nullopt;
}

int ScreenInfo::referenceHeightFor(int width) {
    return roundHalfUp(1536.0 * width / 2048.0);
}

void ScreenInfo::setDesignWidth(int width) {
    designWidth = width;
    if (auto h = designHeightFor(width))
        designHeight = *h;
    else
        raise("ScreenInfo::setDesignWidth no height for the design width " + std::to_string(width), 1);
    referenceHeight = referenceHeightFor(width);
}

int ScreenInfo::blackBorderWidth(int target, int design) {
    if (target == 1136 && design == 1024) return roundHalfUp((1136 - 1024) / 2.0);
    return 0;
}

ScreenInfo::Point ScreenInfo::stageToRoot(double x, double y) {
    if (auto r = root.lock()) {
        platform::Point local = r->globalToLocal(platform::Point(x, y));
        return Point{roundHalfUp(local.x), roundHalfUp(local.y)};
    }
    // Without a root the placement is undone by hand, and a zero scale counts as 1 to avoid
    // dividing by zero.
    double sx = rootScaleX != 0.0 ? rootScaleX : 1.0;
    double sy = rootScaleY != 0.0 ? rootScaleY : 1.0;
    return Point{roundHalfUp((x - offsetX) / sx), roundHalfUp((y - offsetY) / sy)};
}

ScreenInfo::Point ScreenInfo::screenSizeInLayout() {
    const double sx = rootScaleX > 0 ? rootScaleX : 1.0;
    const double sy = rootScaleY > 0 ? rootScaleY : 1.0;
    // The tiny subtraction absorbs floating-point noise, so a quotient a hair above 2048 does not
    // round up to 2049.
    return Point{static_cast<int>(std::ceil(screenWidth / sx - 1e-9)),
                 static_cast<int>(std::ceil(screenHeight / sy - 1e-9))};
}

void ScreenInfo::placeRoot() {
    auto r = root.lock();
    if (r) {
        rootScaleX = r->scaleX();
        rootScaleY = r->scaleY();
    }
    // Screen 1136 with design 1024 at scale 1 gives 56 on each side; a layout wider than the
    // screen gives a negative offset and is cropped equally left and right.
    offsetX = roundHalfUp((screenWidth - designWidth * rootScaleX) / 2.0);
    // A gap of one pixel or less does not count as a letterbox. Reference height 768 at scale 1 on
    // an 800-high screen gives an offset of 16.
    if (referenceHeight * rootScaleY < screenHeight - 1)
        offsetY = roundHalfUp((screenHeight - referenceHeight * rootScaleY) / 2.0);
    else if (isTeaserTrailer)
        offsetY = -41;
    else
        offsetY = 0;
    if (r) {
        r->setX(offsetX);
        r->setY(offsetY);
    }
    if (rootMover) rootMover(offsetX, offsetY);
}

void ScreenInfo::finishScreenSetup(int referenceWidth) {
    // Must come first: stageToRoot() below depends on the root's new position, or on the offsets
    // when there is no root.
    placeRoot();
    screenCentre = stageToRoot(screenWidth / 2.0, screenHeight / 2.0);
    // Taking offsetX off the screen width gives the layout's right edge, not the screen's: 1136 -
    // 56 = 1080 on the stage maps back to 1024 in the root at scale 1.
    visibleBottomRight =
        stageToRoot(static_cast<double>(screenWidth - offsetX), static_cast<double>(screenHeight));
    double sx = rootScaleX != 0.0 ? rootScaleX : 1.0;
    // Dividing by the root's scale cancels it, so a length given in root pixels shows at its
    // physical size.
    ScreenDPI::setPixelsPerCm(ScreenDPI::INCH_PER_CM * DeviceInfo::screenDpi() / sx);
    designScale = static_cast<double>(designWidth) / referenceWidth;
}

int ScreenInfo::heightShortfall(double ratio) {
    if (aspect <= ratio) return 0;
    const int h = roundHalfUp(designWidth / ratio);
    // Relies on finishScreenSetup() having run; until then the bottom counts as 0 and the full
    // height would be returned. For design width 2048 and ratio 4:3 the height is 1536, so a
    // visible bottom of 1280 gives 256.
    const int bottom = visibleBottomRight ? visibleBottomRight->y : 0;
    if (h > bottom) return roundHalfUp(static_cast<double>(h - bottom));
    raise("ScreenInfo::heightShortfall no shortfall for the ratio " + std::to_string(ratio), 3);
    return 0;
}

// These values repeat the initialisers in the class and must change together with them. ScreenDPI
// and DeviceInfo keep their own state, cleared by their own reset().
void ScreenInfo::reset() {
    screenWidth = screenHeight = targetWidth = targetHeight = 0;
    designWidth = 2048;
    designHeight = 1536;
    referenceHeight = 1536;
    designScale = 1.0;
    aspect = 4.0 / 3.0;
    maxAspect = 1.68421052631579;
    subScaleY = 1.0;
    offsetX = offsetY = 0;
    screenCentre.reset();
    visibleBottomRight.reset();
    versionWidths.clear();
    versionWidthsBuilt_ = false;
    LANG = "en";
    isHD = false;
    appVersion = "EN DUR Web 0.0.210";
    appId = "NOT SET YET";
    assetBase.clear();
    showDebugMarks = true;
    isTeaserTrailer = false;
    rootScaleX = rootScaleY = 1.0;
    rootMover = nullptr;
    stage.reset();
    root.reset();
}

}  // namespace tools::system
