/*
 * Decodes a sound held in memory by giving libsndfile file-like callbacks over the bytes, then
 * turns the frames into stereo at the mixer's rate. The samples pass from block to raw in the
 * file's own channel layout, and from raw to out as left and right pairs. Refused input leaves as
 * an AudioError with the label in front.
 */
#include "platform/sound/SoundDecoder.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sound/AudioError.hpp"

namespace platform {

namespace {

struct MemoryFile {
    std::string_view bytes;
    sf_count_t pos = 0;
};

sf_count_t vLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t vSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f->bytes.size());
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? f->pos + offset : size + offset;
    // Kept within 0 and size, so vRead does not start outside the bytes.
    f->pos = std::clamp<sf_count_t>(to, 0, size);
    return f->pos;
}

sf_count_t vRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f->bytes.size());
    // A short count tells libsndfile that the end was reached: with 100 bytes left, a request for
    // 4096 gives 100.
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - f->pos));
    std::memcpy(ptr, f->bytes.data() + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    return n;
}

sf_count_t vWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t vTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

}  // namespace

std::shared_ptr<const SoundData> SoundDecoder::decode(std::string_view bytes, const std::string& label) {
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{vLength, vSeek, vRead, vWrite, vTell};
    SF_INFO info{};
    SNDFILE* snd = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!snd) throw AudioError(label + ": not a sound file that can be read (" + sf_strerror(nullptr) + ")");
    // Closes on each way out, throws included; it is declared after file, so it runs while the
    // callbacks' data still exists.
    struct Closer {
        SNDFILE* s;
        ~Closer() { sf_close(s); }
    } closer{snd};
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1000 || info.samplerate > 192000)
        throw AudioError(label + ": unsupported channel count or sample rate");
    // Checked before reserve(), which takes its size from the header.
    if (info.frames < 0 || static_cast<std::size_t>(info.frames) > kMaxFrames)
        throw AudioError(label + ": sound too long");
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<float> raw;
    raw.reserve(static_cast<std::size_t>(info.frames) * channels);
    std::vector<float> block(4096 * channels);
    while (true) {
        const sf_count_t got = sf_readf_float(snd, block.data(), 4096);
        if (got <= 0) break;
        raw.insert(raw.end(), block.begin(), block.begin() + got * static_cast<sf_count_t>(channels));
        // The decoded count is checked too, as the header may state fewer frames than the data
        // gives.
        if (raw.size() / channels > kMaxFrames) throw AudioError(label + ": sound too long");
    }
    // The loop stops the same way at the end and on an error; this tells them apart.
    if (sf_error(snd) != SF_ERR_NO_ERROR)
        throw AudioError(label + ": damaged sound data (" + sf_strerror(snd) + ")");
    const std::size_t inFrames = raw.size() / channels;
    // Left is the first channel, right the second (or the first again for mono).
    auto at = [&](std::size_t frame, std::size_t side) {
        // Mono reads channel 0 for both sides; with 6 channels only the first two are used.
        return raw[frame * channels + std::min(side, channels - 1)];
    };
    std::vector<float> out;
    if (info.samplerate == SoundData::kRate) {
        out.resize(inFrames * 2);
        for (std::size_t i = 0; i < inFrames; ++i) {
            out[2 * i] = at(i, 0);
            out[2 * i + 1] = at(i, 1);
        }
    } else {
        // Linear interpolation: the sounds are ours and band-limited at synthesis, which is enough.
        const double ratio = static_cast<double>(info.samplerate) / SoundData::kRate;
        const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / ratio);
        out.resize(outFrames * 2);
        for (std::size_t i = 0; i < outFrames; ++i) {
            // At 22050 Hz the ratio is 0.5: output frame 3 reads from 1.5, half of frame 1 and
            // half of frame 2.
            const double src = static_cast<double>(i) * ratio;
            const auto k = static_cast<std::size_t>(src);
            const double f = src - static_cast<double>(k);
            // The last frame has no successor and is blended with itself. An empty sound has no
            // output frames, so inFrames - 1 is not reached.
            const std::size_t k1 = std::min(k + 1, inFrames - 1);
            for (std::size_t s = 0; s < 2; ++s)
                out[2 * i + s] = static_cast<float>(at(k, s) * (1 - f) + at(k1, s) * f);
        }
    }
    return std::make_shared<const SoundData>(std::move(out));
}

}  // namespace platform
