/*
 * Walks UTF-8 text one code point at a time, with sequenceLength deciding for every walk what is
 * well formed. When it answers 0, isValid gives up, while the other walks step over a single byte,
 * so they always advance and come to an end. Character positions are turned into byte offsets by
 * counting from the start of the text.
 */
#include "utils/Utf8.hpp"

namespace utils {

// pos must lie below s.size(), as the lead byte is read without a check; the loops here test that
// before each call.
std::size_t Utf8::sequenceLength(std::string_view s, std::size_t pos) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(pos);
    if (c < 0x80) return 1;
    std::size_t n;
    // These bounds apply to the second byte only. Raising lo rejects overlong forms, and lowering
    // hi for 0xF4 rejects values above U+10FFFF: E0 80 80 fails because 0x80 is below 0xA0.
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read: a sequence cut off by the end of the text
    // is malformed.
    if (pos + n > s.size()) return 0;
    if (b(pos + 1) < lo || b(pos + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(pos + k) < 0x80 || b(pos + k) > 0xBF) return 0;
    return n;
}

bool Utf8::isValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::size_t Utf8::length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const std::size_t n = sequenceLength(text, i);
        i += n ? n : 1;
    }
    return count;
}

std::size_t Utf8::byteOffset(std::string_view text, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t c = 0; c < chars && i < text.size(); ++c) {
        const std::size_t n = sequenceLength(text, i);
        i += n ? n : 1;
    }
    return i;
}

std::string Utf8::substr(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t from = byteOffset(text, start);
    const std::string_view rest = text.substr(from);
    // count is measured from the start character, hence the offset into rest rather than into
    // text.
    const std::size_t to = count == std::string::npos ? rest.size() : byteOffset(rest, count);
    return std::string(rest.substr(0, to));
}

std::string Utf8::sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            // Three bytes replace one, so the result can outgrow the reserved size: a text ending
            // in the cut-off pair E2 82 gets two replacements, six bytes.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace utils
