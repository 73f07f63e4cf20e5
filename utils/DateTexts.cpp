/*
 * Writes dates and durations as short English or French texts. Both functions take milliseconds,
 * reduce them to whole seconds and build the text from the calendar fields or units, and unusable
 * input gives an empty date or a duration of zero.
 */
#include "utils/DateTexts.hpp"

#include <cmath>
#include <ctime>

namespace utils {

namespace {

const char* const MONTHS_EN[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const MONTHS_FR[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                 "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};

std::string two(long long v) {
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

}  // namespace

std::string DateTexts::longDate(double localMs, const std::string& lang) {
    if (!std::isfinite(localMs)) return "";
    // Rounds down rather than toward zero, so -500 ms falls in second -1, before the epoch, and
    // not in second 0.
    const std::time_t t = static_cast<std::time_t>(std::floor(localMs / 1000.0));
    std::tm tm{};
    localtime_r(&t, &tm);
    const bool fr = lang == "fr";
    // French writes the first of the month as an ordinal, the other days as plain numbers.
    const std::string day = fr && tm.tm_mday == 1 ? "1er" : std::to_string(tm.tm_mday);
    return day + " " + (fr ? MONTHS_FR : MONTHS_EN)[tm.tm_mon] + " " + std::to_string(tm.tm_year + 1900) +
           ", " + two(tm.tm_hour) + ":" + two(tm.tm_min);
}

std::string DateTexts::duration(double msIn, const std::string& lang) {
    const bool fr = lang == "fr";
    // Like a non-finite one, a duration past what a 64-bit count of milliseconds holds reads as 0.
    const long long total = msIn > 0 && msIn < 9.2e18 ? static_cast<long long>(msIn) / 1000 : 0;
    // For 93784 s this gives 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds, shown
    // as "1 day 2 h".
    const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60,
                    seconds = total % 60;
    if (days > 0) {
        std::string out =
            std::to_string(days) + " " + (fr ? (days > 1 ? "jours" : "jour") : (days > 1 ? "days" : "day"));
        if (hours > 0) out += " " + std::to_string(hours) + " h";
        return out;
    }
    // The smaller unit stays even at zero: 3600 s reads "1 h 00 min".
    if (hours > 0) return std::to_string(hours) + " h " + two(minutes) + " min";
    if (minutes > 0) return std::to_string(minutes) + " min " + two(seconds) + " s";
    return std::to_string(seconds) + " s";
}

}  // namespace utils
