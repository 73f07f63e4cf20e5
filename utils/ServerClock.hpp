#pragma once

#include <functional>
#include <optional>
#include <string>

namespace utils {

/// The server's clock as seen from here, and the date and duration texts built on it.
/// Times are milliseconds since the Unix epoch (as doubles); dates are shown in local time.
class ServerClock {
  public:
    ServerClock() = delete;

    struct Split {
        long long day = 0, hour = 0, min = 0, sec = 0;
    };

    /// The local wall clock in milliseconds since the epoch: the one set here, else the running runtime's
    /// clock, else the system's.
    using LocalClock = std::function<double()>;
    static void setLocalClock(LocalClock clock);
    static double localNow();

    /// Records the server's time (Unix seconds): the offset becomes the server time minus the local time
    /// now, both in milliseconds.
    static void setServerTime(double unixSeconds);
    static double serverOffset() { return offset_; }
    static void resetServerOffset() { offset_ = 0; }

    /// A server time in milliseconds as a local time in milliseconds.
    static double toLocalDate(double serverMs);
    static double msUntil(double serverMs);

    static Split splitSeconds(long long seconds);
    /// "dd/mm/yyyy (hh:mm)" in local time; the empty text for none.
    static std::string formatDate(std::optional<double> localMs);
    /// The local time of a text written by formatDate; NaN for none or a text of another form.
    static double parseDayTime(const std::optional<std::string>& text);
    /// Units: "cent", "sec", "min", "heure", "jours".
    static std::string formatDuration(double ms, const std::string& smallest = "cent",
                                      const std::string& largest = "min", const std::string& separator = ":");

  private:
    static inline double offset_ = 0;
    static LocalClock clock_;
};

}  // namespace utils
