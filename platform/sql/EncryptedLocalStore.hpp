#pragma once
// A small store of named byte items kept in one file of the storage folder, readable and writable
// by the user only (mode 0600, folder 0700). Holds secrets such as the salt of the database key.
// It is kept in two checked copies (platform::CheckedFile); every write replaces them atomically. A store
// file that exists and cannot be read stops the game (platform::UnreadableFileError); one that can be read
// and holds no store is damaged.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class EncryptedLocalStore {
  public:
    static constexpr const char* kFileName = "local_store.dat";

    // A store file that was read and is not a store (wrong header, malformed line, too large).
    struct DamagedStore : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit EncryptedLocalStore(std::filesystem::path folder);

    std::optional<std::vector<std::uint8_t>> getItem(const std::string& name) const;
    void setItem(const std::string& name, const std::vector<std::uint8_t>& bytes);
    void removeItem(const std::string& name);

    const std::filesystem::path& file() const { return file_; }
    // What reading the store mended (one of its two copies was damaged or lost), or empty.
    const std::string& mended() const { return mended_; }

    // Moves a damaged store file to a new name beside it (nothing is deleted, see
    // PrivateFiles::keepAside); the store then starts empty. Returns the new name, or an empty path
    // when there was no file.
    std::filesystem::path keepAsideDamaged();
    // Keeps a copy of the store file beside it, before one of its items is replaced.
    std::filesystem::path keepCopyAside() const;

  private:
    std::map<std::string, std::vector<std::uint8_t>> readAll() const;
    void writeAll(const std::map<std::string, std::vector<std::uint8_t>>& items) const;

    std::filesystem::path file_;
    mutable std::string mended_;
};

}  // namespace platform
