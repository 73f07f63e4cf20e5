#pragma once
// A failure reported by the SQL engine, with its result code and the engine's message.
#include <cerrno>
#include <stdexcept>
#include <string>

namespace platform {

class SqlError : public std::runtime_error {
  public:
    // Result codes of the engine that the callers act on.
    static constexpr int kNotADatabase = 26;  // the file is not a database, or the key is wrong
    static constexpr int kCorrupt = 11;
    static constexpr int kCantOpen = 14;
    static constexpr int kFull = 13;  // the storage is full

    // `systemErrno`: the system's error number of the failed file operation, 0 when none.
    SqlError(int code, const std::string& message, int systemErrno = 0)
        : std::runtime_error(message), code_(code), systemErrno_(systemErrno) {}

    // Primary result code (the low byte of the extended code).
    int code() const { return code_ & 0xff; }
    int extendedCode() const { return code_; }
    // True when the file could not be read as a database: damaged, not a database, or a wrong key.
    bool isUnreadableFile() const { return code() == kNotADatabase || code() == kCorrupt; }
    // The engine's "full", or an input/output error of a write the system refused for want of space.
    bool isStorageFull() const { return code() == kFull || systemErrno_ == ENOSPC || systemErrno_ == EDQUOT; }

  private:
    int code_;
    int systemErrno_;
};

}  // namespace platform
