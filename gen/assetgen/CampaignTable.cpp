/*
 * Reads the campaign's wave table and compares maps with it. The parser strips comments, splits
 * each line into four whole numbers and stores an Entry under the map number, stopping at the
 * first fault. Each entry keeps its line number, so that a later complaint about a map can point
 * back to the table row it breaks.
 */
#include "gen/assetgen/CampaignTable.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tools::assetgen {

namespace {

[[noreturn]] void fail(const std::string& file, int line, const std::string& msg) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + msg);
}

// Digits only, so signs are refused while leading zeros pass: 007 gives 7. The limit of six digits
// keeps std::stoi from overflowing. The range is tested after out is written, so out counts only
// when the result is true.
bool wholeNumber(const std::string& s, int min, int max, int& out) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoi(s);
    return out >= min && out <= max;
}

}  // namespace

CampaignTable CampaignTable::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path);
}

CampaignTable CampaignTable::parse(const std::string& text, const std::string& fileName) {
    CampaignTable t;
    t.file_ = fileName;
    std::istringstream in(text);
    std::string raw;
    std::set<int> positions;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        // Lines are counted before comments and blank lines are dropped, so the numbers in
        // messages match the file.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> tok;
        for (std::string w; words >> w;) tok.push_back(w);
        if (tok.empty()) continue;
        Entry e;
        e.line = n;
        int number = 0;
        if (tok.size() != 4 || !wholeNumber(tok[0], 0, 999, e.position) ||
            !wholeNumber(tok[1], 1, 9999, number) || !wholeNumber(tok[2], 1, 500, e.waves) ||
            !wholeNumber(tok[3], 1, 500, e.wavesHardcore))
            fail(fileName, n, "write POSITION NUMBER WAVES WAVES_HARDCORE (whole numbers, waves from 1)");
        if (e.waves > e.wavesHardcore)
            fail(fileName, n,
                 "map " + tok[1] + " plays " + tok[2] + " waves in normal, more than its " + tok[3] +
                     " in hardcore");
        if (!positions.insert(e.position).second) fail(fileName, n, "position " + tok[0] + " is given twice");
        if (!t.byNumber_.emplace(number, e).second) fail(fileName, n, "map " + tok[1] + " is given twice");
    }
    return t;
}

void CampaignTable::check(const MapDef& map) const {
    auto it = byNumber_.find(map.number);
    if (it == byNumber_.end()) return;
    const Entry& e = it->second;
    const std::string rule = "map " + std::to_string(map.number) + " plays " + std::to_string(e.waves) +
                             " waves in normal and " + std::to_string(e.wavesHardcore) + " in hardcore (" +
                             file_ + ":" + std::to_string(e.line) + ")";
    for (const auto& s : map.starts) {
        if (s.waves.empty())
            throw std::runtime_error(map.file + ": a campaign map gives the waves of every start: " + rule);
        // The count must be exact: for a row with 20 normal and 30 hardcore waves every start
        // holds 30, and 20 is refused as well as 31.
        if (static_cast<int>(s.waves.size()) != e.wavesHardcore)
            fail(map.file, s.line,
                 "the start (" + std::to_string(s.column) + ", " + std::to_string(s.row) + ") holds " +
                     std::to_string(s.waves.size()) + " waves, but " + rule);
    }
}

}  // namespace tools::assetgen
