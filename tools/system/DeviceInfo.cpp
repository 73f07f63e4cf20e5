/*
 * Classifies the platform from two texts and tests the screen's diagonal in inches, with all state
 * in static members. Queries go through detect(), which runs classify() and isSmallScreenFor()
 * once and then leaves the cached fields to answer. setRuntimeTexts() and reset() drop that cache,
 * while init() recomputes just the small-screen flag. The screen should be set before the first
 * query, since setScreen() leaves cached flags as they are.
 */
#include "tools/system/DeviceInfo.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <SDL.h>
#include <sys/utsname.h>
#include "platform/display/Stage.hpp"

namespace tools::system {

namespace {
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
}  // namespace

DeviceInfo::DeviceInfo() {
    throw std::runtime_error("Don't instantiate!");
}

// The first three characters pick the rule, then the system text may overrule them: "AND" with
// "Windows 10" gives COMPUTER_WIN_DEVICE. Matching is case-sensitive, and a version shorter than
// three characters falls through to the Linux result.
std::string DeviceInfo::classify(std::string_view version, std::string_view os) {
    const std::string_view prefix = version.substr(0, 3);
    if (prefix == "WIN")
        return contains(os, "Mobile") || contains(os, "SmartPhone") ? WIN_MOBILE_DEVICE : COMPUTER_WIN_DEVICE;
    if (prefix == "IOS" || prefix == "AND") {
        if (contains(os, "Windows")) return COMPUTER_WIN_DEVICE;
        if (contains(os, "Mac OS")) return COMPUTER_MAC_DEVICE;
        return prefix == "IOS" ? IOS_DEVICE : ANDROID_DEVICE;
    }
    if (prefix == "MAC") {
        if (contains(os, "iPhone") && contains(os, "iPad")) return IOS_DEVICE;
        if (contains(os, "Mac")) return COMPUTER_MAC_DEVICE;
        return COMPUTER_LINUX_DEVICE;
    }
    return COMPUTER_LINUX_DEVICE;  // "LNX", and any runtime none of the rules knows
}

bool DeviceInfo::isSmallScreenFor(double longSidePx, double shortSidePx, double dpi) {
    // The negated test refuses NaN as well as zero and negatives, and also keeps the divisions
    // below from dividing by zero.
    if (!(dpi > 0.0)) return false;
    const double w = longSidePx / dpi;
    const double h = shortSidePx / dpi;
    // 800 x 480 at 240 dpi is 3.33 x 2 inches, a diagonal of about 3.89, hence small; the default
    // 1280 x 800 at 96 dpi gives about 15.7.
    return std::sqrt(w * w + h * h) <= SMALL_SCREEN_INCHES;
}

std::string DeviceInfo::runtimeVersion() {
    if (runtimeVersion_) return *runtimeVersion_;
    return std::string("LNX ") + GALDRUN_VERSION;
}

std::string DeviceInfo::osText() {
    if (osText_) return *osText_;
    struct utsname u {};
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

void DeviceInfo::setRuntimeTexts(std::string version, std::string os) {
    runtimeVersion_ = std::move(version);
    osText_ = std::move(os);
    detected_ = false;
}

void DeviceInfo::detect() {
    if (detected_) return;
    device_ = classify(runtimeVersion(), osText());
    // With position 0, rfind can match at the very start alone, so this is a prefix test.
    isComputer_ = device_.rfind("COMPUTER", 0) == 0;
    isMobile_ = device_ == ANDROID_DEVICE || device_ == IOS_DEVICE || device_ == WIN_MOBILE_DEVICE;
    double a = screenX_, b = screenY_;
    if (stageSize_) {
        a = stageSize_->first;
        b = stageSize_->second;
    }
    isSmallScreen_ = isSmallScreenFor(std::max(a, b), std::min(a, b), dpi_);
    detected_ = true;
}

const std::string& DeviceInfo::device() {
    detect();
    return device_;
}
bool DeviceInfo::isComputer() {
    detect();
    return isComputer_;
}
bool DeviceInfo::isMobile() {
    detect();
    return isMobile_;
}
bool DeviceInfo::isSmallScreen() {
    detect();
    return isSmallScreen_;
}

void DeviceInfo::init(int stageWidth, int stageHeight) {
    stageSize_ = std::make_pair(stageWidth, stageHeight);
    // Measured again from the stage: the kind stays, the small-screen flag follows the stage.
    if (detected_) {
        const double a = stageWidth, b = stageHeight;
        isSmallScreen_ = isSmallScreenFor(std::max(a, b), std::min(a, b), dpi_);
    }
}

void DeviceInfo::init(const platform::Stage& stage) {
    init(stage.stageWidth(), stage.stageHeight());
}

int DeviceInfo::screenResolutionX() {
    return screenX_;
}
int DeviceInfo::screenResolutionY() {
    return screenY_;
}
double DeviceInfo::screenDpi() {
    return dpi_;
}

void DeviceInfo::setScreen(int widthPx, int heightPx, double dpi) {
    // Each value is checked on its own, and a refused one leaves the current setting, which may
    // come from an earlier call.
    if (widthPx > 0) screenX_ = widthPx;
    if (heightPx > 0) screenY_ = heightPx;
    // An infinite density would turn every size into 0 inches and so make any screen small.
    if (dpi > 0.0 && std::isfinite(dpi)) dpi_ = dpi;
}

bool DeviceInfo::measureScreenFromSdl() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return false;
    float ddpi = 0.f, hdpi = 0.f, vdpi = 0.f;
    double dpi = 0.0;
    // Many desktop drivers give no density; the default then stands.
    if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 && hdpi > 0.f) dpi = hdpi;
    // A dpi still at 0 is refused by setScreen, so the size changes and the density stays.
    setScreen(mode.w, mode.h, dpi);
    return true;
}

void DeviceInfo::reset() {
    detected_ = false;
    device_.clear();
    isComputer_ = isMobile_ = isSmallScreen_ = false;
    runtimeVersion_.reset();
    osText_.reset();
    stageSize_.reset();
    screenX_ = DEFAULT_SCREEN_WIDTH;
    screenY_ = DEFAULT_SCREEN_HEIGHT;
    dpi_ = DEFAULT_DPI;
}

}  // namespace tools::system
