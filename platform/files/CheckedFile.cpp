/*
 * Keeps a small text in two sealed copies and repairs one from the other. write() seals the text
 * once and stores the same bytes in both files; read() loads both, checks each digest on its own
 * and prefers the file to the copy. Only when neither holds does it turn to a stored read error,
 * an unsealed text the caller accepts, or the Damaged state.
 */
#include "platform/files/CheckedFile.hpp"

#include <optional>
#include <string_view>

#include "platform/events/ErrorLog.hpp"
#include "platform/files/PrivateFiles.hpp"
#include "platform/files/UnreadableFileError.hpp"
#include "utils/Sha256.hpp"

namespace platform {

namespace {

// The last line of a copy: this tag and the digest of everything before the line.
constexpr std::string_view kSealTag = "#galdrun-sha256 ";
constexpr std::size_t kDigestChars = 64;

struct Copy {
    std::optional<std::string> bytes;  // nothing: no such file
    bool unreadable = false;
    std::optional<UnreadableFileError> error;
};

// An UnreadableFileError is kept instead of passed on, so that read() can still try the other copy
// and throw it later if that one fails too.
Copy readCopy(const std::filesystem::path& file, std::size_t maxBytes) {
    Copy c;
    try {
        // The limit is one byte above the largest sealed size: with maxBytes 100 it is 182, while
        // 100 bytes of text and the 81-byte seal line make 181.
        c.bytes = PrivateFiles::read(file, maxBytes + kSealTag.size() + kDigestChars + 2);
    } catch (const UnreadableFileError& e) {
        c.unreadable = true;
        c.error = e;
    }
    return c;
}

}  // namespace

std::filesystem::path CheckedFile::copyOf(const std::filesystem::path& file) {
    auto copy = file;
    copy += kCopySuffix;
    return copy;
}

std::string CheckedFile::sealed(const std::string& text) {
    return text + std::string(kSealTag) + utils::sha256Hex(text) + "\n";
}

// The seal is located by its fixed length from the end, not by a search: 91 bytes of input put the
// 81-byte line at offset 10, so the first 10 bytes are the text. `text` is changed only on
// success.
bool CheckedFile::unseal(const std::string& bytes, std::string& text) {
    const std::size_t lineSize = kSealTag.size() + kDigestChars + 1;
    if (bytes.size() < lineSize || bytes.back() != '\n') return false;
    const std::size_t at = bytes.size() - lineSize;
    if (bytes.compare(at, kSealTag.size(), kSealTag) != 0) return false;
    std::string body = bytes.substr(0, at);
    if (utils::sha256Hex(body) != bytes.substr(at + kSealTag.size(), kDigestChars)) return false;
    text = std::move(body);
    return true;
}

CheckedFile::Contents CheckedFile::read(const std::filesystem::path& file, std::size_t maxBytes,
                                        const std::function<bool(const std::string&)>& acceptUnsealed) {
    const std::filesystem::path copyFile = copyOf(file);
    const Copy first = readCopy(file, maxBytes);
    const Copy second = readCopy(copyFile, maxBytes);
    std::string firstText, secondText;
    const bool firstGood = first.bytes &&
                           first.bytes->size() <= maxBytes + kSealTag.size() + kDigestChars + 1 &&
                           unseal(*first.bytes, firstText);
    const bool secondGood = second.bytes &&
                            second.bytes->size() <= maxBytes + kSealTag.size() + kDigestChars + 1 &&
                            unseal(*second.bytes, secondText);
    const std::string name = file.filename().string(), copyName = copyFile.filename().string();
    // Tests unreadable first, because such a copy has no bytes either and would otherwise be
    // called lost.
    auto state = [](const Copy& c) {
        return c.unreadable ? "could not be read" : c.bytes ? "was damaged" : "was lost";
    };

    Contents out;
    auto mend = [&](const std::filesystem::path& target, const std::string& text, const std::string& note) {
        out.mended = note;
        ErrorLog::report("CheckedFile", note);
        try {
            PrivateFiles::write(target, sealed(text));
        } catch (const std::exception& e) {
            ErrorLog::report("CheckedFile",
                             "cannot write " + target.filename().string() + " again: " + e.what());
        }
    };
    if (firstGood) {
        out.state = Contents::State::Good;
        out.text = firstText;
        // A copy that differs was left by a write stopped between the two files: the file is the newer.
        if (!secondGood || secondText != firstText)
            mend(copyFile, firstText,
                 copyName + " " + (secondGood ? "was older" : state(second)) +
                     "; it was written again from " + name);
        return out;
    }
    if (secondGood) {
        out.state = Contents::State::Good;
        out.text = secondText;
        mend(file, secondText,
             name + " " + state(first) + "; it was written again from its copy " + copyName);
        return out;
    }
    // Reached only when neither digest holds. An unreadable copy might still contain the good
    // text, so its error is thrown before Missing or Damaged can be reported.
    if (first.unreadable) throw *first.error;
    if (second.unreadable) throw *second.error;
    if (!first.bytes) {
        // A lost file whose copy is damaged, or nothing at all.
        if (!second.bytes) return out;
        out.state = Contents::State::Damaged;
        return out;
    }
    // A sealed file whose digest fails is damaged, whatever its text looks like.
    const bool unsealed = first.bytes->find(kSealTag) == std::string::npos;
    // The size is tested against maxBytes alone, because readCopy() left room for a seal that this
    // text lacks. Without an acceptUnsealed function the text counts as damaged.
    if (unsealed && first.bytes->size() <= maxBytes && acceptUnsealed && acceptUnsealed(*first.bytes)) {
        // A file of an earlier version: from now on it is kept in two checked copies.
        out.state = Contents::State::Good;
        out.text = *first.bytes;
        try {
            write(file, out.text);
        } catch (const std::exception& e) {
            ErrorLog::report("CheckedFile", "cannot write the checked copies of " + name + ": " + e.what());
        }
        return out;
    }
    out.state = Contents::State::Damaged;
    out.text = *first.bytes;
    return out;
}

void CheckedFile::write(const std::filesystem::path& file, const std::string& text) {
    const std::string bytes = sealed(text);
    // The file goes first: if this write throws, the copy is not touched. If only the second write
    // fails, the next read() finds the newer file and brings the copy up to it.
    PrivateFiles::write(file, bytes);
    PrivateFiles::write(copyOf(file), bytes);
}

std::filesystem::path CheckedFile::keepAside(const std::filesystem::path& file, const std::string& tag) {
    std::error_code ec;
    std::filesystem::path aside;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing and is moved aside.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        aside = PrivateFiles::keepAside(file, tag);
    const auto copy = copyOf(file);
    if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) {
        const auto copyAside = PrivateFiles::keepAside(copy, tag);
        // The copy's new name is returned only when the file gave none.
        if (aside.empty()) aside = copyAside;
    }
    return aside;
}

}  // namespace platform
