/*
 * Turns a wave text into a list of entries, or throws at the first fault. parse checks the overall
 * size, cuts the text at commas and each piece at dollar signs, then checks kind, level and
 * distance in that order. Nothing is returned for a partly valid text.
 */
#include "brast/lvld/MultiWaveText.hpp"

#include <algorithm>
#include <stdexcept>

namespace brast::lvld {

namespace {

// The pieces are views into s, so s must outlive them. Empty pieces are kept: "a,,b" gives three,
// and an empty text gives one.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return out;
}

[[noreturn]] void refuse(std::size_t entry, const std::string& why) {
    throw std::invalid_argument("MultiWaveText::parse entry " + std::to_string(entry) + ": " + why);
}

// A field made of its letter and a bounded decimal number.
int numberField(std::string_view field, char letter, int max, std::size_t entry, const char* what) {
    if (field.empty() || field.front() != letter)
        refuse(entry, std::string("the ") + what + " field must start with '" + letter + "'");
    const std::string_view digits = field.substr(1);
    // Six digits at most keep the sum below within 999999, so it cannot overflow an int before the
    // comparison with max. Signs and spaces are refused, leading zeros are accepted: "l007" gives
    // 7.
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        refuse(entry, std::string("the ") + what + " is not a number");
    int v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    if (v > max)
        refuse(entry,
               std::string("the ") + what + " " + std::to_string(v) + " is above " + std::to_string(max));
    return v;
}

}  // namespace

std::vector<MultiWaveText::Entry> MultiWaveText::parse(std::string_view text,
                                                       const std::vector<std::string>& allowedKinds) {
    // The length is checked before splitting, which bounds the work and memory spent on a long
    // text.
    if (text.size() > MAX_TEXT_LENGTH)
        throw std::invalid_argument("MultiWaveText::parse the text is longer than " +
                                    std::to_string(MAX_TEXT_LENGTH) + " characters");
    if (text.empty()) throw std::invalid_argument("MultiWaveText::parse the text holds no monster");
    const auto entries = split(text, ',');
    if (entries.size() > MAX_ENTRIES)
        throw std::invalid_argument("MultiWaveText::parse more than " + std::to_string(MAX_ENTRIES) +
                                    " monsters");
    std::vector<Entry> out;
    out.reserve(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto fields = split(entries[k], '$');
        // A trailing comma leaves an empty last entry, which has one field and is refused here.
        // Entry numbers in messages count from 0.
        if (fields.size() != 3) refuse(k, "expected 3 fields, found " + std::to_string(fields.size()));
        const std::string kind(fields[0]);
        if (std::find(allowedKinds.begin(), allowedKinds.end(), kind) == allowedKinds.end())
            refuse(k, "unknown monster kind \"" + kind.substr(0, 32) + "\"");
        Entry e;
        e.kind = kind;
        e.levelSteps = numberField(fields[1], 'l', MAX_LEVEL_STEPS, k, "level");
        e.distance = numberField(fields[2], 'd', MAX_DISTANCE, k, "distance");
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace brast::lvld
