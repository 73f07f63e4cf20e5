#pragma once
// The files of the storage folder that hold the player's saves and the key material of the local
// database: readable and writable by the user only, read in a way that tells a missing file from one
// that cannot be read, replaced atomically, and never deleted when damaged but kept aside.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class PrivateFiles {
  public:
    PrivateFiles() = delete;

    // Makes `folder` (its missing parents with the usual rights) readable, writable and searchable by
    // the user only (0700); an existing folder with wider rights is tightened. Throws std::runtime_error
    // naming the folder when it cannot be made or is not a folder.
    static void makeFolder(const std::filesystem::path& folder);

    // Takes the rights of the group and of others away from an existing file or folder. True when it
    // has none of them now (also when there is no such file).
    static bool restrictToOwner(const std::filesystem::path& path);

    // The content of `file`, or nothing when there is no such file. At most maxBytes + 1 bytes are
    // read, so the caller tells a file that is too large by its size. A file that exists and cannot be
    // read (its rights, a folder in its place, an input/output error) throws UnreadableFileError.
    static std::optional<std::string> read(const std::filesystem::path& file, std::size_t maxBytes);

    // Writes `data` as the whole of `file`, readable and writable by the user only (0600, its folder
    // made as by makeFolder): a temporary file beside it is written, synced and renamed into place, so a
    // crash never leaves half a file. Throws std::runtime_error (StorageFullError when the storage is
    // full); the old file then stays.
    static void write(const std::filesystem::path& file, const std::string& data);

    // Moves `file`, and each of its companions (`file` + suffix) that exists, to a new name beside it:
    // `file` + tag + "-" + the local time (YYYYmmdd-HHMMSS), with "-N" added when that name is taken.
    // The kept file is the user's only. Returns the new name. Throws when the file cannot be moved:
    // then nothing was deleted.
    static std::filesystem::path keepAside(const std::filesystem::path& file, const std::string& tag,
                                           const std::vector<std::string>& companionSuffixes = {});
    // The same name rule, for a copy: the file stays in place.
    static std::filesystem::path copyAside(const std::filesystem::path& file, const std::string& tag);

  private:
    static std::filesystem::path freeAsideName(const std::filesystem::path& file, const std::string& tag);
};

}  // namespace platform
