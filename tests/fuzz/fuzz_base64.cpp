// ctest-label: fuzz
// Base64: fuzzed text is decoded (refused with a Base64Error or decoded so that encoding and decoding
// again gives the same bytes), and the fuzzed bytes round-trip through encode and decode.
#include "tests/fuzz/FuzzCheck.hpp"
#include "utils/Base64.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using utils::Base64;
    const std::string_view text = fuzz::text(data, size);
    try {
        const auto decoded = Base64::decode(text);
        std::size_t letters = 0;
        for (char c : text)
            if (c != '\n' && c != '\r' && c != ' ' && c != '\t') ++letters;
        fuzz::check(
            letters % 4 == 0 && decoded.size() <= letters / 4 * 3 && decoded.size() + 2 >= letters / 4 * 3,
            "decoded size does not match the text");
        const std::string again = Base64::encode(decoded);
        fuzz::check(again.size() == letters, "re-encoding changes the length");
        fuzz::check(Base64::decode(again) == decoded, "decoded bytes do not round-trip");
    } catch (const utils::Base64Error&) {
    }
    const utils::ByteArray bytes(data, data + size);
    const std::string encoded = Base64::encode(bytes);
    fuzz::check(encoded == Base64::encode(text), "the two encoders disagree");
    fuzz::check(encoded.size() == (size + 2) / 3 * 4, "encoded length is wrong");
    fuzz::check(Base64::decode(encoded) == bytes, "bytes do not round-trip");
    return 0;
}
