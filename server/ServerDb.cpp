/*
 * Looks up the values of a query result by row and column name, converting between the kinds an
 * engine may have returned. A missing row or column reads as 0, an empty text or null instead of
 * throwing, so a misspelt column name goes unnoticed.
 */
#include "server/ServerDb.hpp"

#include <charconv>

namespace server {

int DbRows::column(const std::string& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    return -1;
}

std::int64_t DbRows::integer(std::size_t r, const std::string& name) const {
    int c = column(name);
    if (c < 0 || r >= rows.size()) return 0;
    const auto& v = rows[r][static_cast<std::size_t>(c)];
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    if (auto* s = std::get_if<std::string>(&v)) {
        std::int64_t out = 0;
        // Takes the leading digits: "12ab" gives 12, while "ab" or a number too large for 64 bits
        // leaves 0.
        std::from_chars(s->data(), s->data() + s->size(), out);
        return out;
    }
    return 0;
}

std::string DbRows::text(std::size_t r, const std::string& name) const {
    int c = column(name);
    if (c < 0 || r >= rows.size()) return {};
    const auto& v = rows[r][static_cast<std::size_t>(c)];
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<platform::SqlBlob>(&v)) return std::string(b->begin(), b->end());
    return {};
}

// Tells null from a stored 0 or empty text, which integer() and text() cannot.
bool DbRows::isNull(std::size_t r, const std::string& name) const {
    int c = column(name);
    return c < 0 || r >= rows.size() || platform::sqlIsNull(rows[r][static_cast<std::size_t>(c)]);
}

}  // namespace server
