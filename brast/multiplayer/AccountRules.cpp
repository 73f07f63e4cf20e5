/*
 * Decides which characters, lengths and names an account may use. Two range tables define the
 * accepted set, and both the per-character test and the text field pattern are built from them, so
 * a change to a table reaches both. Texts are decoded from UTF-8 one code point at a time,
 * counted, and then held against the length limits and the forbidden names. There is no mutable
 * shared state: the pattern is built once and then just read.
 */
#include "brast/multiplayer/AccountRules.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace brast::multiplayer {

namespace {

using Range = std::pair<std::uint32_t, std::uint32_t>;

// Beyond printable ASCII: the letters and signs of the game's fonts.
constexpr Range kWide[] = {
    {0x00A1, 0x00A1}, {0x00A3, 0x00A3}, {0x00A5, 0x00A9}, {0x00AB, 0x00AC}, {0x00AE, 0x00B7},
    {0x00B9, 0x00B9}, {0x00BB, 0x00FF}, {0x0102, 0x0111}, {0x0118, 0x0121}, {0x0124, 0x0127},
    {0x012E, 0x0135}, {0x0139, 0x013A}, {0x013D, 0x013E}, {0x0141, 0x0144}, {0x0147, 0x0148},
    {0x014A, 0x014B}, {0x0150, 0x0155}, {0x0158, 0x0161}, {0x0164, 0x0165}, {0x016A, 0x0173},
    {0x0178, 0x017F}, {0x018F, 0x018F}, {0x0192, 0x0192}, {0x01B5, 0x01B7}, {0x01C4, 0x01CC},
    {0x01F1, 0x01F5}, {0x01FA, 0x021D}, {0x0259, 0x0259}, {0x027C, 0x027C}, {0x0292, 0x0292},
    {0x02BC, 0x02BC}, {0x02C6, 0x02C6}, {0x0374, 0x0375}, {0x037A, 0x037A}, {0x037E, 0x037E},
    {0x0384, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x03CE}, {0x03D7, 0x03D7},
    {0x03DA, 0x03E1}, {0x0400, 0x045F}, {0x0462, 0x0463}, {0x046A, 0x046B}, {0x0472, 0x0475},
    {0x0490, 0x0493}, {0x049A, 0x049D}, {0x04A2, 0x04A3}, {0x04AA, 0x04AB}, {0x04AD, 0x04AF},
    {0x04B8, 0x04BB}, {0x04C0, 0x04C0}, {0x04D0, 0x04D1}, {0x04D4, 0x04D9}, {0x04E8, 0x04E9},
    {0x04F2, 0x04F3}, {0x0531, 0x0556}, {0x055A, 0x055F}, {0x0561, 0x0586}, {0x0589, 0x058A},
    {0x10A0, 0x10C5}, {0x10D0, 0x10F8}, {0x10FB, 0x10FB}, {0x1680, 0x169C}, {0x1E02, 0x1E03},
    {0x1E0A, 0x1E0B}, {0x1E1E, 0x1E1F}, {0x1E40, 0x1E41}, {0x1E56, 0x1E57}, {0x1E60, 0x1E61},
    {0x1E6A, 0x1E6B}, {0x1E8A, 0x1E8B}, {0x1E9B, 0x1E9B}, {0x1F00, 0x1F15}, {0x1F18, 0x1F1D},
    {0x1F20, 0x1F45}, {0x1F48, 0x1F4D}, {0x1F50, 0x1F57}, {0x1F59, 0x1F59}, {0x1F5B, 0x1F5B},
    {0x1F5D, 0x1F5D}, {0x1F5F, 0x1F7D}, {0x1F80, 0x1FB4}, {0x1FB6, 0x1FC4}, {0x1FC6, 0x1FD3},
    {0x1FD6, 0x1FDB}, {0x1FDD, 0x1FEF}, {0x1FF2, 0x1FF4}, {0x1FF6, 0x1FFE}, {0x2013, 0x2014},
    {0x2016, 0x201A}, {0x201C, 0x201E}, {0x2020, 0x2022}, {0x2026, 0x2026}, {0x2030, 0x2033},
    {0x2039, 0x203A}, {0x2044, 0x2046}, {0x204A, 0x204A}, {0x2070, 0x2070}, {0x2074, 0x2079},
    {0x207F, 0x208E}, {0x20A0, 0x20AC}, {0x2122, 0x2122}, {0x2126, 0x2126}, {0x2190, 0x2195},
    {0x2202, 0x2202}, {0x2206, 0x2206}, {0x220F, 0x220F}, {0x2211, 0x2212}, {0x221A, 0x221A},
    {0x221E, 0x221E}, {0x2229, 0x2229}, {0x222B, 0x222B}, {0x2248, 0x2248}, {0x2260, 0x2261},
    {0x2264, 0x2265}, {0x2320, 0x2321},
};

// Printable ASCII without the double quote, the apostrophe and the backslash.
constexpr std::array<Range, 4> kAscii = {{{0x20, 0x21}, {0x23, 0x26}, {0x28, 0x5B}, {0x5D, 0x7F}}};

// Encodes one code point in one to three bytes, which is enough for the tables, whose highest
// entry is 0x2321. For example 0x20AC becomes E2 82 AC. A code point above 0xFFFF would need a
// fourth byte, so extending the tables that far means extending this too.
std::string utf8(std::uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// One code point of well-formed UTF-8 at `i` (advanced past it), or none.
std::optional<std::uint32_t> next(std::string_view s, std::size_t& i) {
    // The cast matters where char is signed: a byte such as 0xE2 would otherwise turn negative and
    // fail the comparisons below.
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t c = 0;
    if (b < 0x80) {
        c = b;
    } else if ((b & 0xE0) == 0xC0) {
        // The lead byte tells how many continuation bytes follow, and its remaining low bits start
        // the value.
        extra = 1, c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, c = b & 0x07;
    } else {
        return std::nullopt;
    }
    // The last byte needed is at i + extra, so a sequence cut off by the end of the text is
    // refused before anything past it is read.
    if (i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((cb & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 starts as 3, then becomes (3 << 6) | 0x29 =
        // 0xE9.
        c = (c << 6) | (cb & 0x3F);
    }
    // Overlong forms are not well-formed.
    if ((extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000))
        return std::nullopt;
    // The index moves only on success; callers must stop on an empty result, or they would read
    // the same byte again forever.
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

}  // namespace

bool AccountRules::acceptedChar(std::uint32_t c) {
    for (const auto& [lo, hi] : kAscii)
        if (c >= lo && c <= hi) return true;
    // Both tables are scanned linearly with inclusive bounds, so a single character is written as
    // a range with equal ends.
    for (const auto& [lo, hi] : kWide)
        if (c >= lo && c <= hi) return true;
    return false;
}

const std::string& AccountRules::restrictPattern() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::string pattern = [] {
        std::string p;
        auto one = [&p](std::uint32_t c) {
            // These three have a meaning of their own in a restrict pattern: the escape sign, the
            // range sign and the negation sign. An escape makes them count as plain characters,
            // also when they are the end of a range.
            if (c == '\\' || c == '-' || c == '^') p += '\\';
            p += utf8(c);
        };
        auto range = [&](const Range& r) {
            one(r.first);
            if (r.second != r.first) {
                p += '-';
                one(r.second);
            }
        };
        for (const auto& r : kAscii) range(r);
        for (const auto& r : kWide) range(r);
        return p;
    }();
    return pattern;
}

std::optional<std::size_t> AccountRules::acceptedLength(std::string_view text) {
    std::size_t units = 0;
    // An empty text gives 0, not an empty result, so the minimum length has to be checked by the
    // caller. One malformed or refused character voids the whole count.
    for (std::size_t i = 0; i < text.size();) {
        auto c = next(text, i);
        if (!c || !acceptedChar(*c)) return std::nullopt;
        ++units;
    }
    return units;
}

bool AccountRules::forbiddenName(std::string_view name) {
    std::string lower(name);
    // Going through unsigned char is required, because tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole name must match: "NULL" is forbidden, "nullify" is not.
    return lower == "null" || lower == "fuck" || lower == "quorl";
}

AccountRules::Refusal AccountRules::check(std::string_view name, std::string_view password) {
    const auto n = acceptedLength(name);
    const auto p = acceptedLength(password);
    // A length is judged on what a player could type: a text with a refused character counts as long
    // as its bytes say, so it is refused for its characters only when its length fits.
    const std::size_t nameUnits = n ? *n : name.size();
    // For instance a password of seven letters and a quote has 8 bytes, so it passes the length
    // test and ends as BadCharacter; with six letters and a quote it is PasswordLength.
    const std::size_t pwdUnits = p ? *p : password.size();
    if (nameUnits < MIN_NAME || nameUnits > MAX_NAME) return Refusal::NameLength;
    if (pwdUnits < MIN_PASSWORD || pwdUnits > MAX_PASSWORD) return Refusal::PasswordLength;
    // Tested before the characters, so a forbidden name is reported even when the password holds a
    // refused character.
    if (forbiddenName(name)) return Refusal::NameUnacceptable;
    if (!n || !p) return Refusal::BadCharacter;
    return Refusal::None;
}

bool AccountRules::validName(std::string_view name) {
    const auto n = acceptedLength(name);
    // The count must exist before it is read. Unlike check, this looks at the name alone, so it
    // suits places where no password is at hand.
    return n && *n >= MIN_NAME && *n <= MAX_NAME && !forbiddenName(name);
}

bool AccountRules::validPassword(std::string_view password) {
    const auto p = acceptedLength(password);
    return p && *p >= MIN_PASSWORD && *p <= MAX_PASSWORD;
}

}  // namespace brast::multiplayer
