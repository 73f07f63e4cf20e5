/*
 * Makes the sound packages named in an XML configuration, without any audio files as input. For
 * each library and quality, writeAll has every sound rendered by SoundSynth, encodes it to OGG
 * Vorbis in memory, and packs the results behind a manifest in the package container. libsndfile
 * writes through callbacks into a Buffer, and the finished stream then gets a serial number
 * derived from the sound id, so that repeated runs agree. Packages are rewritten on each run, and
 * a fault stops the run with the earlier packages already in place.
 */
#include "gen/assetgen/SoundPackageWriter.hpp"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <stdexcept>
#include <vector>

#include "gen/assetgen/PackageWriter.hpp"
#include "gen/assetgen/SoundSynth.hpp"
#include "platform/assets/PackageFormat.hpp"
#include "platform/assets/PackageNames.hpp"

namespace tools::assetgen {

namespace {

// A file in memory for libsndfile, which gets a pointer to it with every callback. pos is the
// shared read and write offset and stays between 0 and the size.
struct Buffer {
    std::string bytes;
    sf_count_t pos = 0;
};

sf_count_t bLength(void* u) {
    return static_cast<sf_count_t>(static_cast<Buffer*>(u)->bytes.size());
}
// The target is clamped to the buffer: with 100 bytes, -10 from the end gives 90 and an absolute
// 150 gives 100. A seek therefore cannot leave a gap that a later write would have to fill.
sf_count_t bSeek(sf_count_t off, int whence, void* u) {
    auto* b = static_cast<Buffer*>(u);
    const auto size = static_cast<sf_count_t>(b->bytes.size());
    b->pos = std::clamp<sf_count_t>(whence == SEEK_SET   ? off
                                    : whence == SEEK_CUR ? b->pos + off
                                                         : size + off,
                                    0, size);
    return b->pos;
}
// Returns fewer bytes than asked near the end and 0 at the end, which is how libsndfile notices
// it.
sf_count_t bRead(void* ptr, sf_count_t n, void* u) {
    auto* b = static_cast<Buffer*>(u);
    const sf_count_t got =
        std::max<sf_count_t>(0, std::min(n, static_cast<sf_count_t>(b->bytes.size()) - b->pos));
    std::memcpy(ptr, b->bytes.data() + b->pos, static_cast<std::size_t>(got));
    b->pos += got;
    return got;
}
// Overwrites from pos and grows the buffer only by what is missing: 5 bytes written at 8 into a
// buffer of 10 make it 13 long.
sf_count_t bWrite(const void* ptr, sf_count_t n, void* u) {
    auto* b = static_cast<Buffer*>(u);
    const auto at = static_cast<std::size_t>(b->pos);
    if (b->bytes.size() < at + static_cast<std::size_t>(n)) b->bytes.resize(at + static_cast<std::size_t>(n));
    std::memcpy(b->bytes.data() + at, ptr, static_cast<std::size_t>(n));
    b->pos += n;
    return n;
}
sf_count_t bTell(void* u) {
    return static_cast<Buffer*>(u)->pos;
}

// The package container (PackageFormat.hpp) with its manifest and the given files, in that order.
std::string container(const std::string& package, const std::string& manifest,
                      const std::vector<std::pair<std::string, std::string>>& files) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    std::string payload = manifest;
    list.push_back({{"name", std::string(platform::package::kManifestFile)},
                    {"offset", 0},
                    {"size", manifest.size()},
                    {"sha256", PackageWriter::sha256Hex(manifest)}});
    // The offset is the payload length before the file is appended, so the order of these two
    // steps matters. After a manifest of 500 bytes, a first file of 300 starts at 500 and the next
    // at 800.
    for (const auto& [name, bytes] : files) {
        list.push_back({{"name", name},
                        {"offset", payload.size()},
                        {"size", bytes.size()},
                        {"sha256", PackageWriter::sha256Hex(bytes)}});
        payload += bytes;
    }
    // Sounds do not depend on a width; the reference width just fills the field that the container
    // format has.
    const std::string index = nlohmann::ordered_json{
        {"package", package},
        {"width", platform::package::kReferenceWidth},
        {"files", list}}.dump();
    return std::string(platform::package::kMagicLine) + std::string(platform::package::kIndexTag) +
           std::to_string(index.size()) + " " + PackageWriter::sha256Hex(index) + "\n" + index + payload;
}

// libsndfile gives each Ogg stream a random serial number; every page of ours gets a fixed one instead
// (with its checksum made again), so that the same sources always give the same package bytes.
void fixOggSerial(std::string& ogg, std::uint32_t serial) {
    // Table for the checksum of Ogg pages: polynomial 0x04c11db7, highest bit first, starting from
    // 0 with no final inversion. The CRC-32 of zlib works in reflected order and cannot stand in
    // for it. The table is built once, on the first call.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::size_t at = 0;
    // Walks from page to page. A page has 27 fixed bytes, the last of them the number of segments,
    // then one length byte per segment, then the body. Segments of 255, 255 and 40 bytes give 27 +
    // 3 + 550 = 580. The walk stops at the first bytes that do not form a whole page.
    while (at + 27 <= ogg.size() && ogg.compare(at, 4, "OggS") == 0) {
        const auto segments = static_cast<unsigned char>(ogg[at + 26]);
        if (at + 27 + segments > ogg.size()) break;
        std::size_t length = 27 + segments;
        for (std::size_t k = 0; k < segments; ++k) length += static_cast<unsigned char>(ogg[at + 27 + k]);
        if (at + length > ogg.size()) break;
        // The serial lies in bytes 14 to 17 and the checksum in 22 to 25, both lowest byte first.
        // The checksum covers the entire page with its own field set to zero, so the field is
        // cleared and the new serial stored before the sum is taken.
        for (int b = 0; b < 4; ++b) {
            ogg[at + 14 + static_cast<std::size_t>(b)] = static_cast<char>((serial >> (8 * b)) & 0xFF);
            ogg[at + 22 + static_cast<std::size_t>(b)] = 0;
        }
        std::uint32_t crc = 0;
        for (std::size_t k = 0; k < length; ++k)
            crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<unsigned char>(ogg[at + k])) & 0xFF];
        for (int b = 0; b < 4; ++b)
            ogg[at + 22 + static_cast<std::size_t>(b)] = static_cast<char>((crc >> (8 * b)) & 0xFF);
        at += length;
    }
}

}  // namespace

std::string SoundPackageWriter::encodeOgg(const std::string& soundId, const Quality& q) {
    const std::vector<float> samples = SoundSynth::render(soundId, q.rate);
    if (samples.empty()) throw std::runtime_error("sound " + soundId + ": the synthesiser made no samples");
    Buffer out;
    // Filled by position: length, seek, read, write, tell. io and out must both live until
    // sf_close.
    SF_VIRTUAL_IO io{bLength, bSeek, bRead, bWrite, bTell};
    SF_INFO info{};
    info.samplerate = q.rate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* snd = sf_open_virtual(&io, SFM_WRITE, &info, &out);
    if (!snd)
        throw std::runtime_error(std::string("libsndfile cannot write OGG Vorbis: ") + sf_strerror(nullptr));
    // The quality has to be set before the first samples are written, since the encoder is
    // configured by then.
    double vbr = q.vbr;
    sf_command(snd, SFC_SET_VBR_ENCODING_QUALITY, &vbr, sizeof vbr);
    const sf_count_t n = static_cast<sf_count_t>(samples.size());
    // This call counts frames, not samples; with one channel the two are the same, so n serves for
    // both.
    const sf_count_t wrote = sf_writef_float(snd, samples.data(), n);
    // Closing writes the remaining pages into the buffer and frees the handle. It must come before
    // the serial is fixed, and before the throw, which would otherwise leak the handle.
    sf_close(snd);
    if (wrote != n) throw std::runtime_error("sound " + soundId + ": encoding stopped early");
    // FNV-1a hash of the id: the same sound keeps its serial from run to run and in both
    // qualities.
    std::uint32_t serial = 2166136261u;
    for (unsigned char c : soundId) serial = (serial ^ c) * 16777619u;
    fixOggSerial(out.bytes, serial);
    return out.bytes;
}

int SoundPackageWriter::writeAll(const std::filesystem::path& configFile,
                                 const std::filesystem::path& outDir) {
    pugi::xml_document doc;
    const auto parsed = doc.load_file(configFile.c_str());
    if (!parsed) throw std::runtime_error(configFile.string() + ": " + parsed.description());
    const pugi::xml_node files = doc.child("sounds").child("files");
    if (!files) throw std::runtime_error(configFile.string() + ": no sounds/files element");
    std::filesystem::create_directories(outDir);
    int written = 0;
    for (pugi::xml_node lib = files.first_child(); lib; lib = lib.next_sibling()) {
        // Comments and text between the elements are nodes too and are skipped here.
        if (lib.type() != pugi::node_element) continue;
        for (const auto& [attr, quality] : {std::pair{"hifi", kHifi}, std::pair{"lofi", kLofi}}) {
            std::string file = lib.attribute(attr).as_string();
            // A library without one of the two attributes simply gets no package of that quality.
            if (file.empty()) continue;
            const std::string ext(platform::package::kExtension);
            // The name must be longer than the extension, so a bare extension is refused along
            // with a wrong one.
            if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
                throw std::runtime_error(configFile.string() + ": library " + lib.name() + " names " + file +
                                         ", which is no package file");
            const std::string package = file.substr(0, file.size() - ext.size());
            if (!platform::package::isIdentifier(package))
                throw std::runtime_error(configFile.string() + ": bad package name " + package);
            nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
            std::vector<std::pair<std::string, std::string>> payload;
            // The category level only groups the sounds; its name goes nowhere.
            for (pugi::xml_node category = lib.first_child(); category; category = category.next_sibling())
                for (pugi::xml_node el = category.first_child(); el; el = el.next_sibling()) {
                    if (el.type() != pugi::node_element) continue;
                    const std::string asset = std::string("Sound") + el.name();
                    if (!platform::package::isIdentifier(asset))
                        throw std::runtime_error(configFile.string() + ": bad sound id " + el.name());
                    sounds.push_back({{"name", asset}, {"file", asset + ".ogg"}});
                    // The asset carries the "Sound" prefix but the synthesiser gets the bare id,
                    // because it chooses the sound by how the id begins: "_click" is stored as
                    // "Sound_click.ogg".
                    payload.emplace_back(asset + ".ogg", encodeOgg(el.name(), quality));
                }
            const std::string manifest =
                nlohmann::ordered_json{{"format", platform::package::kManifestFormat}, {"package", package},
                                       {"width", platform::package::kReferenceWidth},  {"scale", 1},
                                       {"symbols", nlohmann::ordered_json::array()},   {"sounds", sounds}}
                    .dump();
            const std::string bytes = container(package, manifest, payload);
            const auto target = outDir / file;
            const auto tmp = outDir / (file + ".tmp");
            {
                std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
                o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                if (!o) throw std::runtime_error(tmp.string() + ": cannot be written");
            }
            std::filesystem::rename(tmp, target);
            // Counts every package, whether or not its bytes differ from the file it replaced.
            ++written;
        }
    }
    return written;
}

}  // namespace tools::assetgen
