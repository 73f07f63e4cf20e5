// ctest-label: fuzz
// UTF-8 measures over any bytes: a malformed byte counts as one character, sanitizing gives valid text of
// the same length and leaves valid text as it is, and cutting by characters puts the pieces back whole.
#include <algorithm>
#include <string>

#include "tests/fuzz/FuzzCheck.hpp"
#include "utils/Utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using utils::Utf8;
    const std::string_view text = fuzz::text(data, size);
    const bool valid = Utf8::isValid(text);
    const std::size_t length = Utf8::length(text);
    fuzz::check(length <= text.size(), "more characters than bytes");
    fuzz::check(Utf8::byteOffset(text, length) == text.size(), "the last character does not end the text");
    fuzz::check(Utf8::byteOffset(text, length + 7) == text.size(), "an offset past the end is not clamped");

    const std::string clean = Utf8::sanitize(text);
    fuzz::check(Utf8::isValid(clean), "sanitized text is not valid");
    fuzz::check(Utf8::length(clean) == length, "sanitizing changes the length");
    fuzz::check(!valid || clean == text, "sanitizing changes valid text");
    fuzz::check(Utf8::sanitize(clean) == clean, "sanitizing twice changes the text");

    // Cuts at a few character positions, the ends included.
    std::size_t prev = 0;
    for (std::size_t k :
         {std::size_t{0}, length / 3, length / 2, length - std::min<std::size_t>(length, 1), length}) {
        const std::size_t at = Utf8::byteOffset(text, k);
        fuzz::check(at <= text.size(), "an offset lies past the end");
        if (k >= prev) fuzz::check(at >= Utf8::byteOffset(text, prev), "offsets go backwards");
        prev = k;
        const std::string head = Utf8::substr(text, 0, k), tail = Utf8::substr(text, k);
        fuzz::check(head + tail == text, "cutting by characters loses bytes");
        fuzz::check(Utf8::length(head) == k, "a head has the wrong length");
        fuzz::check(Utf8::length(tail) == length - k, "a tail has the wrong length");
        fuzz::check(Utf8::substr(text, k, 2).size() <= text.size() - at, "a piece runs past the end");
        if (valid) fuzz::check(Utf8::isValid(head) && Utf8::isValid(tail), "a cut splits a character");
    }
    return 0;
}
