/*
 * Keeps named byte strings in one small text file: a header line, then a line per item with the
 * name, a tab and the bytes in hex as the caller gave them. Each lookup or change reads the whole
 * store, and a change writes it all back, so no item is cached between calls. Names are checked
 * first on these paths because the line format depends on them.
 */
#include "platform/sql/EncryptedLocalStore.hpp"

#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/files/CheckedFile.hpp"
#include "platform/files/PrivateFiles.hpp"

namespace platform {

namespace {

constexpr const char* kHeader = "galdrun-local-store 1";
// 1 MiB of text. Hex takes two characters a byte, so the values that can be read back together
// stay under half of that.
constexpr std::size_t kMaxFileBytes = 1 << 20;

void checkName(const std::string& name) {
    if (name.empty() || name.size() > 256)
        throw std::invalid_argument("EncryptedLocalStore: item names are 1 to 256 characters");
    // A tab ends the name and a newline ends the line, so neither may be part of a name. As
    // unsigned, bytes from 0x80 up, such as those of UTF-8 letters, pass.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\t')
            throw std::invalid_argument("EncryptedLocalStore: control character in an item name");
}

std::string toHex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Empty text gives an empty vector, not nullopt, so an empty value survives a round trip. The text
// 0aff gives 10 and 255; capital digits are refused.
std::optional<std::vector<std::uint8_t>> fromHex(const std::string& text) {
    if (text.size() % 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::vector<std::uint8_t> out(text.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return out;
}

}  // namespace

EncryptedLocalStore::EncryptedLocalStore(std::filesystem::path folder)
    : file_(std::move(folder) / kFileName) {}

std::map<std::string, std::vector<std::uint8_t>> EncryptedLocalStore::readAll() const {
    std::map<std::string, std::vector<std::uint8_t>> items;
    // Two checked copies: one damaged or lost is mended from the other. Throws when it cannot be read.
    const auto read = CheckedFile::read(file_, kMaxFileBytes, [](const std::string& text) {
        // The newline is part of the match, so a longer first line that merely begins like the
        // header is not accepted.
        return text.compare(0, std::string_view(kHeader).size() + 1, std::string(kHeader) + "\n") == 0;
    });
    // Only a mend is recorded, so a later read without one does not wipe it.
    if (!read.mended.empty()) mended_ = read.mended;
    if (read.state == CheckedFile::Contents::State::Missing) return items;
    const std::string* text = &read.text;
    if (text->size() > kMaxFileBytes) throw DamagedStore("EncryptedLocalStore: the store file is too large");
    std::istringstream in(*text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        throw DamagedStore("EncryptedLocalStore: " + file_.string() + " is not a store file");
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto tab = line.find('\t');
        auto bytes = tab == std::string::npos ? std::nullopt : fromHex(line.substr(tab + 1));
        // One bad line fails the whole read, so setItem() and removeItem() stop before they write
        // back a store with items lost.
        if (!bytes) throw DamagedStore("EncryptedLocalStore: malformed line in " + file_.string());
        // If a name comes twice, the later line wins.
        items[line.substr(0, tab)] = std::move(*bytes);
    }
    return items;
}

void EncryptedLocalStore::writeAll(const std::map<std::string, std::vector<std::uint8_t>>& items) const {
    std::ostringstream text;
    text << kHeader << '\n';
    for (const auto& [name, bytes] : items) text << name << '\t' << toHex(bytes) << '\n';
    CheckedFile::write(file_, text.str());
}

std::optional<std::vector<std::uint8_t>> EncryptedLocalStore::getItem(const std::string& name) const {
    checkName(name);
    auto items = readAll();
    auto it = items.find(name);
    if (it == items.end()) return std::nullopt;
    return it->second;
}

void EncryptedLocalStore::setItem(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    checkName(name);
    auto items = readAll();
    items[name] = bytes;
    writeAll(items);
}

std::filesystem::path EncryptedLocalStore::keepAsideDamaged() {
    return CheckedFile::keepAside(file_, ".damaged");
}

std::filesystem::path EncryptedLocalStore::keepCopyAside() const {
    return PrivateFiles::copyAside(file_, ".damaged");
}

void EncryptedLocalStore::removeItem(const std::string& name) {
    checkName(name);
    auto items = readAll();
    // An absent name skips the rewrite.
    if (items.erase(name)) writeAll(items);
}

}  // namespace platform
