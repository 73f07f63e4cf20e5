/*
 * Stores header lines as name/value pairs in arrival order and finds them by a linear scan that
 * ignores letter case, so repeated names stay separate entries.
 */
#include "platform/net/HttpHeaders.hpp"

#include <cctype>

namespace platform {

namespace {

std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

bool HttpHeaders::sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for a negative char, which a byte above 127
        // becomes where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void HttpHeaders::add(std::string name, std::string value) {
    entries_.emplace_back(std::move(name), std::move(value));
}

bool HttpHeaders::addLine(std::string_view line) {
    // Only the first colon splits the line, so "Host: a:80" gives "Host" and "a:80".
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view name = trimmed(line.substr(0, colon));
    // A line such as ": x" has no name and is ignored like one without a colon.
    if (name.empty()) return false;
    add(std::string(name), std::string(trimmed(line.substr(colon + 1))));
    return true;
}

std::optional<std::string> HttpHeaders::get(std::string_view name) const {
    for (const auto& [n, v] : entries_) {
        if (sameName(n, name)) return v;
    }
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::getAll(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& [n, v] : entries_) {
        if (sameName(n, name)) out.push_back(v);
    }
    return out;
}

}  // namespace platform
