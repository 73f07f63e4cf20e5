/*
 * Works on files with POSIX calls and std::filesystem and holds no state: each call starts from
 * the path it is given. write makes the folder through makeFolder, fills a temporary file and
 * renames it over the target. makeFolder, keepAside and copyAside narrow the rights through
 * restrictToOwner, and the last two get their new name from freeAsideName.
 */
#include "platform/files/PrivateFiles.hpp"

#include "platform/files/StorageFullError.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "platform/files/UnreadableFileError.hpp"

namespace platform {

namespace {

// A full storage is told apart: the start-up says so to the player.
[[noreturn]] void writeFailed(const std::string& what, int err) {
    const std::string message = what + ": " + std::strerror(err);
    // A spent quota counts as a full storage. StorageFullError is itself a runtime_error, so a
    // caller that needs the difference must catch it first.
    if (err == ENOSPC || err == EDQUOT) throw StorageFullError(message);
    throw std::runtime_error(message);
}

}  // namespace

namespace fs = std::filesystem;

void PrivateFiles::makeFolder(const fs::path& given) {
    // A path with a closing slash has no file name: "saves/" becomes "saves", so that parent_path
    // below gives the real parent and not the folder itself.
    const fs::path folder = given.has_filename() ? given : given.parent_path();
    std::error_code ec;
    // An error here is not looked at, because mkdir then fails for the missing parent and reports
    // it.
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        writeFailed("cannot create the folder " + folder.string(), errno);
    // mkdir also gives EEXIST when a plain file has the name, so the kind is checked here. stat
    // follows links, so a link to a folder is accepted.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw std::runtime_error(folder.string() + " is not a folder");
    if (!restrictToOwner(folder))
        throw std::runtime_error("cannot make the folder " + folder.string() +
                                 " private to its user: " + std::strerror(errno));
}

bool PrivateFiles::restrictToOwner(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
    // Nothing to take away means no chmod, which would fail on a file owned by another user.
    if ((st.st_mode & 077) == 0) return true;
    // Keeps the owner's bits and the special ones and clears the rest: 0755 becomes 0700, 0644
    // becomes 0600.
    return ::chmod(path.c_str(), st.st_mode & 07700) == 0;
}

std::optional<std::string> PrivateFiles::read(const fs::path& file, std::size_t maxBytes) {
    // With O_NONBLOCK, opening a named pipe returns at once instead of waiting for a writer; the
    // check of the file kind below then refuses it. O_NOCTTY keeps a terminal from becoming the
    // controlling one.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw UnreadableFileError(file, std::strerror(errno));
    }
    struct stat st {};
    std::string refused;
    // Asks the open descriptor, not the path, so the file checked is the file read. The check for
    // a folder is needed because opening one read-only succeeds.
    if (::fstat(fd, &st) != 0)
        refused = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        refused = "a folder stands in its place";
    else if (!S_ISREG(st.st_mode))
        refused = "it is not a regular file";
    if (!refused.empty()) {
        ::close(fd);
        throw UnreadableFileError(file, refused);
    }
    std::string text;
    char chunk[4096];
    while (text.size() <= maxBytes) {
        // Stops one byte past the limit: with maxBytes 5000, a full first read of 4096 leaves 5001
        // - 4096 = 905 to ask for. A size of 5001 then tells the caller that the file is too
        // large.
        const std::size_t want = std::min(sizeof chunk, maxBytes + 1 - text.size());
        ssize_t n = ::read(fd, chunk, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close may change errno.
            const int err = errno;
            ::close(fd);
            throw UnreadableFileError(file, std::strerror(err));
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

void PrivateFiles::write(const fs::path& file, const std::string& data) {
    makeFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // can replace the target in one step.
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) writeFailed("cannot write " + tmp.string(), errno);
    ::fchmod(fd, 0600);  // also when the temporary file was left by an earlier run
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from done. Empty data skips the
    // loop and leaves an empty file.
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            writeFailed("write of " + tmp.string() + " failed", err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        writeFailed("write of " + tmp.string() + " failed", err);
    }
    // Comes after the sync, so the name does not move to content that is not yet stored. Until
    // this succeeds the old file is untouched.
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        writeFailed("cannot replace " + file.string(), err);
    }
}

fs::path PrivateFiles::freeAsideName(const fs::path& file, const std::string& tag) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    // The time is taken once, so the tries differ only in the number: with tag ".bad", "save.dat"
    // becomes "save.dat.bad-" and the stamp, then the same with "-1", "-2" and so on.
    for (int n = 0;; ++n) {
        fs::path aside = file;
        aside += tag + "-" + stamp + (n ? "-" + std::to_string(n) : std::string());
        std::error_code ec;
        // symlink_status does not follow links, so a link whose target is gone still counts as a
        // taken name.
        if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
    }
}

fs::path PrivateFiles::keepAside(const fs::path& file, const std::string& tag,
                                 const std::vector<std::string>& companionSuffixes) {
    const fs::path aside = freeAsideName(file, tag);
    // The main file goes first: if this throws, the companions have not been moved away from it.
    fs::rename(file, aside);  // throws: the file then stays where it is
    restrictToOwner(aside);
    for (const auto& suffix : companionSuffixes) {
        fs::path side = file;
        side += suffix;
        std::error_code ec;
        if (fs::exists(side, ec)) {
            fs::path sideAside = aside;
            // The suffix goes after the whole new name, so the set still fits together: for suffix
            // "-wal", the companion is the kept file's name + "-wal".
            sideAside += suffix;
            fs::rename(side, sideAside, ec);
        }
    }
    return aside;
}

fs::path PrivateFiles::copyAside(const fs::path& file, const std::string& tag) {
    const fs::path aside = freeAsideName(file, tag);
    // Without options copy_file refuses an existing target, so an earlier copy is not overwritten.
    fs::copy_file(file, aside);  // throws: nothing was changed
    // The copy takes over the permission bits of the original, so they are narrowed on the copy as
    // well.
    restrictToOwner(aside);
    return aside;
}

}  // namespace platform
