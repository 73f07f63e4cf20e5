/*
 * Converts between bytes and Base64 text. Both encode overloads share one template that turns
 * three bytes into four characters, while decode strips whitespace, then checks and unpacks four
 * characters at a time. The lookup table for decoding is built at compile time from the same
 * alphabet that encoding indexes, so the two directions cannot drift apart.
 */
#include "utils/Base64.hpp"

#include <array>

namespace utils {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> makeTable() {
    std::array<int, 256> t{};
    // -1 marks a byte outside the alphabet; 0 would not do, since it is the value of 'A'.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(ALPHABET[i])] = i;
    return t;
}
constexpr std::array<int, 256> TABLE = makeTable();

template <class It>
std::string encodeRange(It begin, std::size_t n) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((n + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        // The casts to unsigned char keep bytes of 128 and above from sign-extending over their
        // neighbours when the input is plain char.
        const unsigned v = (static_cast<unsigned char>(begin[i]) << 16) |
                           (static_cast<unsigned char>(begin[i + 1]) << 8) |
                           static_cast<unsigned char>(begin[i + 2]);
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += ALPHABET[v & 63];
    }
    if (n - i == 1) {
        const unsigned v = static_cast<unsigned char>(begin[i]) << 16;
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += "==";
    } else if (n - i == 2) {
        const unsigned v =
            (static_cast<unsigned char>(begin[i]) << 16) | (static_cast<unsigned char>(begin[i + 1]) << 8);
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

}  // namespace

std::string Base64::encode(const ByteArray& bytes) {
    return encodeRange(bytes.data(), bytes.size());
}
std::string Base64::encode(std::string_view bytes) {
    return encodeRange(bytes.data(), bytes.size());
}

ByteArray Base64::decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean += c;
    if (clean.size() % 4 != 0) throw Base64Error("Base64: length is not a multiple of 4");
    ByteArray out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int pad = 0;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            if (c == '=') {
                // Padding may only fill the third and fourth places of the last group, so at least
                // two characters carry data.
                if (!last || k < 2) throw Base64Error("Base64: misplaced padding");
                ++pad;
                // Shifting in six zero bits keeps the data at its usual place: "TQ==" gives T = 19
                // and Q = 16, and v >> 16 is then 77, the letter M.
                v <<= 6;
                continue;
            }
            if (pad) throw Base64Error("Base64: data after padding");
            const int d = TABLE[static_cast<unsigned char>(c)];
            if (d < 0) throw Base64Error("Base64: invalid character");
            v = (v << 6) | static_cast<unsigned>(d);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        // Each padding character stands for one byte fewer in the output.
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

}  // namespace utils
