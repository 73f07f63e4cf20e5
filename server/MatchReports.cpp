/*
 * Checks the two compressed texts a side reports, cheapest test first: size and alphabet, then
 * unpacking under a limit, then the structure of the plain text. A returned text names the fault;
 * nullopt means accepted, which includes an empty report.
 */
#include "server/MatchReports.hpp"

#include "brast/rules/MonsterKindTable.hpp"
#include "utils/ToolsFP11.hpp"

#include <algorithm>

namespace server {

// Looks at the alphabet only, not at the length or the place of '='.
bool MatchReports::isBase64(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
    });
}

std::optional<std::string> MatchReports::monstersFault(const std::string& compressed) {
    if (compressed.empty()) return std::nullopt;
    if (compressed.size() > MAX_MONSTERS_TEXT || !isBase64(compressed))
        return "monsters: not a compressed text";
    std::string plain;
    try {
        plain = utils::ToolsFP11::uncompressStringFromString64(compressed, "deflate", MAX_MONSTERS * 64);
    } catch (const std::exception&) {
        return "monsters: cannot be read";
    }
    if (plain.empty()) return std::nullopt;
    std::size_t count = 0, start = 0;
    // The last item leaves through the break. A trailing comma makes start equal to the size, so
    // one more, empty item is still looked up as a kind.
    while (start <= plain.size()) {
        std::size_t comma = plain.find(',', start);
        std::string item =
            plain.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (++count > MAX_MONSTERS) return "monsters: too many";
        // Only the part before '$' names the kind; without a '$' find gives npos and the whole
        // item is taken.
        std::string kind = item.substr(0, item.find('$'));
        if (!brast::rules::MonsterKindTable::values(kind)) return "monsters: unknown kind";
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return std::nullopt;
}

std::optional<std::string> MatchReports::waveRecordFault(const std::string& compressed) {
    if (compressed.empty()) return std::nullopt;
    if (compressed.size() > MAX_WAVE_RECORD_TEXT || !isBase64(compressed))
        return "wave record: not a compressed text";
    std::string plain;
    try {
        plain = utils::ToolsFP11::uncompressStringFromString64(compressed, "deflate", MAX_WAVE_RECORD_PLAIN);
    } catch (const std::exception&) {
        return "wave record: cannot be read";
    }
    // The game state, "µ", the replay.
    const std::string mark = "\xC2\xB5";
    // Exactly one mark must be there; the second search starts after both bytes of the first.
    auto at = plain.find(mark);
    if (at == std::string::npos || plain.find(mark, at + mark.size()) != std::string::npos)
        return "wave record: not a game state and a replay";
    return std::nullopt;
}

}  // namespace server
