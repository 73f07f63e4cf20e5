// ctest-label: fuzz
// Data objects embedded in the entry object: the bytes of an accessor are read as scrambled (shifted and
// LZMA-compressed), as zlib-compressed XML and as they are; and any bytes survive scrambling and back.
#include <optional>

#include <pugixml.hpp>

#include "launcher/EmbeddedData.hpp"
#include "tests/fuzz/FuzzCheck.hpp"
#include "utils/Compression.hpp"

namespace {

class Holder : public launcher::EmbeddedDataHolder {
  public:
    explicit Holder(utils::ByteArray bytes) : bytes_(std::move(bytes)) {}
    std::optional<utils::ByteArray> embeddedData(std::string_view accessorName) const override {
        if (accessorName != "getDatc") return std::nullopt;
        return bytes_;
    }

  private:
    utils::ByteArray bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using launcher::EmbeddedData;
    const utils::ByteArray bytes(data, data + size);
    const Holder holder(bytes);
    for (bool scrambled : {true, false}) {
        if (auto doc = EmbeddedData::readXML(&holder, "getDatc", scrambled))
            fuzz::check(static_cast<bool>(doc->document_element()), "an embedded document has no root");
        const auto read = EmbeddedData::readBytes(&holder, "getDatc", scrambled);
        fuzz::check(read.has_value(), "the embedded bytes are lost");
        if (!scrambled) fuzz::check(*read == bytes, "plain embedded bytes are changed");
        fuzz::check(read->size() <= EmbeddedData::MAX_BYTES, "embedded bytes inflate past the cap");
        fuzz::check(!EmbeddedData::readBytes(&holder, "getDatd", scrambled),
                    "an absent accessor gives bytes");
    }
    utils::ByteArray copy = bytes;
    EmbeddedData::encode(copy);
    EmbeddedData::decode(copy);
    fuzz::check(copy == bytes, "scrambling does not round-trip");
    return 0;
}
