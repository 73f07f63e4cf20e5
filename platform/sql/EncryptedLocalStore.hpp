#pragma once
// A small store of named byte items kept in one file of the storage folder, readable and writable
// by the user only (mode 0600, folder 0700 when we create it). Holds secrets such as the salt of the
// database key. Every write replaces the file atomically.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class EncryptedLocalStore {
  public:
    static constexpr const char* kFileName = "local_store.dat";

    explicit EncryptedLocalStore(std::filesystem::path folder);

    std::optional<std::vector<std::uint8_t>> getItem(const std::string& name) const;
    void setItem(const std::string& name, const std::vector<std::uint8_t>& bytes);
    void removeItem(const std::string& name);

    const std::filesystem::path& file() const { return file_; }

    // Moves a store file that cannot be read to a new name beside it (nothing is deleted); the
    // store then starts empty. Returns the new name, or an empty path when there was no file.
    std::filesystem::path keepAsideDamaged();

    // Writes `data` as the whole of `file`, readable and writable by the user only (0600; its folder
    // is made 0700 when missing): a temporary file beside it is written, synced and renamed into
    // place, so a crash never leaves half a file. Throws std::runtime_error; the old file then stays.
    static void writePrivateFile(const std::filesystem::path& file, const std::string& data);

  private:
    std::map<std::string, std::vector<std::uint8_t>> readAll() const;
    void writeAll(const std::map<std::string, std::vector<std::uint8_t>>& items) const;

    std::filesystem::path file_;
};

}  // namespace platform
