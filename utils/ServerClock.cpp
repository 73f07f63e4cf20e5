/*
 * Keeps the difference between the server's clock and the local one, and converts times and
 * durations to and from text. setServerTime measures the offset once; toLocalDate and msUntil then
 * apply it, and until it is set, server times count as local ones. The current time is read
 * through localNow, so a clock set by setLocalClock steers the offset and the countdowns alike.
 * Offset and clock are static, shared by all callers.
 */
#include "utils/ServerClock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/runtime/Runtime.hpp"

namespace utils {

ServerClock::LocalClock ServerClock::clock_;

// An empty function brings back the runtime's or system's clock. The stored offset is not measured
// again, so call setServerTime after changing clocks.
void ServerClock::setLocalClock(LocalClock clock) {
    clock_ = std::move(clock);
}

double ServerClock::localNow() {
    if (clock_) return clock_();
    if (platform::Runtime* rt = platform::Runtime::current()) return rt->clock().wallTimeMs();
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void ServerClock::setServerTime(double unixSeconds) {
    // Positive when the server is ahead: server 1000 s and local 990000 ms give 10000, so server
    // time 1060000 becomes local 1050000, 60000 ms away.
    offset_ = unixSeconds * 1000.0 - localNow();
}

double ServerClock::toLocalDate(double serverMs) {
    return serverMs - offset_;
}

double ServerClock::msUntil(double serverMs) {
    return toLocalDate(serverMs) - localNow();
}

// 93784 s makes m = 1563 and h = 26, hence 1 day, 2 hours, 3 minutes, 4 seconds. Division
// truncates toward zero, so a negative input gives fields that are negative or zero.
ServerClock::Split ServerClock::splitSeconds(long long s) {
    const long long m = s / 60;
    const long long h = m / 60;
    Split out;
    out.day = h / 24;
    out.hour = h - 24 * out.day;
    out.min = m - 60 * h;
    out.sec = s - 60 * m;
    return out;
}

std::string ServerClock::formatDate(std::optional<double> localMs) {
    if (!localMs || !std::isfinite(*localMs)) return "";
    const std::time_t t = static_cast<std::time_t>(std::floor(*localMs / 1000.0));
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d (%02d:%02d)", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min);
    return buf;
}

double ServerClock::parseDayTime(const std::optional<std::string>& text) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!text) return nan;
    const std::string& s = *text;
    static const char PATTERN[] = "dd/dd/dddd (dd:dd)";
    // sizeof counts the closing null, hence the - 1: the text must have exactly 18 characters.
    if (s.size() != sizeof PATTERN - 1) return nan;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (PATTERN[i] == 'd') {
            if (s[i] < '0' || s[i] > '9') return nan;
        } else if (s[i] != PATTERN[i]) {
            return nan;
        }
    }
    // The loop above has proved these places to be digits, so stoi cannot throw.
    const auto num = [&](std::size_t at, std::size_t n) { return std::stoi(s.substr(at, n)); };
    std::tm tm{};
    tm.tm_mday = num(0, 2);
    tm.tm_mon = num(3, 2) - 1;
    tm.tm_year = num(6, 4) - 1900;
    tm.tm_hour = num(12, 2);
    tm.tm_min = num(15, 2);
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return nan;
    // The text carries no seconds, so the result falls on the start of the minute.
    return static_cast<double>(t) * 1000.0;
}

namespace {

std::string two(long long v) {
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

}  // namespace

std::string ServerClock::formatDuration(double msIn, const std::string& smallest, const std::string& largest,
                                        const std::string& S) {
    // Like a non-finite one, a duration past what a 64-bit count of milliseconds holds reads as 0.
    const long long ms = msIn > 0 && msIn < 9.2e18 ? static_cast<long long>(msIn) : 0;
    // Each unit is the total in that unit minus what the larger ones hold: 3725450 ms gives 1
    // hour, 62 - 60 = 2 minutes, 5 seconds and 45 hundredths.
    const long long days = ms / 86400000;
    const long long hours = ms / 3600000 - 24 * days;
    const long long minutes = ms / 60000 - 60 * hours - 1440 * days;
    const long long seconds = ms / 1000 - 60 * minutes - 3600 * hours - 86400 * days;
    const long long cents = ms / 10 - 100 * seconds - 6000 * minutes - 360000 * hours - 8640000 * days;
    const std::string d = two(days), h = two(hours), m = two(minutes), s = two(seconds), c = two(cents);
    // Units above largest are left out, not folded into the ones shown. A pair of names without a
    // branch gives the empty text.
    if (largest == "jours") {
        if (smallest == "min") return d + S + h + S + m;
        if (smallest == "sec") return d + S + h + S + m + S + s;
        if (smallest == "cent") return d + S + h + S + m + S + s + "." + c;
        if (smallest == "heure") return d + S + h;
        return "";
    }
    if (largest == "heure") {
        if (smallest == "min") return h + S + m;
        if (smallest == "sec") return h + S + m + S + s;
        if (smallest == "cent") return h + S + m + S + s + "." + c;
        return "";
    }
    if (largest == "sec") {
        if (smallest == "min") return m;
        if (smallest == "sec") return s;
        if (smallest == "cent") return s + S + c;
        return "";
    }
    // Reached for "min" and for any other name of largest. Hundredths follow the separator here,
    // but a fixed point when days or hours lead.
    if (smallest == "min") return m;
    if (smallest == "sec") return m + S + s;
    if (smallest == "cent") return m + S + s + S + c;
    return "";
}

}  // namespace utils
