/*
 * Turns the loosely typed JSON parameters of a call into checked values, and builds the replies
 * for a call that is turned down. text(), integer() and flag() give nothing alike for a parameter
 * that is absent, of the wrong type or out of bounds, so an action has one case to handle.
 */
#include "server/ServerCall.hpp"

#include <charconv>

namespace server {

std::optional<std::string> ServerCall::text(std::size_t i, std::size_t maxBytes) const {
    if (!params.is_array() || i >= params.size() || !params[i].is_string()) return std::nullopt;
    const auto& s = params[i].get_ref<const std::string&>();
    // Counted in bytes, not characters; a longer text is refused, not cut.
    if (s.size() > maxBytes) return std::nullopt;
    return s;
}

std::optional<std::int64_t> ServerCall::integer(std::size_t i, std::int64_t lo, std::int64_t hi) const {
    if (!params.is_array() || i >= params.size()) return std::nullopt;
    const auto& v = params[i];
    std::int64_t out = 0;
    if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        // The negated test makes NaN fail too. The bounds apply before the fraction is dropped:
        // with hi = 10, 10.5 is refused, while 9.7 becomes 9.
        if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) return std::nullopt;
        out = static_cast<std::int64_t>(d);
    } else if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole text must be the number: "12" passes, but "12a", " 12" and "+12" do not.
        if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (out < lo || out > hi) return std::nullopt;
    return out;
}

std::optional<bool> ServerCall::flag(std::size_t i) const {
    if (!params.is_array() || i >= params.size()) return std::nullopt;
    const auto& v = params[i];
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) {
        auto n = v.get<std::int64_t>();
        // Other integers, such as 2, fall through to nothing.
        if (n == 0 || n == 1) return n == 1;
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "1" || s == "true") return true;
        if (s == "0" || s == "false") return false;
    }
    return std::nullopt;
}

nlohmann::json ServerCall::refused(const std::string& reason, std::optional<int> errnb) {
    nlohmann::json r = {{"success", false}, {"reason", reason}};
    if (errnb) r["errnb"] = *errnb;
    return r;
}

// Carries the code under both errno and errnb, where refused() sets errnb alone.
nlohmann::json ServerCall::sessionLost() {
    return {{"success", false},
            {"reason", "_ONLINE_SESSION_LOST"},
            {"errno", SESSION_LOST_ERRNO},
            {"errnb", SESSION_LOST_ERRNO}};
}

}  // namespace server
