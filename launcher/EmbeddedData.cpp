/*
 * Turns the bytes an EmbeddedDataHolder hands out into plain bytes or a parsed XML document, and
 * offers the reverse step that makes the scrambled form. Both readers fetch the stored bytes by
 * accessor name and, when asked to unscramble, pass them through decode; a CompressionError there
 * makes them go on with the stored bytes. No state is kept between calls.
 */
#include "launcher/EmbeddedData.hpp"

#include <cstdio>
#include <stdexcept>

#include <pugixml.hpp>

#include "utils/Compression.hpp"

namespace launcher {

EmbeddedData::EmbeddedData() {
    throw std::runtime_error("dont instanciate");
}

void EmbeddedData::encode(utils::ByteArray& bytes) {
    // The mask wraps the sum to one byte: 0xF0 + 0x5B is 0x14B and is stored as 0x4B.
    for (auto& b : bytes) b = static_cast<std::uint8_t>((b + BYTE_OFFSET) & 0xFFu);
    bytes = utils::Compression::lzmaCompress(bytes);
}

void EmbeddedData::decode(utils::ByteArray& bytes) {
    // Works in a second buffer so that a throw leaves the caller's bytes intact, which both
    // readers need for their fallback.
    utils::ByteArray plain = utils::Compression::lzmaUncompress(bytes, MAX_BYTES);
    // Adding 256 first keeps the unsigned difference from going below zero: 0x4B gives 75 + 256 -
    // 91 = 240, which is 0xF0 again.
    for (auto& b : plain) b = static_cast<std::uint8_t>((b + 256u - BYTE_OFFSET) & 0xFFu);
    bytes = std::move(plain);
}

std::optional<utils::ByteArray> EmbeddedData::readBytes(const EmbeddedDataHolder* holder,
                                                        std::string_view accessorName, bool scrambled) {
    if (!holder) return std::nullopt;
    auto bytes = holder->embeddedData(accessorName);
    if (!bytes) return std::nullopt;
    if (scrambled) {
        try {
            decode(*bytes);
        } catch (const utils::CompressionError&) {
            // Not scrambled after all: the bytes are used as they are.
        }
    }
    return bytes;
}

std::shared_ptr<pugi::xml_document> EmbeddedData::readXML(const EmbeddedDataHolder* holder,
                                                          std::string_view accessorName, bool scrambled) {
    if (!holder) return nullptr;
    auto bytes = holder->embeddedData(accessorName);
    if (!bytes) return nullptr;
    try {
        if (scrambled)
            decode(*bytes);
        else
            *bytes = utils::Compression::zlibUncompress(*bytes, MAX_BYTES);
    } catch (const utils::CompressionError&) {
        // Stored plain: read as they are.
    }
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result res = doc->load_buffer(bytes->data(), bytes->size());
    if (!res || !doc->document_element()) {
        // A string_view need not end in a null character, so its length is passed along with the
        // pointer.
        std::fprintf(stderr, "EmbeddedData: the embedded object %.*s is not well-formed XML (%s)\n",
                     static_cast<int>(accessorName.size()), accessorName.data(),
                     res ? "no root element" : res.description());
        return nullptr;
    }
    return doc;
}

}  // namespace launcher
