// ctest-label: fuzz
// Fuzzed bytes handed to every decompressor (raw DEFLATE, zlib, LZMA) with a cap: each one refuses with a
// CompressionError or gives at most the cap, and what it gives compresses and decompresses back the same.
#include <string>

#include "tests/fuzz/FuzzCheck.hpp"
#include "utils/Compression.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using utils::Compression;
    constexpr std::size_t kCap = 1u << 20;
    const utils::ByteArray bytes(data, data + size);
    for (const char* algorithm : {"deflate", "zlib", "lzma"}) {
        utils::ByteArray out;
        try {
            out = Compression::uncompress(bytes, algorithm, kCap);
        } catch (const utils::CompressionError&) {
            continue;
        }
        fuzz::check(out.size() <= kCap, "data inflates past the cap");
        const auto again = Compression::uncompress(Compression::compress(out, algorithm), algorithm, kCap);
        fuzz::check(again == out, (std::string(algorithm) + " does not round-trip").c_str());
    }
    // A cap smaller than the data is honoured too.
    try {
        const auto out = Compression::zlibUncompress(bytes, 16);
        fuzz::check(out.size() <= 16, "zlib data inflates past a small cap");
    } catch (const utils::CompressionError&) {
    }
    return 0;
}
