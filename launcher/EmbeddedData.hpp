#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "launcher/EmbeddedDataHolder.hpp"
#include "utils/ByteArray.hpp"

namespace pugi {
class xml_document;
}

namespace launcher {

// Reads the data objects embedded in the entry object. In their scrambled form the plain bytes are
// each shifted by BYTE_OFFSET (added modulo 256) and the result is compressed with LZMA.
class EmbeddedData {
  public:
    // Class-level operations only: making an instance throws "dont instanciate".
    EmbeddedData();

    static constexpr unsigned BYTE_OFFSET = 0x5B;
    // Embedded objects are small; anything that inflates beyond this is refused.
    static constexpr std::size_t MAX_BYTES = 8u * 1024u * 1024u;

    // The embedded object as an XML document: unscrambled when `scrambled`, else zlib-inflated; when
    // that fails the bytes are read as they are. Nothing when the holder has no such object, or
    // when the bytes are not well-formed XML (reported on stderr).
    static std::shared_ptr<pugi::xml_document> readXML(const EmbeddedDataHolder* holder,
                                                       std::string_view accessorName, bool scrambled = true);
    // The embedded object as bytes: unscrambled when `scrambled` (as they are when that fails),
    // else as stored. Nothing when the holder has no such object.
    static std::optional<utils::ByteArray> readBytes(const EmbeddedDataHolder* holder,
                                                     std::string_view accessorName, bool scrambled = true);

    // Shift then compress, in place.
    static void encode(utils::ByteArray& bytes);
    // Decompress then shift back, in place; throws utils::CompressionError when the bytes are not
    // LZMA data (they are left as they were).
    static void decode(utils::ByteArray& bytes);
};

}  // namespace launcher
