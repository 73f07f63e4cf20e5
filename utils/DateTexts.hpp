#pragma once

#include <string>

namespace utils {

/// Dates and durations written out in words for the player, in English ("en") or French ("fr"; any other
/// language code falls back to English).
class DateTexts {
  public:
    DateTexts() = delete;

    /// "5 March 2026, 09:07" / "5 mars 2026, 09:07", local time.
    static std::string longDate(double localMs, const std::string& lang);
    /// The two largest non-zero units: "2 days 3 h", "1 h 05 min", "4 min 09 s", "12 s";
    /// French: "2 jours 3 h", "1 h 05 min", "4 min 09 s", "12 s". Zero or less gives "0 s".
    static std::string duration(double ms, const std::string& lang);
};

}  // namespace utils
