/*
 * Reads loosely typed server replies: isSuccess reduces one to yes or no, and errorText builds the
 * message for a failure, using valueText for inserted values and a general text when no reason is
 * usable.
 */
#include "net/ServerResult.hpp"

#include "i18n/I18n.hpp"

#include <cmath>
#include <stdexcept>

namespace net {

ServerResult::ServerResult() {
    throw std::logic_error("dont instanciate");
}

bool ServerResult::isSuccess(const nlohmann::json& reply) {
    if (!reply.is_object()) return false;
    auto it = reply.find("success");
    if (it == reply.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() == 1.0;
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        try {
            std::size_t used = 0;
            double d = std::stod(s, &used);
            // The whole text must be the number: "1" and "1.0" count, "1abc" does not, and "true"
            // makes stod throw.
            return used == s.size() && d == 1.0;
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

std::string ServerResult::valueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number()) {
        double d = value.get<double>();
        // Whole numbers lose their fraction, so 5.0 reads "5" while 5.5 stays "5.5"; the bound
        // keeps the cast within the integer's range.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<std::int64_t>(d));
        return value.dump();
    }
    if (value.is_null()) return "null";
    return value.dump();
}

std::string ServerResult::errorText(const nlohmann::json& reply, int code) {
    if (reply.is_object()) {
        auto reason = reply.find("reason");
        if (reason != reply.end() && reason->is_string() && !reason->get_ref<const std::string&>().empty()) {
            std::string text = reason->get<std::string>();
            // Translated before the replacement, since the "$X" to fill stands in the translated
            // text. "Error $X" with errnb 12 gives "Error 12".
            if (text[0] == '_') text = i18n::I18n::tr(text);
            if (auto e = reply.find("errnb"); e != reply.end())
                text = i18n::I18n::replaceFirst(text, "$X", valueText(*e));
            if (auto o = reply.find("otherinfo"); o != reply.end()) text += "\n" + valueText(*o);
            return text;
        }
    }
    return i18n::I18n::replaceFirst(i18n::I18n::tr(UNHANDLED_ERROR_KEY), "$X", std::to_string(code));
}

}  // namespace net
