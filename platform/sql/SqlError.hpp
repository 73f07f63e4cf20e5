#pragma once
// A failure reported by the SQL engine, with its result code and the engine's message.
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

    SqlError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

    // Primary result code (the low byte of the extended code).
    int code() const { return code_ & 0xff; }
    int extendedCode() const { return code_; }
    // True when the file could not be read as a database: damaged, not a database, or a wrong key.
    bool isUnreadableFile() const { return code() == kNotADatabase || code() == kCorrupt; }
    bool isStorageFull() const { return code() == kFull; }

  private:
    int code_;
};

}  // namespace platform
