// ctest-label: fuzz
// Any bytes compress and decompress back the same with every format; the cap is exact, and data cut
// short is refused rather than read as something else.
#include <string>

#include "tests/fuzz/FuzzCheck.hpp"
#include "utils/Compression.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using utils::Compression;
    const utils::ByteArray bytes(data, data + size);
    for (const char* algorithm : {"deflate", "zlib", "lzma"}) {
        const auto packed = Compression::compress(bytes, algorithm);
        fuzz::check(Compression::uncompress(packed, algorithm) == bytes,
                    (std::string(algorithm) + " does not round-trip").c_str());
        // Exactly the size as cap is enough; one byte less is refused.
        fuzz::check(Compression::uncompress(packed, algorithm, bytes.size()) == bytes,
                    "a cap of the exact size is refused");
        if (!bytes.empty()) {
            bool refused = false;
            try {
                (void)Compression::uncompress(packed, algorithm, bytes.size() - 1);
            } catch (const utils::CompressionError&) {
                refused = true;
            }
            fuzz::check(refused, "data larger than the cap is accepted");
        }
        // Cut short, the data is refused rather than read as less.
        if (packed.size() > 1) {
            const utils::ByteArray cut(packed.begin(), packed.end() - 1);
            try {
                fuzz::check(Compression::uncompress(cut, algorithm) == bytes,
                            "truncated data decompresses to something else");
            } catch (const utils::CompressionError&) {
            }
        }
    }
    return 0;
}
