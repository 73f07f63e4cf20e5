/*
 * Cuts a schema script into versioned steps and applies a step to a connection. Each section
 * between separators is searched for a version marker, and what remains of it is split into
 * statements. The statements and the new version number are written in one transaction, so the
 * recorded version moves only together with the schema.
 */
#include "db/DbUpdateStep.hpp"

#include <regex>

#include "platform/sql/SqlConnection.hpp"
#include "utils/Strings.hpp"

namespace db {

std::optional<DbUpdateStep> DbUpdateStep::parseStep(const std::string& section) {
    static const std::regex marker(R"(--\s+==>>\s+DB-VERSION:\s+([1-9][0-9]*))");
    std::smatch m;
    if (!std::regex_search(section, m, marker)) return std::nullopt;
    DbUpdateStep step;
    try {
        step.version = std::stoull(m[1].str());
    } catch (const std::exception&) {
        return std::nullopt;  // a number too large for a version
    }
    std::string rest = section;
    // Only the marker itself is cut out, so other text on its line becomes part of a statement.
    rest.erase(static_cast<std::size_t>(m.position(0)), static_cast<std::size_t>(m.length(0)));
    rest = utils::trimmed(rest);
    std::size_t start = 0;
    while (start <= rest.size()) {
        // Splits at every semicolon, even inside quotes or a trigger body, so a statement must not
        // contain one. "A; B;" gives A and B; the empty piece at the end is dropped.
        auto end = rest.find(';', start);
        std::string part =
            utils::trimmed(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!part.empty()) step.queries.push_back(std::move(part));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return step;
}

std::vector<DbUpdateStep> DbUpdateStep::parseScript(const std::string& script) {
    std::vector<DbUpdateStep> steps;
    const std::string sep = kSeparator;
    std::size_t start = 0;
    for (;;) {
        auto end = script.find(sep, start);
        auto section = script.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (auto step = parseStep(section)) steps.push_back(std::move(*step));
        if (end == std::string::npos) break;
        start = end + sep.size();
    }
    return steps;
}

bool DbUpdateStep::apply(platform::SqlConnection& connection, std::string* error) const {
    try {
        connection.beginImmediate();
        for (const auto& q : queries) connection.execute(q);
        // The options table must exist by now, so the first step applied to an empty database has
        // to create it.
        connection.execute("INSERT OR REPLACE INTO `options` VALUES ('dbVersion', ?)",
                           {std::to_string(version)});
        connection.commit();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        // A failing rollback is ignored, so the caller still receives false and the text of the
        // first error.
        try {
            connection.rollback();
        } catch (...) {
        }
        return false;
    }
}

}  // namespace db
