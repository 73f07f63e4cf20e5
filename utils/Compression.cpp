/*
 * Compresses and decompresses whole buffers in memory with zlib and liblzma. Raw deflate and zlib
 * share one pair of helpers and differ only in the window setting, while LZMA has its own pair of
 * functions; compress and uncompress pick among them by name. Decompression grows its output chunk
 * by chunk and measures it against the cap after each step. Failures surface as CompressionError,
 * and the decoders release the library's stream state before they throw for bad data.
 */
#include "utils/Compression.hpp"

#include <lzma.h>
#include <zlib.h>

#include <climits>

namespace utils {

namespace {

// The output grows by this much per library call, so it is also the most that decompression can
// overshoot a cap before noticing.
constexpr std::size_t CHUNK = 64 * 1024;

// windowBits: -15 raw deflate, 15 zlib.
ByteArray zCompress(const ByteArray& data, int windowBits) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw CompressionError("Compression: cannot start the compressor");
    ByteArray out;
    std::size_t offset = 0;
    int ret = Z_OK;
    do {
        const std::size_t left = data.size() - offset;
        // zlib counts its input in a uInt, so larger data is fed in slices of at most UINT_MAX / 2
        // bytes.
        const uInt take = static_cast<uInt>(left > UINT_MAX / 2 ? UINT_MAX / 2 : left);
        zs.next_in = const_cast<Bytef*>(data.data() + offset);
        zs.avail_in = take;
        offset += take;
        // Z_FINISH goes with the last slice only. Empty input reaches it at once and still
        // produces a complete, empty stream.
        const int flush = offset >= data.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            const std::size_t old = out.size();
            out.resize(old + CHUNK);
            // Set again on every turn, because the resize may have moved the buffer.
            zs.next_out = out.data() + old;
            zs.avail_out = CHUNK;
            ret = deflate(&zs, flush);
            // Cuts off the unused tail: with 1000 bytes left over, the chunk keeps 65536 - 1000 =
            // 64536.
            out.resize(old + CHUNK - zs.avail_out);
        } while (zs.avail_out == 0);
    } while (ret != Z_STREAM_END);
    deflateEnd(&zs);
    return out;
}

ByteArray zUncompress(const ByteArray& data, int windowBits, std::size_t cap, const char* what) {
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK)
        throw CompressionError("Compression: cannot start the decompressor");
    ByteArray out;
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    // avail_in cannot hold a larger size, and unlike zCompress this function hands over its input
    // in one piece.
    if (data.size() > UINT_MAX) {
        inflateEnd(&zs);
        throw CompressionError(std::string(what) + ": input too large");
    }
    int ret = Z_OK;
    while (true) {
        const std::size_t old = out.size();
        out.resize(old + CHUNK);
        zs.next_out = out.data() + old;
        zs.avail_out = CHUNK;
        ret = inflate(&zs, Z_NO_FLUSH);
        out.resize(old + CHUNK - zs.avail_out);
        // Tested before the end of the stream, so data that finishes within this chunk but past
        // the cap is refused too. Output of exactly cap bytes passes.
        if (out.size() > cap) {
            inflateEnd(&zs);
            throw CompressionError(std::string(what) + ": data inflates past the cap of " +
                                   std::to_string(cap) + " bytes");
        }
        if (ret == Z_STREAM_END) break;
        // Running out of input first shows as Z_OK; the next call can make no progress and returns
        // Z_BUF_ERROR, which ends the loop for truncated data.
        if (ret == Z_BUF_ERROR && zs.avail_in == 0) {
            inflateEnd(&zs);
            throw CompressionError(std::string(what) + ": data is truncated");
        }
        if (ret != Z_OK) {
            // zlib leaves msg null for some results, such as a stream that asks for a preset
            // dictionary.
            const std::string msg = zs.msg ? zs.msg : "malformed data";
            inflateEnd(&zs);
            throw CompressionError(std::string(what) + ": " + msg);
        }
    }
    // The input must be exactly one stream; whatever zlib left unread counts as an error.
    const bool trailing = zs.avail_in != 0;
    inflateEnd(&zs);
    if (trailing) throw CompressionError(std::string(what) + ": unexpected bytes after the end of the data");
    return out;
}

}  // namespace

ByteArray Compression::deflateRaw(const ByteArray& data) {
    return zCompress(data, -15);
}
ByteArray Compression::inflateRaw(const ByteArray& data, std::size_t cap) {
    return zUncompress(data, -15, cap, "deflate");
}
ByteArray Compression::zlibCompress(const ByteArray& data) {
    return zCompress(data, 15);
}
ByteArray Compression::zlibUncompress(const ByteArray& data, std::size_t cap) {
    return zUncompress(data, 15, cap, "zlib");
}

ByteArray Compression::lzmaCompress(const ByteArray& data) {
    // Sized for the worst case, since the encoder works in a single call and cannot ask for more
    // room; pos then tells how much was written.
    ByteArray out(lzma_stream_buffer_bound(data.size()));
    std::size_t pos = 0;
    if (lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr, data.data(), data.size(), out.data(), &pos,
                                out.size()) != LZMA_OK)
        throw CompressionError("lzma: cannot compress");
    out.resize(pos);
    return out;
}

ByteArray Compression::lzmaUncompress(const ByteArray& data, std::size_t cap) {
    lzma_stream strm = LZMA_STREAM_INIT;
    // The 256 MiB limit the decoder's own working memory; the size of the output is governed by
    // cap.
    if (lzma_stream_decoder(&strm, 256u * 1024u * 1024u, 0) != LZMA_OK)
        throw CompressionError("lzma: cannot start the decompressor");
    strm.next_in = data.data();
    strm.avail_in = data.size();
    ByteArray out;
    lzma_ret ret = LZMA_OK;
    while (true) {
        const std::size_t old = out.size();
        out.resize(old + CHUNK);
        strm.next_out = out.data() + old;
        strm.avail_out = CHUNK;
        // liblzma tolerates one call without progress and reports LZMA_BUF_ERROR on the next, so
        // truncated input cannot keep this loop running.
        ret = lzma_code(&strm, strm.avail_in == 0 ? LZMA_FINISH : LZMA_RUN);
        out.resize(old + CHUNK - strm.avail_out);
        if (out.size() > cap) {
            lzma_end(&strm);
            throw CompressionError("lzma: data inflates past the cap of " + std::to_string(cap) + " bytes");
        }
        if (ret == LZMA_STREAM_END) break;
        if (ret != LZMA_OK) {
            lzma_end(&strm);
            throw CompressionError(ret == LZMA_BUF_ERROR ? "lzma: data is truncated"
                                                         : "lzma: malformed data");
        }
    }
    lzma_end(&strm);
    return out;
}

ByteArray Compression::compress(const ByteArray& data, const std::string& algorithm) {
    if (algorithm == "deflate") return deflateRaw(data);
    if (algorithm == "zlib") return zlibCompress(data);
    if (algorithm == "lzma") return lzmaCompress(data);
    throw CompressionError("Compression: unknown algorithm \"" + algorithm + "\"");
}

// Names match exactly, in lower case. A format added here also has to be added to compress, or its
// data cannot make the round trip.
ByteArray Compression::uncompress(const ByteArray& data, const std::string& algorithm, std::size_t cap) {
    if (algorithm == "deflate") return inflateRaw(data, cap);
    if (algorithm == "zlib") return zlibUncompress(data, cap);
    if (algorithm == "lzma") return lzmaUncompress(data, cap);
    throw CompressionError("Compression: unknown algorithm \"" + algorithm + "\"");
}

}  // namespace utils
